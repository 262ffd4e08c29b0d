#pragma once

// Automation segments, the pieces that recording and drawing write into a
// breakpoint curve: a ramp (or step) between two times, a constant from a
// time on, a constant up to a time.

#include "vantrel/time/BoundedBeatTimeInterval.h"
#include "vantrel/time/TimeUnits.h"

#include <ostream>
#include <variant>

namespace vantrel::flip_model
{

struct BoundedSegment
{
  BoundedSegment(time::Beats start, time::Beats end, double startValue, double endValue)
      : start(start), end(end), startValue(startValue), endValue(endValue)
  {
  }
  // A flat segment.
  BoundedSegment(time::Beats start, time::Beats end, double value) : BoundedSegment(start, end, value, value) {}

  time::Beats start;
  time::Beats end;
  double startValue;
  double endValue;

  friend bool operator==(const BoundedSegment&, const BoundedSegment&) = default;
};

// `value` from `start` to the end of the curve.
struct LeftBoundedSegment
{
  time::Beats start;
  double value;

  friend bool operator==(const LeftBoundedSegment&, const LeftBoundedSegment&) = default;
};

// `value` from the beginning of the curve up to `end`.
struct RightBoundedSegment
{
  time::Beats end;
  double value;

  friend bool operator==(const RightBoundedSegment&, const RightBoundedSegment&) = default;
};

using Segment = std::variant<BoundedSegment, LeftBoundedSegment, RightBoundedSegment>;

inline Segment makeFlatSegment(const time::BoundedBeatTimeInterval& interval, double value)
{
  return BoundedSegment(interval.startTime, interval.endTime, value);
}
inline Segment makeFlatSegment(const time::LeftBoundedBeatTimeInterval& interval, double value)
{
  return LeftBoundedSegment{interval.startTime, value};
}
inline Segment makeFlatSegment(const time::RightBoundedBeatTimeInterval& interval, double value)
{
  return RightBoundedSegment{interval.endTime, value};
}

std::ostream& operator<<(std::ostream& os, const BoundedSegment& segment);
std::ostream& operator<<(std::ostream& os, const LeftBoundedSegment& segment);
std::ostream& operator<<(std::ostream& os, const RightBoundedSegment& segment);

} // namespace vantrel::flip_model
