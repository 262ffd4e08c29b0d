#include "vantrel/flip_model/FWavetableSynthData.h"

#include "detail/OptionalUri.h"
#include "flip/Class.h"
#include "vantrel/devices/wavetable/WavetableSprites.h"
#include "vantrel/flip_model/ChangeInspection.h"
#include "vantrel/flip_model/ModelRequire.h"
#include "vantrel/krv_uri_scheme/VantrelScheme.h"

#include <algorithm>
#include <cmath>

namespace vantrel::flip_model
{

namespace
{

using devices::wavetable::ModulationSource;

constexpr const char* kAmountRule =
    "isValidModulationAmount( targetId, devices::wavetable::ModulationSource(amount.index()), amount.value())";

const network::uri& defaultSpriteUri()
{
  static const network::uri kUri =
      krv_uri_scheme::makeWavetableSpriteUri(devices::wavetable::WavetableSprites().defaultSpriteName());
  return kUri;
}

bool isValidModulationAmount(const std::string& targetId, ModulationSource source, double amount)
{
  const auto [lowest, highest] = modulationAmountRange(targetId, source);
  return lowest <= amount && amount <= highest;
}

} // namespace

const std::unordered_set<std::string>& validWavetableModulationTargetIds()
{
  // The modulation targets of the wavetable device's property model, each
  // named by its groups and its own class joined with "_".
  static const std::unordered_set<std::string> kIds = {
      "Voice_Oscillator1_Pitch_PitchModulation",
      "Voice_Oscillator1_Wavetables_WavePosition",
      "Voice_Oscillator1_Effects_Effect1",
      "Voice_Oscillator1_Effects_Effect2",
      "Voice_Oscillator1_Pan",
      "Voice_Oscillator1_Gain",
      "Voice_Oscillator2_Pitch_PitchModulation",
      "Voice_Oscillator2_Wavetables_WavePosition",
      "Voice_Oscillator2_Effects_Effect1",
      "Voice_Oscillator2_Effects_Effect2",
      "Voice_Oscillator2_Pan",
      "Voice_Oscillator2_Gain",
      "Voice_SubOscillator_Tone",
      "Voice_SubOscillator_Gain",
      "Voice_Filter1_Frequency",
      "Voice_Filter1_Resonance",
      "Voice_Filter1_Drive",
      "Voice_Filter1_Morph",
      "Voice_Filter2_Frequency",
      "Voice_Filter2_Resonance",
      "Voice_Filter2_Drive",
      "Voice_Filter2_Morph",
      "Voice_Modulators_AmpEnvelope_Times_Attack",
      "Voice_Modulators_AmpEnvelope_Times_Decay",
      "Voice_Modulators_AmpEnvelope_Times_Release",
      "Voice_Modulators_AmpEnvelope_Sustain",
      "Voice_Modulators_Envelope2_Times_Attack",
      "Voice_Modulators_Envelope2_Times_Decay",
      "Voice_Modulators_Envelope2_Times_Release",
      "Voice_Modulators_Envelope2_Values_Initial",
      "Voice_Modulators_Envelope2_Values_Peak",
      "Voice_Modulators_Envelope2_Values_Sustain",
      "Voice_Modulators_Envelope2_Values_Final",
      "Voice_Modulators_Envelope3_Times_Attack",
      "Voice_Modulators_Envelope3_Times_Decay",
      "Voice_Modulators_Envelope3_Times_Release",
      "Voice_Modulators_Envelope3_Values_Initial",
      "Voice_Modulators_Envelope3_Values_Peak",
      "Voice_Modulators_Envelope3_Values_Sustain",
      "Voice_Modulators_Envelope3_Values_Final",
      "Voice_Modulators_Lfo1_Shape_Amount",
      "Voice_Modulators_Lfo1_Shape_Shaping",
      "Voice_Modulators_Lfo1_Time_UnifiedRateModulation",
      "Voice_Modulators_Lfo2_Shape_Amount",
      "Voice_Modulators_Lfo2_Shape_Shaping",
      "Voice_Modulators_Lfo2_Time_UnifiedRateModulation",
      "Voice_Modulators_TimeScale",
      "Voice_Modulators_Amount",
      "Voice_Unison_Amount",
      "Voice_Global_AmpModulation",
      "Voice_Global_PitchModulation",
      "Voice_Global_Glide",
  };
  return kIds;
}

bool isValidWavetableModulationTarget(const std::string& targetId)
{
  return validWavetableModulationTargetIds().count(targetId) != 0;
}

std::pair<double, double> modulationAmountRange(const std::string& targetId, ModulationSource source)
{
  // Key tracking moves a filter's frequency far per note: its range is finer.
  if (source == ModulationSource::MidiNote
      && (targetId == "Voice_Filter1_Frequency" || targetId == "Voice_Filter2_Frequency"))
    return {-0.1, 0.1};
  return {-1.0, 1.0};
}

FWavetableSynthData::FWavetableSynthData()
{
  mSpriteUri1 = defaultSpriteUri();
  mSpriteUri2 = defaultSpriteUri();
}

FWavetableSynthData::FWavetableSynthData(flip::Default&) {}

void FWavetableSynthData::setSpriteUri1(const estd::optional<network::uri>& oUri)
{
  VANTREL_MODEL_REQUIRE((!(oUri.has_value()) || (!oUri->empty())));
  detail::storeOptionalUri(mSpriteUri1, oUri);
}

void FWavetableSynthData::setSpriteUri2(const estd::optional<network::uri>& oUri)
{
  VANTREL_MODEL_REQUIRE((!(oUri.has_value()) || (!oUri->empty())));
  detail::storeOptionalUri(mSpriteUri2, oUri);
}

estd::optional<network::uri> FWavetableSynthData::spriteUri1() const
{
  return detail::optionalUri(mSpriteUri1);
}

estd::optional<network::uri> FWavetableSynthData::spriteUri2() const
{
  return detail::optionalUri(mSpriteUri2);
}

void FWavetableSynthData::setModulationAmounts(const std::string& targetId, const FModulationAmounts::Values& amounts)
{
  VANTREL_MODEL_REQUIRE(isValidWavetableModulationTarget(targetId));
  for (size_t i = 0; i < amounts.size(); ++i)
    VANTREL_MODEL_REQUIRE_TEXT(isValidModulationAmount(targetId, ModulationSource(i), amounts[i]), kAmountRule);

  // The document cannot hold a NaN: when a hook let one through, nothing changes.
  if (std::any_of(amounts.begin(), amounts.end(), [](double amount) { return std::isnan(amount); }))
    return;

  const flip::KeyBlob key(targetId);
  // A negative zero is zero too.
  if (std::all_of(amounts.begin(), amounts.end(), [](double amount) { return amount == 0.0; }))
  {
    mModulationMatrix.erase(key);
    return;
  }
  mModulationMatrix.emplace(key)->setValues(amounts);
}

void FWavetableSynthData::clearModulationMatrix()
{
  mModulationMatrix.clear();
}

void FWavetableSynthData::validate() const
{
  for (auto it = mModulationMatrix.begin(); it != mModulationMatrix.end(); ++it)
  {
    if (it.removed())
      continue;
    const std::string targetId = mapKeyToString(it.key());
    VANTREL_VALIDATE(isValidWavetableModulationTarget(targetId));
    const FModulationAmounts::Values modulationAmounts = it->values();
    VANTREL_VALIDATE(modulationAmounts != FModulationAmounts::Values{});
    for (size_t i = 0; i < modulationAmounts.size(); ++i)
      if (!isValidModulationAmount(targetId, ModulationSource(i), modulationAmounts[i]))
        detail::validation_failed(kAmountRule, __FILE__, __LINE__);
  }
}

void FWavetableSynthData::declare()
{
  flip::Class<FWavetableSynthData>::declare()
      .name("sorn.WavetableSynthData")
      .inherit<FComponent>()
      .member<FVisualizerCount, &FWavetableSynthData::mVisualizerCount>("mVisualizerCount")
      .member<FUri, &FWavetableSynthData::mSpriteUri1>("mSpriteUri1")
      .member<FUri, &FWavetableSynthData::mSpriteUri2>("mSpriteUri2")
      .member<flip::Map<FModulationAmounts>, &FWavetableSynthData::mModulationMatrix>("mModulationMatrix");
}

} // namespace vantrel::flip_model
