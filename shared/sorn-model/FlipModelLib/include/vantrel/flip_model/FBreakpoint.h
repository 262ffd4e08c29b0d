#pragma once

// One breakpoint of an automation curve: a beat time and a value. Curves keep
// breakpoints in beat-time order; two at one time make a step. Stored in a
// `flip::Vector` as 16-byte records (two big-endian doubles) with no count.

#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "vantrel/time/TimeUnits.h"

#include <ostream>

namespace vantrel::flip_model
{

class FBreakpoint
{
public:
  FBreakpoint() = default;
  FBreakpoint(time::Beats beatTime, double value) : mBeatTime(beatTime), mValue(value) {}

  time::Beats beatTime() const { return mBeatTime; }
  double value() const { return mValue; }

  // Exact comparison of both fields.
  friend bool operator==(const FBreakpoint& a, const FBreakpoint& b)
  {
    return a.mBeatTime == b.mBeatTime && a.mValue == b.mValue;
  }
  friend bool operator!=(const FBreakpoint& a, const FBreakpoint& b) { return !(a == b); }

  void write(flip::StreamBinOut& stream) const;
  // A NaN or bytes that end early throw; the breakpoint and the stream then stay as they were.
  void read(flip::StreamBinIn& stream);

private:
  time::Beats mBeatTime;
  double mValue = 0.0;
};

// "(<beat time> beats, <value>)".
std::ostream& operator<<(std::ostream& os, const FBreakpoint& breakpoint);

} // namespace vantrel::flip_model
