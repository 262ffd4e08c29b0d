#include "vantrel/flip_model/DataModel.h"

#include "flip/EnumClass.h"
#include "vantrel/flip_model/ContainableOptional.h"
#include "vantrel/flip_model/FArpeggiator.h"
#include "vantrel/flip_model/FArrangementClip.h"
#include "vantrel/flip_model/FArrangementStep.h"
#include "vantrel/flip_model/FAudioClipContent.h"
#include "vantrel/flip_model/FAudioMeter.h"
#include "vantrel/flip_model/FAudioMixerParameters.h"
#include "vantrel/flip_model/FAudioRecorder.h"
#include "vantrel/flip_model/FAutoFilterData.h"
#include "vantrel/flip_model/FAutomation.h"
#include "vantrel/flip_model/FAutomationList.h"
#include "vantrel/flip_model/FChainSelectorZoneSettings.h"
#include "vantrel/flip_model/FClip.h"
#include "vantrel/flip_model/FClipArrangement.h"
#include "vantrel/flip_model/FClipContent.h"
#include "vantrel/flip_model/FClipEnvelope.h"
#include "vantrel/flip_model/FClipEnvelopeList.h"
#include "vantrel/flip_model/FClipRegion.h"
#include "vantrel/flip_model/FClipSlot.h"
#include "vantrel/flip_model/FClips.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/FComponents.h"
#include "vantrel/flip_model/FCrossfadeZone.h"
#include "vantrel/flip_model/FDevice.h"
#include "vantrel/flip_model/FDeviceChain.h"
#include "vantrel/flip_model/FDrumSamplerData.h"
#include "vantrel/flip_model/FDrumZoneSettings.h"
#include "vantrel/flip_model/FFakeAudioEffectData.h"
#include "vantrel/flip_model/FFakeInstrumentData.h"
#include "vantrel/flip_model/FGroove.h"
#include "vantrel/flip_model/FGroovePool.h"
#include "vantrel/flip_model/FLabel.h"
#include "vantrel/flip_model/FLockedRackData.h"
#include "vantrel/flip_model/FLoop.h"
#include "vantrel/flip_model/FMacroMapping.h"
#include "vantrel/flip_model/FMacroMappings.h"
#include "vantrel/flip_model/FMacroParameter.h"
#include "vantrel/flip_model/FMasterMixerParameters.h"
#include "vantrel/flip_model/FMelodicSamplerData.h"
#include "vantrel/flip_model/FMidiClipContent.h"
#include "vantrel/flip_model/FMidiInputMode.h"
#include "vantrel/flip_model/FMidiRackChainMixerParameters.h"
#include "vantrel/flip_model/FMidiTrackEngineStream.h"
#include "vantrel/flip_model/FMidiTrackState.h"
#include "vantrel/flip_model/FMidiZoneSettings.h"
#include "vantrel/flip_model/FModulationAmounts.h"
#include "vantrel/flip_model/FOutputMixerParameters.h"
#include "vantrel/flip_model/FParameter.h"
#include "vantrel/flip_model/FParametersBase.h"
#include "vantrel/flip_model/FParametersDynamic.h"
#include "vantrel/flip_model/FParametersStatic.h"
#include "vantrel/flip_model/FPlayingState.h"
#include "vantrel/flip_model/FRackChain.h"
#include "vantrel/flip_model/FRackChainList.h"
#include "vantrel/flip_model/FRackParameters.h"
#include "vantrel/flip_model/FScene.h"
#include "vantrel/flip_model/FSceneList.h"
#include "vantrel/flip_model/FSend.h"
#include "vantrel/flip_model/FSends.h"
#include "vantrel/flip_model/FSessionClip.h"
#include "vantrel/flip_model/FSignalType.h"
#include "vantrel/flip_model/FSong.h"
#include "vantrel/flip_model/FStepArrangement.h"
#include "vantrel/flip_model/FTrack.h"
#include "vantrel/flip_model/FTrackList.h"
#include "vantrel/flip_model/FTrackStep.h"
#include "vantrel/flip_model/FTrackStepArrangement.h"
#include "vantrel/flip_model/FTransientMarkerContainer.h"
#include "vantrel/flip_model/FTransport.h"
#include "vantrel/flip_model/FViewData.h"
#include "vantrel/flip_model/FVisualizerCount.h"
#include "vantrel/flip_model/FWarpMarkerContainer.h"
#include "vantrel/flip_model/FWavetableSynthData.h"

