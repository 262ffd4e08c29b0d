#pragma once

// Musical and audio time as typed quantities.
//
// Beat time counts beat ticks, 3843840 per beat (2^8 × 3 × 5 × 7 × 11 × 13, so a
// beat splits exactly into 2 to 16 equal parts except 9). Frame time counts frame
// quanta, 65536 per frame (16.16 fixed point). Both are signed 64-bit and exact;
// real beats and real frames are doubles. Beat time and frame time lie on
// different axes and never mix. All of it is plain value code for the audio thread.

#include "vantrel/datatype/Quantities.h"
#include "vantrel/time/ScaledInt.h"

#include <cstdint>
#include <ratio>

namespace vantrel::time
{

namespace units
{
struct FrameKind
{
};
struct BeatKind
{
};
struct SecondKind
{
};

using Frame = datatype::Unit<FrameKind>;
using Beat = datatype::Unit<BeatKind>;
using Second = datatype::Unit<SecondKind>;
using Minute = datatype::Unit<SecondKind, std::ratio<60>>;
using Millisecond = datatype::Unit<SecondKind, std::milli>;
using Nanosecond = datatype::Unit<SecondKind, std::nano>;

constexpr const char* unitName(Frame)
{
  return "frames";
}
constexpr const char* unitName(Beat)
{
  return "beats";
}
constexpr const char* unitName(Second)
{
  return "s";
}
constexpr const char* unitName(Minute)
{
  return "min";
}
constexpr const char* unitName(Millisecond)
{
  return "ms";
}
constexpr const char* unitName(Nanosecond)
{
  return "ns";
}
} // namespace units

struct GridTickKind
{
};
struct BeatTimeOrigin
{
};
struct FrameTimeOrigin
{
};

namespace units
{
using GridTick = datatype::Unit<GridTickKind>;
} // namespace units

inline constexpr std::int64_t kTicksPerBeat = 3843840;
inline constexpr std::int64_t kQuantaPerFrame = 65536;

using BeatTicks = ScaledInt<std::int64_t, kTicksPerBeat, detail::BeatQuantizer>;
using FrameQuanta = ScaledInt<std::int64_t, kQuantaPerFrame, detail::ScaledIntDefaultQuantizer<std::int64_t>>;

// A beat distance in ticks.
using BeatDuration = datatype::Distance<units::Beat, BeatTicks>;
// A position in beat ticks.
using BeatTime = datatype::Point<BeatTimeOrigin, BeatDuration>;
// Beats as a real number.
using Beats = datatype::Distance<units::Beat, double>;

// A frame distance in quanta.
using FrameDuration = datatype::Distance<units::Frame, FrameQuanta>;
// A position in frame quanta.
using FrameTime = datatype::Point<FrameTimeOrigin, FrameDuration>;
// Frames as a real number (offsets inside an audio block).
using Frames = datatype::Distance<units::Frame, double>;
using WholeFrames = datatype::Distance<units::Frame, std::int64_t>;
using WholeFrameTime = datatype::Point<FrameTimeOrigin, WholeFrames>;

using Seconds = datatype::Distance<units::Second, double>;
using Milliseconds = datatype::Distance<units::Millisecond, double>;
using Nanoseconds = datatype::Distance<units::Nanosecond, std::uint64_t>;

// Beats per minute.
using Tempo = datatype::Quotient<units::Beat, units::Minute, float>;
using TempoD = datatype::Quotient<units::Beat, units::Minute, double>;
// Frames per second.
using SampleRate = datatype::Quotient<units::Frame, units::Second, int>;
using SampleRateD = datatype::Quotient<units::Frame, units::Second, double>;
// Grid ticks per beat.
using GridResolution = datatype::Quotient<units::GridTick, units::Beat, double>;

// Beat ticks.
constexpr BeatDuration beatDurationFromTicks(std::int64_t ticks)
{
  return BeatDuration(BeatTicks::fromCount(ticks));
}
constexpr BeatTime beatTimeFromTicks(std::int64_t ticks)
{
  return BeatTime(beatDurationFromTicks(ticks));
}
constexpr std::int64_t ticks(BeatDuration d)
{
  return d.value().count();
}
constexpr std::int64_t ticks(BeatTime t)
{
  return t.value().count();
}
// Real beats to the nearest tick, halves away from zero.
inline BeatDuration toBeatDuration(Beats beats)
{
  return BeatDuration(BeatTicks::fromReal(beats.value()));
}
inline BeatTime toBeatTime(Beats sinceOrigin)
{
  return BeatTime(toBeatDuration(sinceOrigin));
}
constexpr Beats toBeats(BeatDuration d)
{
  return Beats(d.value().toDouble());
}
constexpr Beats toBeats(BeatTime t)
{
  return toBeats(t.fromOrigin());
}
// Real beats moved to the nearest tick, still as real beats.
inline Beats quantize(Beats beats)
{
  return toBeats(toBeatDuration(beats));
}
inline bool isQuantized(Beats beats)
{
  return quantize(beats) == beats;
}

// Frame quanta.
constexpr FrameDuration frameDurationFromQuanta(std::int64_t quanta)
{
  return FrameDuration(FrameQuanta::fromCount(quanta));
}
constexpr FrameTime frameTimeFromQuanta(std::int64_t quanta)
{
  return FrameTime(frameDurationFromQuanta(quanta));
}
constexpr std::int64_t quanta(FrameDuration d)
{
  return d.value().count();
}
constexpr std::int64_t quanta(FrameTime t)
{
  return t.value().count();
}
// Real frames to the nearest quantum, halves to even.
inline FrameDuration toFrameDuration(Frames frames)
{
  return FrameDuration(FrameQuanta::fromReal(frames.value()));
}
constexpr Frames toFrames(FrameDuration d)
{
  return Frames(d.value().toDouble());
}
// The first quantum of the frame holding `t` (floor: -1 quantum lies in frame -1).
constexpr FrameTime wholeFrame(FrameTime t)
{
  return frameTimeFromQuanta(quanta(t) & ~(kQuantaPerFrame - 1));
}
// The index of the frame holding `t`.
constexpr WholeFrameTime frameIndex(FrameTime t)
{
  return datatype::pointAt<WholeFrameTime>(quanta(t) >> 16);
}
// The position of `t` inside its frame, from 0 up to but excluding 1.
constexpr double fraction(FrameTime t)
{
  return double(quanta(t) & (kQuantaPerFrame - 1)) / double(kQuantaPerFrame);
}
constexpr FrameTime toFrameTime(WholeFrameTime frame)
{
  return frameTimeFromQuanta(frame.value() * kQuantaPerFrame);
}

namespace literals
{
constexpr Beats operator""_beats(long double beats)
{
  return Beats(static_cast<double>(beats));
}
constexpr Beats operator""_beats(unsigned long long beats)
{
  return Beats(static_cast<double>(beats));
}
} // namespace literals

} // namespace vantrel::time
