#include "vantrel/devicekit/PropertyIdModel.h"
#include "vantrel/devicekit/PropertyNameModel.h"
#include "vantrel/devices/auto_filter2/AutoFilter2Model.h"
#include "vantrel/devices/auto_filter2/SyncedRateStringConverter.h"
#include "vantrel/devices/auto_pan2/AutoPan2Model.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace
{

using namespace vantrel::devicekit;
using vantrel::devices::auto_filter2::SyncedRateStringConverter;

TEST(SyncedRateStringConverter, ShowsPowersOfTwoOfABarAndClampsToItsRange)
{
  const SyncedRateStringConverter converter(-6, 0);
  const std::map<int, std::string> expected{{-6, "1 / 64"}, {-5, "1 / 32"}, {-4, "1 / 16"}, {-3, "1 / 8"},
                                            {-2, "1 / 4"},  {-1, "1 / 2"},  {0, "1"},       {-9, "1 / 64"},
                                            {4, "1"}};
  for (const auto& [exponent, text] : expected)
    EXPECT_EQ(converter.toDisplayString(exponent), text) << exponent;
  EXPECT_EQ(SyncedRateStringConverter(-40, 40).toDisplayString(40), "1073741824");
}

// Every leaf's id with the prefix pair its group hands it; leaves without
// names (the visualisation switch) have none.
template <typename Model>
std::map<std::string, std::pair<std::string, std::string>> prefixesById()
{
  std::map<std::string, std::pair<std::string, std::string>> result;
  visitPropertiesTogether(
      [&](const auto& id, const auto& name) {
        if constexpr (requires { name.prefix(); })
          result[id.id()] = {name.prefix(), name.shortPrefix()};
        else
          result[id.id()] = {"none", "none"};
      },
      PropertyIdModel<Model>{InitializeIds{}}, PropertyNameModel<Model>{InitializeNames{}});
  return result;
}

TEST(AutoFilterModel, GroupsHandTheirPrefixPairsToTheirLeaves)
{
  const auto prefixes = prefixesById<vantrel::devices::auto_filter2::model::AutoFilter2>();
  ASSERT_EQ(prefixes.size(), 47u);
  using Pair = std::pair<std::string, std::string>;
  EXPECT_EQ(prefixes.at("Filter_Frequency"), Pair("Filter", ""));
  EXPECT_EQ(prefixes.at("Lfo_Frequency"), Pair("LFO", "LFO"));
  EXPECT_EQ(prefixes.at("Envelope_SahRate"), Pair("Envelope", "Env"));
  EXPECT_EQ(prefixes.at("SideChainEq_Q"), Pair("", ""));
  EXPECT_EQ(prefixes.at("Output"), Pair("", ""));
  EXPECT_EQ(prefixes.at("VisualizationOn"), Pair("none", "none"));
  // The shared side-chain leaf defaults to a shelf; the auto filter's to high-pass.
  using vantrel::blocks::sidechain_eq::SideChainEqType;
  EXPECT_EQ(vantrel::devices::sidechain_eq::model::SideChainEq::Mode().value, SideChainEqType::LowShelf);
  EXPECT_EQ(vantrel::devices::auto_filter2::model::AutoFilter2::SideChainEq::Mode().value, SideChainEqType::HighPass);
}

TEST(AutoPanModel, TheModulationGroupNamesItsLeavesButNotTheirShortNames)
{
  const auto prefixes = prefixesById<vantrel::devices::auto_pan2::model::AutoPan2>();
  ASSERT_EQ(prefixes.size(), 20u);
  using Pair = std::pair<std::string, std::string>;
  EXPECT_EQ(prefixes.at("Modulation_Spin"), Pair("Modulation", ""));
  EXPECT_EQ(prefixes.at("Mode"), Pair("", ""));
  EXPECT_EQ(prefixes.at("VisualizationOn"), Pair("none", "none"));
}

} // namespace
