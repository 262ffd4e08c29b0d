#include "vantrel/devicekit/Names.h"
#include "vantrel/devicekit/Properties.h"
#include "vantrel/devicekit/PropertyIdModel.h"
#include "vantrel/devicekit/PropertyNameModel.h"
#include "vantrel/devicekit/WrappedModel.h"
#include "vantrel/devices/fake/AudioEffectModel.h"
#include "vantrel/devices/fake/InstrumentModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace vantrel::devicekit;
using ::testing::ElementsAre;

// A small model with every naming case: declared names (one empty),
// derived names, join flags, a shared group type, and non-parameters.
struct Synth : PropertyGroup
{
  static constexpr GroupNaming kNaming{.name = ""};

  struct Level : AutomatableProperty<float>
  {
  };

  struct Osc : PropertyGroup
  {
    struct Pitch2Fine : AutomatableProperty<int>
    {
    };
    struct Wave : UserValueProperty<bool>
    {
      Wave()
      {
        name = "Waveform";
        shortName = "Wv";
      }
    };
    using Children = Properties<Pitch2Fine, Wave>;
  };

  struct FirstOsc : Osc
  {
    static constexpr GroupNaming kNaming{.shortName = "O1"};
  };

  struct Env : PropertyGroup
  {
    static constexpr GroupNaming kNaming{.name = "Envelope", .shortName = ""};

    struct Inner : PropertyGroup
    {
      static constexpr GroupNaming kNaming{.name = "Inner", .shortName = "In", .joinName = true, .joinShortName = true};
      struct Decay : AutomatableProperty<float>
      {
      };
      using Children = Properties<Decay>;
    };

    struct Attack : AutomatableProperty<float>
    {
    };
    struct Target : ValuelessModulationTarget
    {
    };
    using Children = Properties<Attack, Inner, Target>;
  };

  struct Blob : ValueProperty<int>
  {
  };
  struct VisualizationOn : VisualizationOnProperty
  {
  };

  using Children = Properties<Level, FirstOsc, Env, Blob, VisualizationOn>;
};

