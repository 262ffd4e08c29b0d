#include "vantrel/flip_model/FAudioMeter.h"

#include "flip/Class.h"
#include "vantrel/flip_model/ModelAssert.h"

namespace vantrel::flip_model
{

FAudioMeter::FAudioMeter() { mNumSamplesPerPeak.disable_in_undo(); }

std::optional<int> FAudioMeter::numSamplesPerPeak() const
{
  if (mNumSamplesPerPeak == 0)
    return std::nullopt;
  return static_cast<int>(mNumSamplesPerPeak);
}

void FAudioMeter::setNumSamplesPerPeak(std::optional<int> oValue)
{
  VANTREL_MODEL_ASSERT_TEXT(!oValue.has_value() || *oValue >= kMinNumSamplesPerPeak,
                            "KRV_IMPLIES(oValue.has_value(), *oValue >= kMinNumSamplesPerPeak)");
  mNumSamplesPerPeak = oValue.value_or(0);
}

void FAudioMeter::declare()
{
  flip::Class<FAudioMeter>::declare()
      .name("sorn.AudioMeter")
      .inherit<FComponent>()
      .member<flip::Int, &FAudioMeter::mNumSamplesPerPeak>("mNumSamplesPerPeak");
}

} // namespace vantrel::flip_model
