#include "vantrel/device_definitions/DeviceDefinition.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace
{

using namespace vantrel::device_definitions;

// The sample member and the groups have ids in the model but no parameter.
TEST(MelodicSamplerDefinitionTest, OnlyLeavesWithValuesBecomeParameters)
{
  const DeviceDefinition& definition = deviceDefinitionFor("melodicSampler");
  std::vector<std::string> ids;
  for (const ParameterInfo& p : definition.parameterDefinitions)
    ids.push_back(p.id());
  for (const char* absent : {"Sample", "Voice", "Voice_AmplitudeEnvelope", "Voice_Filter",
                             "Voice_Filter_FrequencyModulationAmounts", "Voice_FilterEnvelope", "Voice_Lfo"})
    EXPECT_THAT(ids, ::testing::Not(::testing::Contains(std::string(absent))));
  ASSERT_EQ(ids.size(), 28u);
  EXPECT_EQ(ids[1], "Volume");
  for (std::size_t i = 2; i < ids.size(); ++i)
    EXPECT_TRUE(ids[i].starts_with("Voice_")) << ids[i];
}

} // namespace
