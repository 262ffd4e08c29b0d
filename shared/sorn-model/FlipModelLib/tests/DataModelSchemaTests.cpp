// The song's data model against a fixture written from the stored format:
// every class with its name, base, how the framework makes it and its own
// members in order (name and stored kind), and every enum with its
// enumerators. A renamed, retyped, moved or missing member changes what songs
// and peers read, so this list only changes with the format.

#include "flip/Class.h"
#include "flip/DataModel.h"
#include "vantrel/flip_model/ContainableOptional.h"
#include "vantrel/flip_model/DataModel.h"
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

#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace vantrel::flip_model
{
namespace
{

template <class... Ts>
struct TypeList
{
};

using SchemaClasses = TypeList<
    FViewData, FVisualizerCount, FComponent, FComponents, FLabel, FCrossfadeZone, FAudioMeter, FParameter,
    FMacroMapping, FMacroMappings, FMacroParameter, FParametersBase, FParametersDynamic, FParametersStatic, FDevice,
    FAutoFilterData, FDrumSamplerData, FDrumZoneSettings, FMelodicSamplerData, FMidiZoneSettings,
    FChainSelectorZoneSettings, FFakeAudioEffectData, FFakeInstrumentData, FLockedRackData, FMasterMixerParameters,
    FOutputMixerParameters, FAudioMixerParameters, FMidiRackChainMixerParameters, FRackParameters, FModulationAmounts,
    FWavetableSynthData, FDeviceChain, FRackChainList, FRackChain, FClipContent, FTransientMarkerContainer,
    FWarpMarkerContainer, FAudioClipContent, FMidiClipContent, FGroove, FGroovePool, FAutomation, FLoop, FClipRegion,
    FClipEnvelope, FClipEnvelopeList, FClip, FPlayingState, FSend, FSends, FTransport, FAutomationList, FTrack,
    FTrackList, FArrangementClip, FClipArrangement, FArrangementStep, ContainableOptional<FArrangementStep>, FTrackStep,
    ContainableOptional<FTrackStep>, FTrackStepArrangement, FStepArrangement, FSessionClip, FClipSlot, FClips,
    FArpeggiator, FMidiInputMode, FMidiTrackState, FMidiTrackEngineStream, FScene, FSceneList, FAudioRecorder, FSong>;

struct ClassRow
{
  const char* name;
  const char* base;       // "-" for none
  const char* kind;       // "abstract", "tag" (made with flip::Default&) or "plain"
  const char* ownMembers; // "name:kind" separated by blanks
};

// In registration order.
const std::vector<ClassRow>& expectedClasses()
{
  static const std::vector<ClassRow> kRows = {
      {"sorn.ViewData", "-", "tag", "mJson:Blob"},
      {"sorn.VisualizerCount", "-", "plain", "mValue:Int"},
      {"sorn.Component", "-", "abstract", ""},
      {"sorn.Components", "-", "abstract", "mComponents:Collection"},
      {"sorn.Label", "-", "tag", "mName:Blob mColorId:Int mAnnotation:Blob"},
      {"sorn.CrossfadeZone", "-", "plain", "mMin:Int mMax:Int mCrossfadeMin:Int mCrossfadeMax:Int"},
      {"sorn.AudioMeter", "sorn.Component", "plain", "mNumSamplesPerPeak:Int"},
      {"sorn.Parameter", "-", "tag", "mId:Blob mManualValue:Float mPresetValue:Float mEngineMessage:Message"},
      {"sorn.MacroMapping", "-", "tag",
       "mpTargetDevice:ObjectRef mpTargetParameter:ObjectRef mRangeMin:Float mRangeMax:Float"},
      {"sorn.MacroMappings", "-", "plain", "mMappings:Array"},
      {"sorn.MacroParameter", "sorn.Parameter", "tag", "mMappings:sorn.MacroMappings mCustomName:Blob"},
      {"sorn.ParametersBase", "sorn.Component", "abstract", ""},
      {"sorn.ParametersDynamic", "sorn.ParametersBase", "tag", "mDeviceClassId:Blob mParameters:Map"},
      {"sorn.ParametersStatic", "sorn.ParametersBase", "abstract", ""},
      {"sorn.AbstractDevice", "sorn.Components", "tag", "mClassId:Blob mName:Blob mPresetUri:Blob"},
      {"sorn.AutoFilterData", "sorn.Component", "plain", "mVisualizerCount:sorn.VisualizerCount"},
      {"sorn.DrumCellData", "sorn.Component", "plain", "mVisualizerCount:sorn.VisualizerCount mSampleUri:Blob"},
      {"sorn.DrumZoneSettings", "sorn.Component", "tag",
       "mReceivingNote:Int mSendingNote:Int mChokeGroup:Int mTriggerMessage:Message"},
      {"sorn.MelodicSamplerData", "sorn.Component", "plain", "mSampleUri:Blob"},
      {"sorn.MidiZoneSettings", "sorn.Component", "tag",
       "mKeySelector:sorn.CrossfadeZone mVelocitySelector:sorn.CrossfadeZone"},
      {"sorn.ChainSelectorZoneSettings", "sorn.Component", "tag", "mChainSelector:sorn.CrossfadeZone"},
      {"sorn.FakeAudioEffectData", "sorn.Component", "tag", "mVisualizerCount:sorn.VisualizerCount"},
      {"sorn.FakeInstrumentData", "sorn.Component", "tag", "mVisualizerCount:sorn.VisualizerCount mBlobB:Blob"},
      {"sorn.LockedRackData", "sorn.Component", "plain", "mLockId:Int mLockSeal:Int"},
      {"sorn.MasterMixerParameters", "sorn.ParametersStatic", "tag", "mVolume:sorn.Parameter mPan:sorn.Parameter"},
      {"sorn.OutputMixerParameters", "sorn.ParametersStatic", "tag", "mVolume:sorn.Parameter"},
      {"sorn.AudioMixerParameters", "sorn.ParametersStatic", "tag",
       "mVolume:sorn.Parameter mPan:sorn.Parameter mSolo:sorn.Parameter mSpeakerOn:sorn.Parameter"},
      {"sorn.MidiRackChainMixerParameters", "sorn.ParametersStatic", "tag",
       "mSolo:sorn.Parameter mSpeakerOn:sorn.Parameter"},
      {"sorn.RackParameters", "sorn.ParametersStatic", "tag",
       "mEnabled:sorn.Parameter mMacros[0]:sorn.MacroParameter mMacros[1]:sorn.MacroParameter "
       "mMacros[2]:sorn.MacroParameter mMacros[3]:sorn.MacroParameter mMacros[4]:sorn.MacroParameter "
       "mMacros[5]:sorn.MacroParameter mMacros[6]:sorn.MacroParameter mMacros[7]:sorn.MacroParameter"},
      {"sorn.WavetableModulationAmounts", "-", "plain",
       "mAmpEnvelope:Float mEnvelope2:Float mEnvelope3:Float mLfoA:Float mLfoB:Float mMidiVelocity:Float "
       "mMidiNote:Float mMidiPitchBend:Float mMidiChannelPressure:Float mMidiModWheel:Float mRandomOnNoteOn:Float "
       "mMidiPerNotePitchBend:Float mMidiPerNoteCC74:Float"},
      {"sorn.WavetableSynthData", "sorn.Component", "tag",
       "mVisualizerCount:sorn.VisualizerCount mSpriteUri1:Blob mSpriteUri2:Blob mModulationMatrix:Map"},
      {"sorn.DeviceChain", "-", "tag", "mDevices:Array mInputType:Enum mOutputType:Enum"},
      {"sorn.RackChainList", "sorn.Component", "tag", "mType:Enum mRackChains:Array"},
      {"sorn.RackChain", "sorn.Components", "tag",
       "mType:Enum mLabel:sorn.Label mDeviceChain:sorn.DeviceChain mMixerDevice:sorn.AbstractDevice"},
      {"sorn.ClipContent", "-", "abstract", "mStepEditorScrollPosition:Float"},
      {"sorn.TransientMarkerContainer", "-", "plain", "mTransientMarkers:Blob"},
      {"sorn.WarpMarkerContainer", "-", "tag", "mWarpMarkers:Blob mTempoAfterLastMarker:Float"},
      {"sorn.AudioClipContent", "sorn.ClipContent", "tag",
       "mUri:Blob mIsWarped:Bool mTransientMarkers:sorn.TransientMarkerContainer mWarpMarkers:sorn.WarpMarkerContainer "
       "mGain:sorn.Parameter mTranspose:sorn.Parameter mDetune:sorn.Parameter"},
      {"sorn.MidiClipContent", "sorn.ClipContent", "plain", "mNotes:Blob"},
      {"sorn.Groove", "-", "tag", "mName:Blob mBase:Enum mLoopStart:Float mLoopEnd:Float mEventTimes:Blob"},
      {"sorn.GroovePool", "-", "plain", "mGrooves:Array"},
      {"sorn.Automation", "-", "tag", "mpParameter:ObjectRef mBreakpoints:Blob"},
      {"sorn.Loop", "-", "tag", "mStart:Float mEnd:Float mIsEnabled:Bool"},
      {"sorn.ClipRegion", "-", "tag", "mStart:Float mEnd:Float mLoop:sorn.Loop"},
      {"sorn.ClipEnvelope", "-", "tag", "mAutomation:sorn.Automation mUnlinkedClipRegion:Collection"},
      {"sorn.ClipEnvelopeList", "-", "plain", "mClipEnvelopes:Array"},
      {"sorn.Clip", "-", "tag",
       "mLabel:sorn.Label mClipRegion:sorn.ClipRegion mContent:Collection mpGroove:ObjectRef mIsEnabled:Bool"},
      {"sorn.PlayingState", "-", "plain", "mMode:Enum mPlayingClipSlot:ObjectRef mSessionClipStartTime:Float"},
      {"sorn.Send", "-", "tag", "mIsEnabled:Bool mAmount:sorn.Parameter"},
      {"sorn.Sends", "sorn.Component", "plain", "mSends:Array"},
      {"sorn.Transport", "-", "tag",
       "mTempo:sorn.Parameter mTempoBeforeCapture:Float mTempoAfterCapture:Float mGrooveAmount:sorn.Parameter "
       "mIsMetronomeOn:Bool mIsPunchIn:Bool mIsPunchOut:Bool mLoop:sorn.Loop mTransportControlMessage:Message "
       "mSetIsArrangementRecordingEnabledMessage:Message mTielControlMessage:Message mIsMidiClockSyncEnabled:Bool"},
      {"sorn.AutomationList", "-", "plain", "mAutomations:Array"},
      {"sorn.Track", "sorn.Components", "tag",
       "mTrackType:Enum mLabel:sorn.Label mArrangementAutomations:sorn.AutomationList mDeviceChain:sorn.DeviceChain "
       "mTrackMixerDevice:sorn.AbstractDevice mIsSelected:Bool mViewData:sorn.ViewData"},
      {"sorn.TrackList", "-", "tag", "mTracks:Array"},
      {"sorn.ArrangementClip", "-", "tag", "mStartTime:Float mDuration:Float mClip:sorn.Clip"},
      {"sorn.ClipArrangement", "-", "plain", "mClips:Array mRecordingClips:Array"},
      {"sorn.ArrangementStep", "-", "tag", "mLength:Float"},
      {"ContainableOptional<sorn.ArrangementStep>", "-", "plain", "mOptional:Collection"},
      {"sorn.TrackStep", "-", "plain", "mClipRef:ObjectRef"},
      {"ContainableOptional<sorn.TrackStep>", "-", "plain", "mOptional:Collection"},
      {"sorn.TrackStepArrangement", "-", "plain", "mSteps:Array"},
      {"sorn.StepArrangement", "-", "plain", "mSteps:Array mEngineMessage:Message"},
      {"sorn.SessionClip", "-", "tag", "mClip:sorn.Clip mClipEnvelopes:sorn.ClipEnvelopeList"},
      {"sorn.ClipSlot", "-", "tag", "mClip:Collection mHasStop:Bool"},
      {"sorn.Clips", "sorn.Component", "tag",
       "mClipType:Enum mClipArrangement:sorn.ClipArrangement mClipSlots:Array mIsFrozen:Bool "
       "mPlayingState:sorn.PlayingState mEngineMessage:Message mStepArrangement:sorn.TrackStepArrangement"},
      {"sorn.Arpeggiator", "-", "tag", "mIsEnabled:Bool mRate:Enum mStyle:Enum"},
      {"sorn.MidiInputMode", "-", "tag", "mAutoMode:Bool mEndpoints:Blob"},
      {"sorn.MidiTrackState", "sorn.Component", "tag",
       "mPlayNoteMessage:Message mSentMidiMessage:Message mIsFullVelocityOn:Bool mArpeggiator:sorn.Arpeggiator "
       "mAreClipNotesAlwaysPlayedData:Blob mUiOctaveIndex:Int mMidiInputMode:sorn.MidiInputMode "
       "mMidiOutputEndpoint:Int"},
      {"sorn.MidiTrackEngineStream", "sorn.Component", "plain", ""},
      {"sorn.Scene", "-", "tag", "mLabel:sorn.Label"},
      {"sorn.SceneList", "-", "plain", "mScenes:Array mTriggerSceneMessage:Message mTriggerAllClipStopMessage:Message"},
      {"sorn.AudioRecorder", "-", "plain", "mRecordMessage:Message mAudioMeter:sorn.AudioMeter"},
      {"sorn.Song", "-", "tag",
       "mTransport:sorn.Transport mTracks:sorn.TrackList mMasterTrack:sorn.Track mScenes:sorn.SceneList "
       "mGroovePool:sorn.GroovePool mPostProcessingEffect:Collection mOutputMixerDevice:sorn.AbstractDevice "
       "mAudioInputRecorder:sorn.AudioRecorder mAudioOutputRecorder:sorn.AudioRecorder "
       "mStepArrangement:sorn.StepArrangement mViewData:sorn.ViewData mIsAudioInputMonitoringEnabled:Bool "
       "mGlobalQuantization:Enum mStepEditorResolution:Enum mRootNote:Int mScale:Blob mMelodicLayoutMode:Enum"},
  };
  return kRows;
}

struct EnumRow
{
  const char* name;
  std::vector<const char*> enumerators;
};

const std::vector<EnumRow>& expectedEnums()
{
  static const std::vector<EnumRow> kRows = {
      {"sorn.ClipType", {"audio", "MIDI"}},
      {"FSignalType", {"none", "audio", "MIDI"}},
      {"TrackType", {"masterTrack", "playerTrack", "returnTrack"}},
      {"RackChainType",
       {"audioRackChain", "drumRackChain", "drumRackReturnChain", "instrumentRackChain", "midiRackChain"}},
      {"RackType", {"audioRack", "drumRack", "instrumentRack", "midiRack"}},
      {"LaunchQuantization",
       {"none", "eightBars", "fourBars", "twoBars", "bar", "half", "halfTriplet", "quarter", "quarterTriplet", "eighth",
        "eighthTriplet", "sixteenth", "sixteenthTriplet", "thirtySecondth"}},
      {"StepEditorResolution", {"1/8t", "1/16", "1/16t", "1/32", "1/32t", "1/64"}},
      {"ArpeggiatorRate", {"1/4", "1/4t", "1/8", "1/8t", "1/16", "1/16t", "1/32", "1/32t", "1/64"}},
      {"ArpeggiatorStyle", {"chordRepeat", "up", "down", "randomOther"}},
      {"MelodicLayout", {"chromatic", "inKey"}},
      {"GrooveBase", {"1/4", "1/8", "1/8t", "1/16", "1/16t", "1/32"}},
      {"sorn.PlayingState.Mode", {"arrangement", "clipSlot", "stopped"}},
  };
  return kRows;
}

std::vector<std::string> split(const std::string& text)
{
  std::vector<std::string> words;
  std::istringstream stream(text);
  for (std::string word; stream >> word;)
    words.push_back(word);
  return words;
}

// Inherited members first, as the framework lists them.
std::vector<std::string> expectedMembers(const std::string& className)
{
  for (const ClassRow& row : expectedClasses())
  {
    if (row.name != className)
      continue;
    std::vector<std::string> members;
    if (std::string(row.base) != "-")
      members = expectedMembers(row.base);
    for (const std::string& member : split(row.ownMembers))
      members.push_back(member);
    return members;
  }
  ADD_FAILURE() << "no fixture row for " << className;
  return {};
}

// "name:kind", the kind without the framework's prefix for its own types.
std::vector<std::string> actualMembers(const flip::ClassBase& cls)
{
  std::vector<std::string> members;
  for (const auto& member : cls.members())
  {
    std::string kind = member.type->name();
    if (kind.rfind("flip.", 0) == 0)
      kind = kind.substr(5);
    members.push_back(member.name + ":" + kind);
  }
  return members;
}

flip::DataModel<FDataModel>& frozenModel()
{
  declareSornModelClasses();
  return flip::DataModel<FDataModel>::use();
}

template <class... Ts>
std::map<std::string, std::string> constructorKinds(TypeList<Ts...>)
{
  std::map<std::string, std::string> kinds;
  (kinds.emplace(flip::Class<Ts>::use().name(), std::is_abstract_v<Ts>                        ? "abstract"
                                                : std::is_constructible_v<Ts, flip::Default&> ? "tag"
                                                                                              : "plain"),
   ...);
  return kinds;
}

TEST(DataModelSchemaTest, EveryClassHasTheFixturesNameBaseAndMembers)
{
  const auto& model = frozenModel();
  ASSERT_EQ(model.classes().size(), 73u);
  EXPECT_STREQ(model.get_root_class().name(), "sorn.Song");
  EXPECT_EQ(model.version(), "sorn.rev.1");
  for (const ClassRow& row : expectedClasses())
  {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(model.has_class(row.name));
    const flip::ClassBase& cls = model.get_class(row.name);
    EXPECT_EQ(cls.base() == nullptr ? std::string("-") : std::string(cls.base()->name()), row.base);
    EXPECT_EQ(cls.abstract(), std::string(row.kind) == "abstract");
    EXPECT_EQ(actualMembers(cls), expectedMembers(row.name));
  }
}

TEST(DataModelSchemaTest, TheFrameworkMakesEachClassWithTheFixturesConstructor)
{
  declareSornModelClasses();
  const auto kinds = constructorKinds(SchemaClasses{});
  ASSERT_EQ(kinds.size(), expectedClasses().size());
  for (const ClassRow& row : expectedClasses())
  {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(kinds.count(row.name), 1u);
    EXPECT_EQ(kinds.at(row.name), row.kind);
  }
}

TEST(DataModelSchemaTest, EveryEnumHasTheFixturesEnumeratorsInValueOrder)
{
  const auto& model = frozenModel();
  for (const EnumRow& row : expectedEnums())
  {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(model.has_enum(row.name));
    const auto& enumerators = model.get_enum(row.name).enumerators();
    ASSERT_EQ(enumerators.size(), row.enumerators.size());
    for (size_t i = 0; i < enumerators.size(); ++i)
    {
      EXPECT_STREQ(enumerators[i].name, row.enumerators[i]);
      EXPECT_EQ(enumerators[i].value, static_cast<int64_t>(i));
    }
  }
}

TEST(DataModelSchemaTest, TypeIdsFollowTheByteOrderOfTheNames)
{
  const auto& model = frozenModel();
  EXPECT_EQ(model.get_class("ContainableOptional<sorn.ArrangementStep>").type_id(model), 10u);
  EXPECT_EQ(model.get_class("sorn.AbstractDevice").type_id(model), 12u);
  EXPECT_EQ(model.get_class("sorn.Song").type_id(model), 70u);
  EXPECT_EQ(model.get_class(70).name(), std::string("sorn.Song"));
}

TEST(DataModelSchemaTest, SizesCountEveryNestedMember)
{
  const auto& model = frozenModel();
  EXPECT_EQ(model.get_class("sorn.Song").sizeof_(), 79u);
  EXPECT_EQ(model.get_class("sorn.RackParameters").sizeof_(), 70u);
  for (const flip::ClassBase* cls : model.classes())
    EXPECT_LE(cls->sizeof_(), flip::ClassBase::kMaxSize) << cls->name();
}

TEST(DataModelSchemaTest, DeclaringAgainChangesNothing)
{
  const auto& model = frozenModel();
  declareSornModelClasses();
  registerClassInDataModel<FLabel, FDataModel>();
  EXPECT_EQ(model.classes().size(), 73u);
  EXPECT_EQ(model.version(), "sorn.rev.1");
  EXPECT_STREQ(model.get_root_class().name(), "sorn.Song");
}

// The registration order is only visible before the model is first used,
// so this runs in a fresh process of its own.
void checkRegistrationOrderAndExit()
{
  declareSornModelClasses();
  const auto& classes = flip::DataModel<FDataModel>::get().classes();
  std::vector<std::string> actual;
  for (const flip::ClassBase* cls : classes)
    actual.push_back(cls->name());
  std::vector<std::string> expected;
  for (const ClassRow& row : expectedClasses())
    expected.push_back(row.name);
  if (actual != expected)
  {
    for (size_t i = 0; i < actual.size(); ++i)
      std::cerr << i << ": " << actual[i] << "\n";
    std::exit(1);
  }
  std::exit(0);
}

TEST(DataModelSchemaTest, ClassesAreRegisteredInTheFixturesOrderWithTheSongLast)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(checkRegistrationOrderAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace vantrel::flip_model
