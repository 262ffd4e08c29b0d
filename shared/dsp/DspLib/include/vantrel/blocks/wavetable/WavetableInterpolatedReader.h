#pragma once

// Plays synthesized 512-sample wavetables. Two tables are kept interleaved
// (slot 0 at even, slot 1 at odd positions) so both are read with one pair of
// operations; a new table goes into the quieter slot and the output crossfades
// to it. Everything here runs per sample on the audio thread: no allocation,
// no lock.
//
// Reading: map a phase p in [0, 1) to p * 512, pass its integer part and
// fraction to interpolateTableLinear or interpolateTableCubic, and mix the
// pair as slot0 * (1 - mix()) + slot1 * mix().

#include "vantrel/dsp/Vec.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vantrel::blocks::wavetable
{

inline constexpr std::size_t kTableSize = 512;
inline constexpr std::size_t kInterleavedSize = 2 * kTableSize;

using Table = std::array<float, kTableSize>;
using InterleavedTables = std::array<float, kInterleavedSize>;
// The values of slot 0 and slot 1 at one table position.
using SlotPair = dsp::Vec<float, 2>;

// Writes the table into one slot (0 or 1) of the interleaved array.
inline void copyTableInterleaved(const float* table, float* interleaved, std::size_t slot)
{
  for (std::size_t i = 0; i < kTableSize; ++i)
    interleaved[slot + 2 * i] = table[i];
}

class WavetableInterpolatedReader
{
public:
  // Writes the table into the quieter slot and fades to it over `fadeLength`
  // samples (at once for 0 or 1). A new table during a fade starts a new fade
  // from the current weight.
  void copySynthesizedTable(const float* table, std::uint64_t fadeLength)
  {
    const std::size_t slot = mMix < 0.5f ? 1 : 0;
    copyTableInterleaved(table, mTables.data(), slot);
    mTarget = slot == 1 ? 1.0f : 0.0f;
    mFadeLength = fadeLength;
    if (fadeLength >= 2 && mMix != mTarget)
    {
      mRemaining = fadeLength - 1;
      mStep = (mTarget - mMix) / static_cast<float>(fadeLength - 1);
    }
    else
    {
      mMix = mTarget;
      mRemaining = 0;
    }
  }

  // Advances the crossfade by one sample. The weight is computed from the
  // target, so it lands exactly on it.
  void tick()
  {
    if (mRemaining > 0)
    {
      --mRemaining;
      mMix = mTarget - static_cast<float>(mRemaining) * mStep;
    }
  }

  const InterleavedTables& tables() const { return mTables; }
  float mix() const { return mMix; } // weight of slot 1
  std::uint64_t fadeLength() const { return mFadeLength; }

  static std::size_t wrapTableIndex(std::size_t position) { return position & (kInterleavedSize - 1); }

  // Both slots at index + fraction (index below 512), straight-line interpolation.
  static SlotPair interpolateTableLinear(const float* interleaved, std::size_t index, float fraction)
  {
    const auto y0 = SlotPair::load(interleaved + 2 * index);
    const auto y1 = SlotPair::load(interleaved + wrapTableIndex(2 * index + 2));
    return y0 + (y1 - y0) * fraction;
  }

  // Both slots at index + fraction, four-point cubic Hermite interpolation.
  static SlotPair interpolateTableCubic(const float* interleaved, std::size_t index, float fraction)
  {
    const auto ym = SlotPair::load(interleaved + wrapTableIndex(2 * index - 2));
    const auto y0 = SlotPair::load(interleaved + 2 * index);
    const auto y1 = SlotPair::load(interleaved + wrapTableIndex(2 * index + 2));
    const auto y2 = SlotPair::load(interleaved + wrapTableIndex(2 * index + 4));
    const auto c1 = (y1 - ym) * 0.5f;
    const auto c3 = (y0 - y1) * 1.5f + (y2 - ym) * 0.5f;
    const auto c2 = (ym - y0) + c1 - c3;
    return ((c3 * fraction + c2) * fraction + c1) * fraction + y0;
  }

private:
  alignas(16) InterleavedTables mTables{};
  float mMix = 0.0f;
  float mTarget = 0.0f;
  float mStep = 0.0f;
  std::uint64_t mRemaining = 0;
  std::uint64_t mFadeLength = 0;
};

} // namespace vantrel::blocks::wavetable