TEST(ClassNameFromTypeName, TakesTheTextAfterTheLastColonElseTheLastBlank)
{
  struct Case
  {
    const char* typeName;
    const char* className;
  };
  const Case cases[] = {
      {"vantrel::devices::auto_filter2::model::AutoFilter2::Filter::Frequency", "Frequency"},
      {"vantrel::devices::sidechain_eq::model::SideChainEq::Q", "Q"},
      {"Output", "Output"},
      {"unsigned int", "int"},
      {"a b", "b"},
      {"", ""},
      {"(anonymous namespace)::Leaf", "Leaf"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(nameutil::detail::classNameFromTypeName(c.typeName), c.className) << c.typeName;
  EXPECT_EQ(nameutil::detail::className<Synth::Env::Attack>(), "Attack");
}

TEST(ConcatenateWithSpaceDelimiter, DropsAnEmptySide)
{
  EXPECT_EQ(detail::concatenateWithSpaceDelimiter("Voice", "Dummy Envelope"), "Voice Dummy Envelope");
  EXPECT_EQ(detail::concatenateWithSpaceDelimiter("", "Dummy"), "Dummy");
  EXPECT_EQ(detail::concatenateWithSpaceDelimiter("Voice", ""), "Voice");
  EXPECT_EQ(detail::concatenateWithSpaceDelimiter("", ""), "");
}

TEST(CamelCaseToTitleCase, SplitsDigitsOneByOne)
{
  EXPECT_EQ(detail::camelCaseToTitleCase("MorphSlope"), "Morph Slope");
  EXPECT_EQ(detail::camelCaseToTitleCase("FilterSlope12To24"), "Filter Slope 1 2 To 2 4");
  EXPECT_EQ(detail::camelCaseToTitleCase("Log10Param"), "Log 1 0 Param");
}

TEST(PropertyKinds, TellParametersAutomationAndGroupsApart)
{
  static_assert(kIsGroup<Synth::FirstOsc> && !kIsGroup<Synth::Level>);
  static_assert(kIsParameter<Synth::Level> && kIsParameter<Synth::Osc::Wave>);
  static_assert(!kIsParameter<Synth::Blob> && !kIsParameter<Synth::VisualizationOn>);
  static_assert(!kIsParameter<Synth::Env::Target> && !kIsParameter<Synth::Env>);
  static_assert(kCanBeAutomated<Synth::Level> == vantrel::device_definitions::CanBeAutomated::kYes);
  static_assert(kCanBeAutomated<Synth::Osc::Wave> == vantrel::device_definitions::CanBeAutomated::kNo);
  static_assert(kIsModulationTarget<Synth::Env::Target>);
  // The float descriptions smooth over 20 ms unless they say otherwise, the others not at all.
  EXPECT_EQ(Synth::Level().smoothingMs, 20.0f);
  EXPECT_EQ(Synth::Osc::Pitch2Fine().smoothingMs, 0.0f);
}

TEST(PropertyIdModel, JoinsGroupIdsWithUnderscoresBelowAnEmptyRoot)
{
  const PropertyIdModel<Synth> ids{InitializeIds{}};
  std::vector<std::string> seen;
  ids.visitProperties([&](const auto& leaf) { seen.push_back(leaf.id()); });
  EXPECT_THAT(seen, ElementsAre("Level", "FirstOsc_Pitch2Fine", "FirstOsc_Wave", "Env_Attack", "Env_Inner_Decay",
                                "Env_Target", "Blob", "VisualizationOn"));
}

TEST(PropertyNameModel, GroupsHandDownTheirOwnPrefixesJoiningOnlyWhenAsked)
{
  const PropertyNameModel<Synth> names{InitializeNames{}};
  std::vector<std::string> seen;
  visitPropertiesTogether(
      [&](const auto& name, const auto& id) {
        if constexpr (requires { name.name(); })
          seen.push_back(id.id() + ": " + name.name() + " / " + name.shortName() + " / " + name.nameWithoutPrefix());
        else
          seen.push_back(id.id() + ": none");
      },
      names, PropertyIdModel<Synth>{InitializeIds{}});
  EXPECT_THAT(seen, ElementsAre("Level: Level / Level / Level",
                                // No declared name: the class name in title case; a declared short name.
                                "FirstOsc_Pitch2Fine: First Osc Pitch 2 Fine / O1 Pitch 2 Fine / Pitch 2 Fine",
                                "FirstOsc_Wave: First Osc Waveform / O1 Wv / Waveform",
                                // A declared empty short name leaves the short name bare.
                                "Env_Attack: Envelope Attack / Attack / Attack",
                                // Joined to what the envelope hands down; an empty side is dropped.
                                "Env_Inner_Decay: Envelope Inner Decay / In Decay / Decay",
                                "Env_Target: Envelope Target / Target / Target", "Blob: none",
                                "VisualizationOn: none"));
}

TEST(WrappedModel, VisitsDirectChildrenInDeclarationOrder)
{
  PropertyIdModel<Synth> ids{InitializeIds{}};
  std::vector<bool> groups;
  ids.visitAllChildren([&](auto& child) { groups.push_back(kIsGroupNode<decltype(child)>); });
  EXPECT_THAT(groups, ElementsAre(false, true, true, false, false));
  static_assert(PropertyIdModel<Synth>::kNumChildren == 5);
}

TEST(TestDeviceModels, WalkInDeclarationOrderWithTheirNames)
{
  using vantrel::devices::fake::model::AudioEffect;
  using vantrel::devices::fake::model::Instrument;
  std::vector<std::string> effect;
  const PropertyNameModel<AudioEffect> effectNames{InitializeNames{}};
  visitPropertiesTogether(
      [&](const auto& id, const auto& name) {
        if constexpr (requires { name.name(); })
          effect.push_back(id.id() + ": " + name.name());
        else
          effect.push_back(id.id());
      },
      PropertyIdModel<AudioEffect>{InitializeIds{}}, effectNames);
  EXPECT_THAT(effect, ElementsAre("Volume: Audio Effect Volume", "Gain: Audio Effect Gain",
                                  "DirtType: Audio Effect Dirt Type",
                                  "SamplesActiveWithoutInput: Audio Effect Samples Active Without Input",
                                  "VisualizationOn", "AlwaysOn: Audio Effect Always On"));

  int leaves = 0;
  int parameters = 0;
  const PropertyIdModel<Instrument> instrument{InitializeIds{}};
  instrument.visitProperties([&](const auto& leaf) {
    ++leaves;
    parameters += kIsParameter<typename std::remove_cvref_t<decltype(leaf)>::Model>;
  });
  EXPECT_EQ(leaves, 29);
  EXPECT_EQ(parameters, 23);
}

} // namespace
