#include "vantrel/devicekit/Names.h"
#include "vantrel/devicekit/Properties.h"
#include "vantrel/devicekit/Ramp.h"

#include <gtest/gtest.h>
#include <vector>

using namespace vantrel::devicekit;

TEST(CamelCaseToTitleCase, PutsABlankBeforeEveryInnerCapitalOrDigit)
{
  struct Case
  {
    const char* identifier;
    const char* title;
  };
  const Case cases[] = {
      {"FilterFrequency", "Filter Frequency"},
      {"Osc2Shape", "Osc 2 Shape"},
      {"HPFreq", "H P Freq"},
      {"ABC", "A B C"},
      {"Osc12", "Osc 1 2"},
      {"Volume", "Volume"},
      {"lower", "lower"},
      {"", ""},
      {"Two Words", "Two Words"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(detail::camelCaseToTitleCase(c.identifier), c.title) << c.identifier;
}

TEST(EventsForBuffer, SelectsTheEventsInsideTheBuffer)
{
  std::vector<DeviceRampEvent> events;
  for (const std::uint64_t time : {0u, 64u, 64u, 100u, 128u})
    events.push_back({time, {0.5f, 0, time}});
  const std::span<const DeviceRampEvent> all(events);

  const auto middle = eventsForBuffer(all, 64, 64);
  ASSERT_EQ(middle.size(), 3u);
  EXPECT_EQ(middle.data(), events.data() + 1);
  EXPECT_EQ(middle.back().sampleTime(), 100u);

  const std::vector<DeviceRampEvent> threeEvents{events[0], events[1], events[4]};
  const auto single = eventsForBuffer(std::span<const DeviceRampEvent>(threeEvents), 64, 64);
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].sampleTime(), 64u);

  const auto empty = eventsForBuffer(all, 10, 20);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.data(), events.data() + 1);

  const auto pastTheEnd = eventsForBuffer(all, 500, 32);
  EXPECT_TRUE(pastTheEnd.empty());
  EXPECT_EQ(pastTheEnd.data(), events.data() + events.size());

  // The selection can be changed in place.
  auto selected = eventsForBuffer(std::span<DeviceRampEvent>(events), 0, 1);
  ASSERT_EQ(selected.size(), 1u);
  selected[0].ramp.value = 0.25f;
  EXPECT_EQ(events[0].ramp.value, 0.25f);
}

TEST(PropertyDescriptions, DefaultsOfTheUserValueKinds)
{
  const UserValueProperty<float> f;
  EXPECT_TRUE(f.name.empty());
  EXPECT_EQ(f.value, 0.0f);
  EXPECT_EQ(f.shouldBeSerialized, vantrel::device_definitions::ShouldBeSerialized::kYes);
  EXPECT_EQ(f.min, 0.0f);
  EXPECT_EQ(f.max, 1.0f);
  EXPECT_FALSE(f.auxiliary1.has_value());
  EXPECT_FALSE(f.auxiliary2.has_value());
  EXPECT_EQ(f.displayScale, 1.0f);
  EXPECT_EQ(f.exponent, 1.0f);
  EXPECT_EQ(f.digits, 2);
  EXPECT_EQ(f.widthMode, FloatDisplayWidthMode::DecimalPlaces);

  const UserValueProperty<bool> b;
  EXPECT_EQ(b.offText, "Off");
  EXPECT_EQ(b.onText, "On");
  EXPECT_FALSE(b.value);
}
