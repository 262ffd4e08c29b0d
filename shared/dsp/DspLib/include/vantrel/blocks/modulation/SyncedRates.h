#pragma once

// Tempo-synced modulation rates: the table of note lengths an LFO can follow,
// the note-length modifiers, and conversions from a synced rate and a tempo to
// a frequency, a period or a phase. Lengths are in whole notes (4 beats).
// Pure functions, safe on any thread.

#include "vantrel/debugging/Assert.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace vantrel::blocks::modulation
{

inline constexpr std::size_t kNumSyncedRates = 22;

// Lengths in whole notes, (numerator, denominator), longest first.
inline constexpr std::array<std::pair<std::int32_t, std::int32_t>, kNumSyncedRates> syncedRates{{
    {8, 1},  {6, 1}, {4, 1},  {3, 1}, {2, 1}, {3, 2},  {1, 1},  {3, 4},  {1, 2},  {3, 8},  {1, 3},
    {5, 16}, {1, 4}, {3, 16}, {1, 6}, {1, 8}, {1, 12}, {1, 16}, {1, 24}, {1, 32}, {1, 48}, {1, 64},
}};

enum class SyncedRatesOrdering : std::int32_t
{
  LongToShort = 0, // index i is entry i
  ShortToLong = 1, // index i is entry 21 - i
};

enum class NoteLengthMode : std::int32_t
{
  Straight = 0,
  Dotted = 1,
  Triplet = 2,
  Sixteenths = 3, // the modifier counts sixteenth notes
};

inline std::uint64_t syncRateIndexShortToLong(std::uint64_t index)
{
  return kNumSyncedRates - 1 - index;
}

namespace detail
{
inline const std::pair<std::int32_t, std::int32_t>& syncedRateAt(std::uint64_t index, SyncedRatesOrdering ordering)
{
  VANTREL_ASSERT(index < kNumSyncedRates);
  return syncedRates[ordering == SyncedRatesOrdering::ShortToLong ? syncRateIndexShortToLong(index) : index];
}

inline float syncedRateLength(std::uint64_t index, SyncedRatesOrdering ordering)
{
  const auto& [numerator, denominator] = syncedRateAt(index, ordering);
  return static_cast<float>(numerator) / static_cast<float>(denominator);
}
} // namespace detail

inline float scaleNoteValueAndModifierToSyncedRate(float noteValue, float modifier, NoteLengthMode mode)
{
  switch (mode)
  {
  case NoteLengthMode::Straight:
    return noteValue;
  case NoteLengthMode::Dotted:
    return noteValue * 1.5f;
  case NoteLengthMode::Triplet:
    return noteValue * 0.6666667f;
  case NoteLengthMode::Sixteenths:
    return modifier * 0.0625f;
  }
  return 0.0f;
}

// 240 = 4 beats per whole note times 60 seconds per minute.
inline float computeModulationFrequency(float tempo, bool synced, float lengthInWholeNotes, float freeFrequency)
{
  return synced ? tempo / (lengthInWholeNotes * 240.0f) : freeFrequency;
}

// Position inside the current cycle, in [0, 1). Beat times before 0 wrap the
// same way, so the phase runs on continuously through the song's start.
inline double convertBeatTimeToSyncedPhase(double beatTime, double lengthInWholeNotes)
{
  const double cycles = beatTime / (lengthInWholeNotes * 4.0);
  return cycles - std::floor(cycles);
}

inline double convertBeatTimeToSyncedPhase(double beatTime, std::uint64_t rateIndex, SyncedRatesOrdering ordering)
{
  const auto& [numerator, denominator] = detail::syncedRateAt(rateIndex, ordering);
  return convertBeatTimeToSyncedPhase(beatTime, static_cast<double>(numerator) / static_cast<double>(denominator));
}

inline float syncedRateIndexToHz(std::uint64_t rateIndex, float tempo, SyncedRatesOrdering ordering)
{
  return tempo / (detail::syncedRateLength(rateIndex, ordering) * 240.0f);
}

inline float syncedRateIndexToSeconds(std::uint64_t rateIndex, float tempo, SyncedRatesOrdering ordering)
{
  return 1.0f / syncedRateIndexToHz(rateIndex, tempo, ordering);
}

} // namespace vantrel::blocks::modulation
