#pragma once

#include "vantrel/debugging/Assert.h"
#include "vantrel/time/TimeUnits.h"

#include <ostream>

namespace vantrel::time
{

// The looped span of a clip's content; start lies before end.
class Loop
{
public:
  Loop(BeatTime start, BeatTime end) : mStart(start), mEnd(end) { VANTREL_ASSERT(mStart < mEnd); }

  BeatTime start() const { return mStart; }
  BeatTime end() const { return mEnd; }

  friend bool operator==(const Loop&, const Loop&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Loop& loop)
  {
    return os << "Loop{start: " << loop.mStart << ", end: " << loop.mEnd << "}";
  }

private:
  BeatTime mStart;
  BeatTime mEnd;
};

} // namespace vantrel::time
