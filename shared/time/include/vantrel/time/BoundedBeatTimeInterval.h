#pragma once

#include "vantrel/time/TimeUnits.h"

#include <ostream>

namespace vantrel::time
{

// A span of real beats with both ends.
struct BoundedBeatTimeInterval
{
  Beats startTime;
  Beats endTime;

  friend auto operator<=>(const BoundedBeatTimeInterval&, const BoundedBeatTimeInterval&) = default;
  friend bool operator==(const BoundedBeatTimeInterval&, const BoundedBeatTimeInterval&) = default;
  friend std::ostream& operator<<(std::ostream& os, const BoundedBeatTimeInterval& i)
  {
    return os << "BoundedBeatTimeInterval{startTime: " << i.startTime << ", endTime: " << i.endTime << "}";
  }
};

// Everything before `endTime`.
struct RightBoundedBeatTimeInterval
{
  Beats endTime;

  friend auto operator<=>(const RightBoundedBeatTimeInterval&, const RightBoundedBeatTimeInterval&) = default;
  friend bool operator==(const RightBoundedBeatTimeInterval&, const RightBoundedBeatTimeInterval&) = default;
  friend std::ostream& operator<<(std::ostream& os, const RightBoundedBeatTimeInterval& i)
  {
    return os << "RightBoundedBeatTimeInterval{endTime: " << i.endTime << "}";
  }
};

// Everything from `startTime` on.
struct LeftBoundedBeatTimeInterval
{
  Beats startTime;

  friend auto operator<=>(const LeftBoundedBeatTimeInterval&, const LeftBoundedBeatTimeInterval&) = default;
  friend bool operator==(const LeftBoundedBeatTimeInterval&, const LeftBoundedBeatTimeInterval&) = default;
  friend std::ostream& operator<<(std::ostream& os, const LeftBoundedBeatTimeInterval& i)
  {
    return os << "LeftBoundedBeatTimeInterval{startTime: " << i.startTime << "}";
  }
};

} // namespace vantrel::time
