#pragma once

// The tape-like read-position search of a stereo delay. Per channel a history
// of read speeds (signed 32.32 fixed point, newest first) stands for the tape
// that passed the read head: the read position is how far back the tape that
// left the write head one sample-time of travel ago now sits, found by growing
// or shrinking a running window over the newest speeds. The window moves only
// as fast as the delay changes, so a search costs amortised constant time.
//
// The owning delay pushes the speeds, counts the valid entries up to the
// capacity and resets the read states itself. `findReadIndex` runs on the
// audio thread: no allocation, lock or throw; `resize` allocates.

#include "vantrel/dsp/DelayLine.h"
#include "vantrel/dsp/StereoPair.h"

#include <cstddef>
#include <cstdint>

namespace vantrel::blocks
{

class PseudoTapeModulation
{
public:
  using SpeedHistory = dsp::DelayLine<std::int64_t>;

  // The search window over one channel's history.
  struct ReadState
  {
    std::uint64_t count = 0; // n: the window covers the newest n speeds
    std::int64_t sum = 0;    // the sum of those speeds
  };

  PseudoTapeModulation() { resize(2); }

  // Sizes both histories to `capacity` entries. Allocates.
  void resize(std::size_t capacity)
  {
    mSpeedHistories.left.resize(capacity);
    mSpeedHistories.right.resize(capacity);
    mCapacity = capacity;
  }

  // The read position (samples back, before the current write) for a read
  // rate (1: the tape moves at the speed it was written) once the newest speed
  // of `history` has been pushed; updates the window in `state`. Held between
  // 1 and limit - 3. A zero speed gives a non-finite fraction: push none.
  double findReadIndex(const float& rate, const SpeedHistory& history, ReadState& state, std::uint64_t limit) const
  {
    std::uint64_t n = state.count;
    std::int64_t sum = state.sum + history[0] - history[n];
    const auto target = static_cast<std::int64_t>(rate * 4294967296.0f) + history[0] / 2;
    while (n >= 2 && sum > target)
    {
      sum -= history[n - 1];
      --n;
    }
    while (n + 1 < mValidCount && sum + history[n] <= target)
    {
      sum += history[n];
      ++n;
    }
    float position = (static_cast<float>(n) - 0.5f) +
                     static_cast<float>(target - sum) / static_cast<float>(history[n]) - 1.0f;
    const auto highest = static_cast<float>(limit) - 3.0f;
    if (position < 1.0f)
      position = 1.0f;
    else if (position > highest)
      position = highest;
    state.count = n;
    state.sum = sum;
    return position;
  }

  dsp::StereoPair<SpeedHistory> mSpeedHistories;
  dsp::StereoPair<ReadState> mReadStates;
  std::size_t mCapacity = 0;   // entries per history
  std::size_t mValidCount = 0; // entries pushed since the last reset, at most the capacity
};

} // namespace vantrel::blocks
