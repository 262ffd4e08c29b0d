#pragma once

// Exact mapping between frame time (quanta) and beat time (ticks) for one constant
// tempo and sample rate, pivoting on the beat time at frame time 0.
//
// Both directions are exact integer arithmetic through precomputed reciprocals:
// no 128-bit hardware division, no allocation; safe on the audio thread. A tick
// maps to the first quantum at or after its exact position, except that the first
// tick inside a frame lands on the frame's start; toBeatTime inverts toFrameTime
// on ticks.

#include "vantrel/time/TimeUnits.h"
#include "vantrel/time/detail/FastDivide.h"

#include <cstdint>
#include <ostream>

namespace vantrel::time
{

namespace detail
{
// Beat ticks per frame quantum as an exact fraction.
struct BeatToFrameQuantaRatio
{
  std::uint64_t numerator = 0;
  std::uint64_t denominator = 0;

  friend constexpr bool operator==(const BeatToFrameQuantaRatio&, const BeatToFrameQuantaRatio&) = default;
};

// tempo × 1001 ÷ (1024 × sampleRate), with the float tempo taken exactly from its
// significand and exponent. A tempo of 0 (or one that does not fit) gives {0, 0}.
BeatToFrameQuantaRatio beatToFrameQuantaRatio(Tempo tempo, SampleRate sampleRate);
} // namespace detail

class QTimeline
{
public:
  static constexpr Tempo kMinTempo{6.0f};
  static constexpr Tempo kMaxTempo{1022.0f};
  static constexpr SampleRate kMinSampleRate{1000};
  static constexpr SampleRate kMaxSampleRate{384000};

  // A frame time and the beat time the timeline is to pass through there.
  struct Point
  {
    FrameTime frameTime;
    BeatTime beatTime;
  };

  QTimeline(Tempo tempo, SampleRate sampleRate, BeatTime beatTimeIntercept);
  // Takes a ratio already computed for this tempo and sample rate; checks nothing.
  QTimeline(Tempo tempo, SampleRate sampleRate, BeatTime beatTimeIntercept,
            const detail::BeatToFrameQuantaRatio& ratio);
  // The timeline through `point`.
  QTimeline(Tempo tempo, SampleRate sampleRate, Point point);

  BeatTime toBeatTime(FrameTime frameTime) const;
  FrameTime toFrameTime(BeatTime beatTime) const;

  // Neither moves the intercept, so the beat time of every frame but frame 0
  // changes; changeTempo keeps a position.
  void setTempo(Tempo tempo);
  void setSampleRate(SampleRate sampleRate);

  Tempo tempo() const { return mTempo; }
  SampleRate sampleRate() const { return mSampleRate; }
  BeatTime beatTimeIntercept() const { return mBeatTimeIntercept; }

  friend bool operator==(const QTimeline&, const QTimeline&) = default;
  friend std::ostream& operator<<(std::ostream& os, const QTimeline& timeline);
  friend QTimeline jumpToBeatTime(const QTimeline& timeline, FrameTime frameTime, BeatTime beatTime);
  friend QTimeline changeTempo(const QTimeline& timeline, FrameTime frameTime, Tempo tempo);

private:
  struct FramesToBeats
  {
    std::uint64_t multiplier = 0; // numerator << shift of the denominator
    detail::FastDivide divide;    // by the denominator

    friend bool operator==(const FramesToBeats&, const FramesToBeats&) = default;
  };
  struct BeatsToFrames
  {
    std::uint64_t multiplierLow = 0; // denominator << shift of the numerator, 128 bits
    std::uint64_t multiplierHigh = 0;
    detail::FastDivide divide;       // by the numerator
    std::uint64_t ceilQuotient = 0;  // ceil(denominator ÷ numerator)
    std::uint64_t ceilRemainder = 0; // its ceiling remainder, scaled by the shift

    friend bool operator==(const BeatsToFrames&, const BeatsToFrames&) = default;
  };

  void prepareDividers(const detail::BeatToFrameQuantaRatio& ratio);
  // floor(quanta × ticks per quantum)
  std::int64_t floorTicks(std::int64_t quanta) const;

  Tempo mTempo;
  SampleRate mSampleRate;
  BeatTime mBeatTimeIntercept;
  FramesToBeats mFramesToBeats;
  BeatsToFrames mBeatsToFrames;
};

// A copy that maps `frameTime` to `beatTime`.
QTimeline jumpToBeatTime(const QTimeline& timeline, FrameTime frameTime, BeatTime beatTime);
// A copy at `tempo` whose beat time at `frameTime` is unchanged.
QTimeline changeTempo(const QTimeline& timeline, FrameTime frameTime, Tempo tempo);

} // namespace vantrel::time
