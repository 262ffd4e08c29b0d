#include "vantrel/blocks/modulation/SyncedRates.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>

using namespace vantrel::blocks::modulation;

TEST(SyncedRates, TableRunsFromEightWholeNotesToASixtyFourth)
{
  const std::pair<std::int32_t, std::int32_t> expected[] = {
      {8, 1},  {6, 1}, {4, 1},  {3, 1}, {2, 1}, {3, 2},  {1, 1},  {3, 4},  {1, 2},  {3, 8},  {1, 3},
      {5, 16}, {1, 4}, {3, 16}, {1, 6}, {1, 8}, {1, 12}, {1, 16}, {1, 24}, {1, 32}, {1, 48}, {1, 64},
  };
  ASSERT_EQ(syncedRates.size(), std::size(expected));
  for (std::size_t i = 0; i < syncedRates.size(); ++i)
    EXPECT_EQ(syncedRates[i], expected[i]) << i;
}

TEST(SyncedRates, IndexToHertzAndSecondsAt120Bpm)
{
  struct Case
  {
    std::uint64_t index;
    SyncedRatesOrdering ordering;
    float hz;
    float seconds;
  };
  const Case cases[] = {
      {12, SyncedRatesOrdering::LongToShort, 2.0f, 0.5f},
      {0, SyncedRatesOrdering::LongToShort, 0.0625f, 16.0f},
      {0, SyncedRatesOrdering::ShortToLong, 32.0f, 1.0f / 32.0f},
      {21, SyncedRatesOrdering::ShortToLong, 0.0625f, 16.0f},
      {10, SyncedRatesOrdering::LongToShort, 1.5f, 1.0f / 1.5f},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(::testing::Message() << "index " << c.index << " ordering " << static_cast<int>(c.ordering));
    EXPECT_FLOAT_EQ(syncedRateIndexToHz(c.index, 120.0f, c.ordering), c.hz);
    EXPECT_FLOAT_EQ(syncedRateIndexToSeconds(c.index, 120.0f, c.ordering), c.seconds);
  }
  EXPECT_EQ(syncRateIndexShortToLong(0), 21u);
  EXPECT_EQ(syncRateIndexShortToLong(21), 0u);
}

TEST(SyncedRates, NoteLengthModifiers)
{
  EXPECT_EQ(scaleNoteValueAndModifierToSyncedRate(0.25f, 0.0f, NoteLengthMode::Straight), 0.25f);
  EXPECT_EQ(scaleNoteValueAndModifierToSyncedRate(0.25f, 0.0f, NoteLengthMode::Dotted), 0.375f);
  EXPECT_FLOAT_EQ(scaleNoteValueAndModifierToSyncedRate(0.25f, 0.0f, NoteLengthMode::Triplet), 0.1666667f);
  EXPECT_EQ(scaleNoteValueAndModifierToSyncedRate(0.25f, 3.0f, NoteLengthMode::Sixteenths), 0.1875f);
  EXPECT_EQ(scaleNoteValueAndModifierToSyncedRate(4.0f, 3.0f, NoteLengthMode::Sixteenths), 0.1875f);
  EXPECT_EQ(scaleNoteValueAndModifierToSyncedRate(0.25f, 3.0f, static_cast<NoteLengthMode>(9)), 0.0f);
}

TEST(SyncedRates, ModulationFrequencyIsFreeUnlessSynced)
{
  EXPECT_EQ(computeModulationFrequency(0.0f, false, 0.25f, 3.5f), 3.5f);
  EXPECT_FLOAT_EQ(computeModulationFrequency(120.0f, true, 0.25f, 3.5f), 2.0f);
  EXPECT_FLOAT_EQ(computeModulationFrequency(90.0f, true, 1.5f, 3.5f), 0.25f);
}

TEST(SyncedRates, PhaseIsThePositionInsideTheCurrentCycle)
{
  struct Case
  {
    double beatTime;
    double length;
    double phase;
  };
  const Case cases[] = {
      {5.25, 0.25, 0.25},
      {8.0, 0.25, 0.0},
      {0.0, 2.0, 0.0},
      {6.0, 2.0, 0.75},
      // Before the song's start the phase keeps running in [0, 1).
      {-0.25, 0.25, 0.75},
      {-4.0, 0.25, 0.0},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(::testing::Message() << "beat " << c.beatTime << " length " << c.length);
    EXPECT_DOUBLE_EQ(convertBeatTimeToSyncedPhase(c.beatTime, c.length), c.phase);
  }
  // Index 12 is a quarter note: one cycle per beat.
  EXPECT_DOUBLE_EQ(convertBeatTimeToSyncedPhase(5.25, 12, SyncedRatesOrdering::LongToShort), 0.25);
  EXPECT_DOUBLE_EQ(convertBeatTimeToSyncedPhase(5.25, 9, SyncedRatesOrdering::ShortToLong), 0.25);
  // 1/3 of a whole note: the length is taken in double precision.
  EXPECT_NEAR(convertBeatTimeToSyncedPhase(1.0, 10, SyncedRatesOrdering::LongToShort), 0.75, 1e-15);
}

TEST(SyncedRatesDeathTest, IndexOutsideTheTableIsAFailedAssertion)
{
  VANTREL_EXPECT_ASSERTION_DEATH(syncedRateIndexToHz(22, 120.0f, SyncedRatesOrdering::LongToShort),
                                 "ASSERT 'index < kNumSyncedRates'");
}