namespace vantrel::flip_model
{

namespace
{

using Model = flip::DataModel<FDataModel>;

template <class T>
void registerClass()
{
  registerClassInDataModel<T, FDataModel>();
}

} // namespace

void declareClipType()
{
  flip::EnumClass<ClipType>::declare()
      .name("sorn.ClipType")
      .enumerator<ClipType::kAudio>("audio")
      .enumerator<ClipType::kMidi>("MIDI");
}

void declareFSignalType()
{
  flip::EnumClass<FSignalType>::declare()
      .name("FSignalType")
      .enumerator<FSignalType::kNone>("none")
      .enumerator<FSignalType::kAudio>("audio")
      .enumerator<FSignalType::kMidi>("MIDI");
}

void declareTrackType()
{
  flip::EnumClass<TrackType>::declare()
      .name("TrackType")
      .enumerator<TrackType::kMasterTrack>("masterTrack")
      .enumerator<TrackType::kPlayerTrack>("playerTrack")
      .enumerator<TrackType::kReturnTrack>("returnTrack");
}

void declareRackChainType()
{
  flip::EnumClass<RackChainType>::declare()
      .name("RackChainType")
      .enumerator<RackChainType::kAudioRackChain>("audioRackChain")
      .enumerator<RackChainType::kDrumRackChain>("drumRackChain")
      .enumerator<RackChainType::kDrumRackReturnChain>("drumRackReturnChain")
      .enumerator<RackChainType::kInstrumentRackChain>("instrumentRackChain")
      .enumerator<RackChainType::kMidiRackChain>("midiRackChain");
}

void declareRackType()
{
  flip::EnumClass<RackType>::declare()
      .name("RackType")
      .enumerator<RackType::kAudioRack>("audioRack")
      .enumerator<RackType::kDrumRack>("drumRack")
      .enumerator<RackType::kInstrumentRack>("instrumentRack")
      .enumerator<RackType::kMidiRack>("midiRack");
}

void declareLaunchQuantization()
{
  using Q = LaunchQuantization;
  flip::EnumClass<Q>::declare()
      .name("LaunchQuantization")
      .enumerator<Q::kNone>("none")
      .enumerator<Q::kEightBars>("eightBars")
      .enumerator<Q::kFourBars>("fourBars")
      .enumerator<Q::kTwoBars>("twoBars")
      .enumerator<Q::kBar>("bar")
      .enumerator<Q::kHalf>("half")
      .enumerator<Q::kHalfTriplet>("halfTriplet")
      .enumerator<Q::kQuarter>("quarter")
      .enumerator<Q::kQuarterTriplet>("quarterTriplet")
      .enumerator<Q::kEighth>("eighth")
      .enumerator<Q::kEighthTriplet>("eighthTriplet")
      .enumerator<Q::kSixteenth>("sixteenth")
      .enumerator<Q::kSixteenthTriplet>("sixteenthTriplet")
      .enumerator<Q::kThirtySecondth>("thirtySecondth");
}

void declareStepEditorResolution()
{
  using R = StepEditorResolution;
  flip::EnumClass<R>::declare()
      .name("StepEditorResolution")
      .enumerator<R::kEighthTriplet>("1/8t")
      .enumerator<R::kSixteenth>("1/16")
      .enumerator<R::kSixteenthTriplet>("1/16t")
      .enumerator<R::kThirtySecond>("1/32")
      .enumerator<R::kThirtySecondTriplet>("1/32t")
      .enumerator<R::kSixtyFourth>("1/64");
}

void declareArpeggiatorRate()
{
  using R = ArpeggiatorRate;
  flip::EnumClass<R>::declare()
      .name("ArpeggiatorRate")
      .enumerator<R::kQuarter>("1/4")
      .enumerator<R::kQuarterTriplet>("1/4t")
      .enumerator<R::kEighth>("1/8")
      .enumerator<R::kEighthTriplet>("1/8t")
      .enumerator<R::kSixteenth>("1/16")
      .enumerator<R::kSixteenthTriplet>("1/16t")
      .enumerator<R::kThirtySecond>("1/32")
      .enumerator<R::kThirtySecondTriplet>("1/32t")
      .enumerator<R::kSixtyFourth>("1/64");
}

void declareArpeggiatorStyle()
{
  flip::EnumClass<ArpeggiatorStyle>::declare()
      .name("ArpeggiatorStyle")
      .enumerator<ArpeggiatorStyle::kChordRepeat>("chordRepeat")
      .enumerator<ArpeggiatorStyle::kUp>("up")
      .enumerator<ArpeggiatorStyle::kDown>("down")
      .enumerator<ArpeggiatorStyle::kRandomOther>("randomOther");
}

void declareMelodicLayoutMode()
{
  flip::EnumClass<MelodicLayoutMode>::declare()
      .name("MelodicLayout")
      .enumerator<MelodicLayoutMode::kChromatic>("chromatic")
      .enumerator<MelodicLayoutMode::kInKey>("inKey");
}

void declareGrooveBase()
{
  flip::EnumClass<GrooveBase>::declare()
      .name("GrooveBase")
      .enumerator<GrooveBase::kQuarter>("1/4")
      .enumerator<GrooveBase::kEighth>("1/8")
      .enumerator<GrooveBase::kEighthTriplet>("1/8t")
      .enumerator<GrooveBase::kSixteenth>("1/16")
      .enumerator<GrooveBase::kSixteenthTriplet>("1/16t")
      .enumerator<GrooveBase::kThirtySecond>("1/32");
}

void declareSornModelClasses()
{
  if (Model::has<FSong>())
    return;

  Model::version("sorn.rev.1");

  declareClipType();
  Model::add<ClipType>();
  declareFSignalType();
  Model::add<FSignalType>();
  declareTrackType();
  Model::add<TrackType>();
  declareRackChainType();
  Model::add<RackChainType>();
  declareRackType();
  Model::add<RackType>();
  declareLaunchQuantization();
  Model::add<LaunchQuantization>();
  declareStepEditorResolution();
  Model::add<StepEditorResolution>();
  declareArpeggiatorRate();
  Model::add<ArpeggiatorRate>();
  declareArpeggiatorStyle();
  Model::add<ArpeggiatorStyle>();
  declareMelodicLayoutMode();
  Model::add<MelodicLayoutMode>();
  declareGrooveBase();
  Model::add<GrooveBase>();

  // A class comes after its base and after the classes it holds by value.
  registerClass<FViewData>();
  registerClass<FVisualizerCount>();
  registerClass<FComponent>();
  registerClass<FComponents>();
  registerClass<FLabel>();
  registerClass<FCrossfadeZone>();
  registerClass<FAudioMeter>();
  registerClass<FParameter>();
  registerClass<FMacroMapping>();
  registerClass<FMacroMappings>();
  registerClass<FMacroParameter>();
  registerClass<FParametersBase>();
  registerClass<FParametersDynamic>();
  registerClass<FParametersStatic>();
  registerClass<FDevice>();
  registerClass<FAutoFilterData>();
  registerClass<FDrumSamplerData>();
  registerClass<FDrumZoneSettings>();
  registerClass<FMelodicSamplerData>();
  registerClass<FMidiZoneSettings>();
  registerClass<FChainSelectorZoneSettings>();
  registerClass<FFakeAudioEffectData>();
  registerClass<FFakeInstrumentData>();
  registerClass<FLockedRackData>();
  registerClass<FMasterMixerParameters>();
  registerClass<FOutputMixerParameters>();
  registerClass<FAudioMixerParameters>();
  registerClass<FMidiRackChainMixerParameters>();
  registerClass<FRackParameters>();
  registerClass<FModulationAmounts>();
  registerClass<FWavetableSynthData>();
  registerClass<FDeviceChain>();
  registerClass<FRackChainList>();
  registerClass<FRackChain>();
  registerClass<FClipContent>();
  registerClass<FTransientMarkerContainer>();
  registerClass<FWarpMarkerContainer>();
  registerClass<FAudioClipContent>();
  registerClass<FMidiClipContent>();
  registerClass<FGroove>();
  registerClass<FGroovePool>();
  registerClass<FAutomation>();
  registerClass<FLoop>();
  registerClass<FClipRegion>();
  registerClass<FClipEnvelope>();
  registerClass<FClipEnvelopeList>();
  registerClass<FClip>();
  registerClass<FPlayingState>();
  // Declared by the playing state's declare() above.
  Model::add<FPlayingState::Mode>();
  registerClass<FSend>();
  registerClass<FSends>();
  registerClass<FTransport>();
  registerClass<FAutomationList>();
  registerClass<FTrack>();
  registerClass<FTrackList>();
  registerClass<FArrangementClip>();
  registerClass<FClipArrangement>();
  registerClass<FArrangementStep>();
  registerClass<ContainableOptional<FArrangementStep>>();
  registerClass<FTrackStep>();
  registerClass<ContainableOptional<FTrackStep>>();
  registerClass<FTrackStepArrangement>();
  registerClass<FStepArrangement>();
  registerClass<FSessionClip>();
  registerClass<FClipSlot>();
  registerClass<FClips>();
  registerClass<FArpeggiator>();
  registerClass<FMidiInputMode>();
  registerClass<FMidiTrackState>();
  registerClass<FMidiTrackEngineStream>();
  registerClass<FScene>();
  registerClass<FSceneList>();
  registerClass<FAudioRecorder>();
  // The class added last is the root.
  registerClass<FSong>();
}

time::Beats quantizationInBeats(LaunchQuantization quantization, time::Beats barLength)
{
  using Q = LaunchQuantization;
  switch (quantization)
  {
  case Q::kNone:
    return time::Beats(0.0);
  case Q::kEightBars:
    return barLength * 8.0;
  case Q::kFourBars:
    return barLength * 4.0;
  case Q::kTwoBars:
    return barLength * 2.0;
  case Q::kBar:
    return barLength;
  case Q::kHalf:
    return time::Beats(2.0);
  case Q::kHalfTriplet:
    return time::Beats(4.0 / 3.0);
  case Q::kQuarter:
    return time::Beats(1.0);
  case Q::kQuarterTriplet:
    return time::Beats(2.0 / 3.0);
  case Q::kEighth:
    return time::Beats(0.5);
  case Q::kEighthTriplet:
    return time::Beats(1.0 / 3.0);
  case Q::kSixteenth:
    return time::Beats(0.25);
  case Q::kSixteenthTriplet:
    return time::Beats(1.0 / 6.0);
  case Q::kThirtySecondth:
    return time::Beats(0.125);
  }
  return time::Beats(0.0);
}

std::string melodicLayoutModeName(MelodicLayoutMode mode)
{
  return flip::EnumClass<MelodicLayoutMode>::use().get_enumerator_name(static_cast<long long>(mode));
}

std::ostream& operator<<(std::ostream& os, MelodicLayoutMode mode)
{
  switch (mode)
  {
  case MelodicLayoutMode::kChromatic:
    return os << "chromatic";
  case MelodicLayoutMode::kInKey:
    return os << "inKey";
  }
  return os;
}

} // namespace vantrel::flip_model
