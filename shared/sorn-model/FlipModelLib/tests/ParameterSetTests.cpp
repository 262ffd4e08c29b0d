// Parameter sets: the id-sorted range of a set, dynamic sets built from
// definitions and validated when they arrive, the four mixer sets with their
// definitions, defaults and undo rules, and sets that travel through the
// binary document format.

#include "ParameterTestModel.h"
#include "flip/Document.h"
#include "vantrel/device_definitions/DeviceDefinition.h"
#include "vantrel/device_definitions/StockParameters.h"
#include "vantrel/devices/DeviceClassIds.h"
#include "vantrel/flip_model/FDocumentValidator.h"
#include "vantrel/testing/DeathTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vantrel::flip_model
{
namespace
{

using device_definitions::CanBeAutomated;
using device_definitions::DeviceDefinition;
using device_definitions::deviceDefinitionFor;
using device_definitions::deviceRegistry;
using device_definitions::ParameterInfo;
using flip_model_test::memberNamed;
using flip_model_test::RecordingRequireHook;
using flip_model_test::validationError;
using parameter_test::addDevice;
using parameter_test::addPart;
using parameter_test::idsOf;
using parameter_test::Rig;
using parameter_test::RigDocument;
using parameter_test::rigModel;
using Ids = std::vector<std::string>;

// A definition of switches with these ids, in this order; entry i is named "<id> <i>".
DeviceDefinition switches(const Ids& ids, std::string classId = "switchBoard")
{
  std::vector<ParameterInfo> parameters;
  for (size_t i = 0; i < ids.size(); ++i)
    parameters.push_back(
        device_definitions::boolParameter(ids[i], ids[i] + " " + std::to_string(i), CanBeAutomated::kYes, false));
  return DeviceDefinition(std::move(classId), "Switch Board", FSignalType::kAudio, FSignalType::kAudio,
                          std::move(parameters), {});
}

TEST(FParametersDynamicTest, TheRangeIsInIdOrderComparedAsBytes)
{
  struct Case
  {
    const char* name;
    Ids definitionOrder;
    Ids rangeOrder;
  };
  const Case cases[] = {
      {"three ids", {"b", "a", "c"}, {"a", "b", "c"}},
      {"upper case first", {"volume", "Volume", "a", "B"}, {"B", "Volume", "a", "volume"}},
      {"a prefix before its extensions", {"vol2", "volume", "vol", "vo"}, {"vo", "vol", "vol2", "volume"}},
      {"bytes above ASCII last", {"\xc3\xa9t\xc3\xa9", "z", "\x7f"}, {"z", "\x7f", "\xc3\xa9t\xc3\xa9"}},
      {"a mixer's ids", {"volume", "pan", "solo-cue", "speakerOn"}, {"pan", "solo-cue", "speakerOn", "volume"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const DeviceDefinition definition = switches(c.definitionOrder);
    FParametersDynamic set(&definition);
    const FParametersDynamic& constSet = set;
    EXPECT_EQ(idsOf(set.parameters()), c.rangeOrder);
    EXPECT_EQ(idsOf(constSet.parameters()), c.rangeOrder);
    EXPECT_EQ(set.parameters().size(), c.rangeOrder.size());
    EXPECT_EQ(set.deviceClassId(), "switchBoard");
    // The range hands out the set's own parameters, built from the definition.
    for (const FParameter& parameter : constSet.parameters())
      EXPECT_EQ(parameter.parameterInfo().id(), parameter.id());
  }
}

TEST(FParametersDynamicTest, OfTwoEntriesWithOneIdTheLaterStays)
{
  const DeviceDefinition definition = switches({"a", "b", "a"});
  FParametersDynamic set(&definition);
  EXPECT_EQ(idsOf(set.parameters()), (Ids{"a", "b"}));
  EXPECT_EQ(set.parameters().begin()->displayName(), NameWithAbbreviation("a 2"));
}

TEST(FParametersDynamicTest, ASetWithoutParametersGivesAnEmptyRangeEveryTime)
{
  const DeviceDefinition definition = switches({});
  FParametersDynamic set(&definition);
  EXPECT_EQ(set.parameters().size(), 0u);
  EXPECT_EQ(set.parameters().size(), 0u);
  FParametersDynamic empty{EmptyParametersForTests()};
  EXPECT_EQ(empty.parameters().size(), 0u);
  EXPECT_EQ(empty.deviceClassId(), "");
}

TEST(FParametersDynamicTest, EditingTheMapBeforeADocumentRefillsTheRange)
{
  const DeviceDefinition definition = switches({"b", "a"});
  const DeviceDefinition more = switches({"c", "A"}, "more");
  FParametersDynamic set(&definition);
  const FParameter* first = &*set.parameters().begin();
  EXPECT_EQ(first->id(), "a");
  auto& map = set.parametersMap_MUTABLE();
  map.emplace(flip::KeyBlob("c"), &more.parameterDefinitions[0]);
  map.emplace(flip::KeyBlob("A"), &more.parameterDefinitions[1]);
  EXPECT_EQ(idsOf(set.parameters()), (Ids{"A", "a", "b", "c"}));
  EXPECT_EQ(&*std::next(set.parameters().begin()), first);
}

TEST(FParametersDynamicTest, ANullDefinitionGivesAnEmptySetWhenAHookReturns)
{
  RecordingRequireHook hook;
  FParametersDynamic set(nullptr);
  EXPECT_EQ(hook.failures, Ids{"def"});
  EXPECT_EQ(set.deviceClassId(), "");
  EXPECT_EQ(set.parameters().size(), 0u);
}

TEST(FParametersDynamicTest, AnArrivingSetIsCheckedEntryByEntry)
{
  const DeviceDefinition foreign = switches({"bogus"});
  const ParameterInfo& volume = deviceRegistry().parameterDefinition(devices::kTrackMixer, devices::mixer::kVolume);
  struct Case
  {
    const char* name;
    std::function<void(flip::Map<FParameter>&)> edit;
    std::string refusal;
  };
  const Case cases[] = {
      {"the definition's entries", [](flip::Map<FParameter>&) {}, ""},
      {"a key other than the id", [&](flip::Map<FParameter>& map) { map.emplace(flip::KeyBlob("loudness"), &volume); },
       "it.key() == it->id()"},
      {"an empty id",
       [](flip::Map<FParameter>& map)
       {
         flip::Default tag;
         map.emplace(flip::KeyBlob(""), tag);
       },
       "!it->id().empty()"},
      {"an id the class does not define",
       [&](flip::Map<FParameter>& map) { map.emplace(flip::KeyBlob("bogus"), &foreign.parameterDefinitions[0]); },
       "No definition for parameter \"bogus\" of device class \"trackMixer\""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    RigDocument document(rigModel());
    FDevice& device = addDevice(document.root(), devices::kTrackMixer);
    auto set = std::make_unique<FParametersDynamic>(&deviceDefinitionFor(devices::kTrackMixer));
    c.edit(set->parametersMap_MUTABLE());
    auto& added = dynamic_cast<FParametersDynamic&>(*device.components().insert(std::move(set)));
    EXPECT_EQ(validationError(added), c.refusal);
    if (!c.refusal.empty())
    {
      EXPECT_THROW(document.document().commit(), std::runtime_error);
      EXPECT_EQ(parameter_test::presentCount(document.root().mDevices), 0u);
      continue;
    }
    document.transactionHub().commit("Add device");
    // In the document the entries are fixed: the range borrows them.
    auto& map = memberNamed<flip::Map<FParameter>>(added, "mParameters");
    map.emplace(flip::KeyBlob("volume"), &volume);
    EXPECT_EQ(validationError(added), "!hasStructuralChanges(mParameters, CheckForStructuralChanges::kThisLevel)");
    document.document().revert();
    map.erase(flip::KeyBlob("pan"));
    EXPECT_EQ(validationError(added), "!hasStructuralChanges(mParameters, CheckForStructuralChanges::kThisLevel)");
    EXPECT_THROW(document.document().commit(), std::runtime_error);
    EXPECT_EQ(idsOf(added.parameters()), (Ids{"pan", "solo-cue", "speakerOn", "volume"}));
    // A value change is no entry change.
    added.parameters().begin()->setValue(10.0);
    EXPECT_EQ(validationError(added), "");
    document.transactionHub().commit("Pan");
  }
}

// What a new mixer device of one kind holds.
struct MixerCase
{
  const char* classId;
  std::function<FParametersBase&(FDevice&)> make;
  Ids ids;
  std::vector<double> values;
  Ids names;
  std::vector<bool> automatable;
};

TEST(MixerParametersTest, EachMixerHoldsItsParametersInIdOrderAtTheirDefaults)
{
  const auto audioMixer = [](FDevice& device) -> FParametersBase&
  { return addPart<FAudioMixerParameters>(device, device.classId()); };
  const MixerCase cases[] = {
      {devices::kTrackMixer,
       audioMixer,
       {"pan", "solo-cue", "speakerOn", "volume"},
       {0.0, 0.0, 1.0, 0.0},
       {"Track Panning", "Solo", "Activate Track", "Track Volume"},
       {true, false, true, true}},
      {devices::kReturnMixer,
       audioMixer,
       {"pan", "solo-cue", "speakerOn", "volume"},
       {0.0, 0.0, 1.0, 0.0},
       {"Track Panning", "Solo", "Activate Track", "Track Volume"},
       {true, false, true, true}},
      {devices::kAudioRackChainMixer,
       audioMixer,
       {"pan", "solo-cue", "speakerOn", "volume"},
       {0.0, 0.0, 1.0, 0.0},
       {"Chain Panning", "Solo", "Activate Chain", "Chain Volume"},
       {true, false, true, true}},
      {devices::kMasterMixer,
       [](FDevice& device) -> FParametersBase& { return addPart<FMasterMixerParameters>(device); },
       {"pan", "volume"},
       {0.0, 0.0},
       {"Master Panning", "Master Volume"},
       {true, true}},
      {devices::kOutputMixer,
       [](FDevice& device) -> FParametersBase& { return addPart<FOutputMixerParameters>(device); },
       {"volume"},
       {0.0},
       {"Output Volume"},
       {false}},
      {devices::kMidiRackChainMixer,
       [](FDevice& device) -> FParametersBase& { return addPart<FMidiRackChainMixerParameters>(device); },
       {"solo-cue", "speakerOn"},
       {0.0, 1.0},
       {"Solo", "Activate Chain"},
       {false, true}},
  };
  for (const MixerCase& c : cases)
  {
    SCOPED_TRACE(c.classId);
    RigDocument document(rigModel());
    FParametersBase& set = c.make(addDevice(document.root(), c.classId));
    document.transactionHub().commit("Add mixer");
    EXPECT_EQ(idsOf(set.parameters()), c.ids);
    size_t i = 0;
    for (const FParameter& parameter : set.parameters())
    {
      SCOPED_TRACE(parameter.id());
      EXPECT_EQ(parameter.manualValue(), c.values.at(i));
      EXPECT_EQ(parameter.value(), c.values.at(i));
      EXPECT_EQ(parameter.displayName(), NameWithAbbreviation(c.names.at(i)));
      EXPECT_EQ(parameter.canBeAutomated(), c.automatable.at(i));
      EXPECT_EQ(&parameter.parameterInfo(), &deviceRegistry().parameterDefinition(c.classId, parameter.id()));
      ++i;
    }
  }
}

TEST(MixerParametersTest, TheNamedAccessorsReachTheParametersOfTheirIds)
{
  FMasterMixerParameters master;
  EXPECT_EQ(master.volume().id(), "volume");
  EXPECT_EQ(master.pan().id(), "pan");
  FOutputMixerParameters output;
  EXPECT_EQ(output.volume().id(), "volume");
  FMidiRackChainMixerParameters chain;
  EXPECT_EQ(chain.solo().id(), "solo-cue");
  EXPECT_EQ(chain.speakerOn().id(), "speakerOn");
  FAudioMixerParameters track(devices::kTrackMixer);
  EXPECT_EQ(track.volume().id(), "volume");
  EXPECT_EQ(track.pan().id(), "pan");
  EXPECT_EQ(track.solo().id(), "solo-cue");
  EXPECT_EQ(track.speakerOn().id(), "speakerOn");
}

TEST(MixerParametersTest, UndoRestoresTheVolumeAndKeepsTheSolo)
{
  RigDocument document(rigModel());
  auto& mixer = addPart<FAudioMixerParameters>(addDevice(document.root(), devices::kTrackMixer), devices::kTrackMixer);
  auto& chain = addPart<FMidiRackChainMixerParameters>(addDevice(document.root(), devices::kMidiRackChainMixer));
  TransactionHub& hub = document.transactionHub();
  hub.commit("Add mixers");
  hub.clearHistory();

  // Solo alone makes no undo step.
  mixer.solo().setValue(1.0);
  chain.solo().setValue(1.0);
  EXPECT_FALSE(hub.commit("Solo").has_value());
  EXPECT_FALSE(hub.canUndo());

  mixer.volume().setValue(-6.0);
  mixer.solo().setValue(0.0);
  chain.speakerOn().setValue(0.0);
  ASSERT_TRUE(hub.commit("Volume and solo").has_value());
  ASSERT_TRUE(hub.undo());
  EXPECT_EQ(mixer.volume().manualValue(), 0.0);
  EXPECT_EQ(mixer.volume().value(), 0.0);
  EXPECT_EQ(mixer.solo().manualValue(), 0.0);
  EXPECT_EQ(chain.speakerOn().manualValue(), 1.0);
  EXPECT_EQ(chain.solo().manualValue(), 1.0);
  ASSERT_TRUE(hub.redo());
  EXPECT_EQ(mixer.volume().manualValue(), -6.0);
  EXPECT_EQ(chain.speakerOn().manualValue(), 0.0);
}

// The manual value of every parameter of every device, with its class id and id.
std::vector<std::string> valuesOf(Rig& rig)
{
  std::vector<std::string> values;
  for (FDevice* device : parameter_test::devices(rig))
    for (const FParameter& parameter : device->component<FParametersBase>().parameters())
      values.push_back(device->classId() + "/" + parameter.id() + "=" + std::to_string(parameter.manualValue()));
  return values;
}

TEST(ParameterSetRoundTripTest, SetsReadFromTheBinaryFormKeepIdsValuesAndOrder)
{
  RigDocument source(rigModel());
  Rig& rig = source.root();
  auto& track = addPart<FAudioMixerParameters>(addDevice(rig, devices::kTrackMixer), devices::kTrackMixer);
  track.volume().setValue(-6.0);
  track.pan().setValue(10.0);
  track.solo().setValue(1.0);
  addPart<FAudioMixerParameters>(addDevice(rig, devices::kReturnMixer), devices::kReturnMixer).pan().setValue(-20.0);
  addPart<FMasterMixerParameters>(addDevice(rig, devices::kMasterMixer)).volume().setValue(-3.0);
  auto& rack = addPart<FParametersDynamic>(addDevice(rig, devices::kAudioEffectRack),
                                           &deviceDefinitionFor(devices::kAudioEffectRack));
  for (FParameter& parameter : rack.parameters())
    parameter.setValue(parameter.id() == "Enabled" ? 0.0 : parameter.id() == "Macro3" ? 64.0 : 0.0);
  source.transactionHub().commit("Build rig");

  RigDocument target(rigModel());
  target.document().read(parameter_test::treeFromBinary(parameter_test::toBinary(source.document())));
  target.transactionHub().commitWithoutUndoStep();

  EXPECT_EQ(valuesOf(target.root()), valuesOf(rig));
  EXPECT_EQ(idsOf(target.root().mDevices.begin()->component<FParametersBase>().parameters()),
            (Ids{"pan", "solo-cue", "speakerOn", "volume"}));
  for (FDevice* device : parameter_test::devices(target.root()))
  {
    SCOPED_TRACE(device->classId());
    for (const FParameter& parameter : device->component<FParametersBase>().parameters())
    {
      SCOPED_TRACE(parameter.id());
      // Found through the set, for the device's class.
      EXPECT_EQ(&parameter.parameterInfo(), &deviceRegistry().parameterDefinition(device->classId(), parameter.id()));
      // The observed read brings the shown value.
      EXPECT_EQ(parameter.value(), parameter.manualValue());
    }
  }

  // A return mixer's set takes the return mixer's definitions, named like the track mixer's.
  const auto& returnMixer = parameter_test::devices(target.root()).at(1)->component<FAudioMixerParameters>();
  EXPECT_EQ(returnMixer.volume().displayName(), NameWithAbbreviation("Track Volume"));
  EXPECT_EQ(returnMixer.pan().displayName(), NameWithAbbreviation("Track Panning"));
  EXPECT_EQ(returnMixer.solo().displayName(), NameWithAbbreviation("Solo"));
  EXPECT_EQ(returnMixer.speakerOn().displayName(), NameWithAbbreviation("Activate Track"));
  EXPECT_EQ(&returnMixer.volume().parameterInfo(),
            &deviceRegistry().parameterDefinition(devices::kReturnMixer, devices::mixer::kVolume));
}

// The bytes of a rig built by `build` in a document without validation, as a peer or a file could hold it.
std::vector<uint8_t> foreignRig(const std::function<void(Rig&)>& build)
{
  flip::Document document(rigModel(), 7, 1, 1);
  build(document.root<Rig>());
  document.commit();
  return parameter_test::toBinary(document);
}

TEST(ParameterSetRoundTripTest, SetsThatNameWhatNoDefinitionKnowsAreRefusedWithoutStopping)
{
  const DeviceDefinition foreign = switches({"bogus"});
  const DeviceDefinition unknown = switches({"Enabled"}, "noSuchDevice");
  struct Case
  {
    const char* name;
    std::function<void(Rig&)> build;
    std::string refusal;
  };
  const Case cases[] = {
      {"a parameter id the class lacks",
       [&](Rig& rig)
       {
         auto set = std::make_unique<FParametersDynamic>(&deviceDefinitionFor(devices::kTrackMixer));
         set->parametersMap_MUTABLE().emplace(flip::KeyBlob("bogus"), &foreign.parameterDefinitions[0]);
         addDevice(rig, devices::kTrackMixer).components().insert(std::move(set));
       },
       "No definition for parameter \"bogus\""},
      {"a device class the registry lacks",
       [&](Rig& rig) { addPart<FParametersDynamic>(addDevice(rig, "noSuchDevice"), &unknown); },
       "No definition for parameter \"Enabled\""},
      {"a mixer member under another member's id",
       [](Rig& rig)
       {
         auto& mixer = addPart<FAudioMixerParameters>(addDevice(rig, devices::kTrackMixer), devices::kTrackMixer);
         memberNamed<flip::String>(mixer.pan(), "mId") = devices::mixer::kVolume;
       },
       "id() == info->id()"},
      {"a mixer value outside its range",
       [](Rig& rig)
       {
         auto& mixer = addPart<FMasterMixerParameters>(addDevice(rig, devices::kMasterMixer));
         memberNamed<flip::Float>(mixer.pan(), "mManualValue") = 80.0;
       },
       "value <= mMaxValue"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const flip::BackEndIR tree = parameter_test::treeFromBinary(foreignRig(c.build));
    // Reading validates: the document refuses the tree and keeps nothing of it.
    RigDocument target(rigModel());
    EXPECT_THROW(target.document().read(tree), std::runtime_error);
    EXPECT_EQ(parameter_test::presentCount(target.root().mDevices), 0u);
    EXPECT_FALSE(target.document().has_uncommitted_changes());

    // The rule it breaks.
    flip::Document plain(rigModel(), 9, 1, 1);
    plain.commit();
    plain.read(tree);
    FDocumentValidator validator;
    try
    {
      validator.validate(plain.root<Rig>());
      ADD_FAILURE() << "accepted";
    }
    catch (const ValidationException& e)
    {
      const std::string text = e.what();
      EXPECT_EQ(text.substr(0, text.find(" in: ")), c.refusal);
    }
    plain.revert();
  }
}

using ParameterSetDeathTest = ::testing::Test;

TEST(ParameterSetDeathTest, BrokenInvariantsOfSetsStop)
{
  VANTREL_EXPECT_ASSERTION_DEATH(FParametersDynamic set(nullptr), "Model requirement violation: def");
  // Members read from nowhere all have the empty id.
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        rigModel();
        std::unique_ptr<flip::Type> set(flip::Class<FAudioMixerParameters>::use().impl_ctor());
        static_cast<void>(dynamic_cast<FAudioMixerParameters&>(*set).parameters());
      },
      "std::adjacent_find\\(mCache.begin\\(\\), mCache.end\\(\\), \\[\\]\\(const auto\\* p1, const auto\\* p2\\) \\{ "
      "return p1->id\\(\\) == p2->id\\(\\); \\}\\) == mCache.end\\(\\)");
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        RigDocument document(rigModel());
        auto& set = addPart<FParametersDynamic>(addDevice(document.root(), devices::kTrackMixer),
                                                &deviceDefinitionFor(devices::kTrackMixer));
        set.parametersMap_MUTABLE();
      },
      "'!is_bound\\(\\)'");
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        FMasterMixerParameters master;
        static_cast<void>(master.getParameterInfo(master.volume()));
      },
      "'false'.*FParametersStatic");
  // An audio mixer set outside any device has no class to ask.
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        RigDocument document(rigModel());
        flip::Default tag;
        auto& set = dynamic_cast<FAudioMixerParameters&>(*document.root().mParts.emplace<FAudioMixerParameters>(tag));
        static_cast<void>(set.volume().parameterInfo());
      },
      "'false'.*Ancestor");
  // The registry's requirement for a class it does not know.
  VANTREL_EXPECT_ASSERTION_DEATH(
      FAudioMixerParameters set("noSuchMixer"),
      "Model requirement violation: iParameterClasses != mDeviceParameterDefinitions.end\\(\\)");
}

} // namespace
} // namespace vantrel::flip_model
