#pragma once

// Which part of a clip's content plays and how it loops. Content before the loop
// (a pre-roll) plays straight through once; from the loop's end on, content time
// wraps into the loop.

#include "vantrel/debugging/Assert.h"
#include "vantrel/estd/Optional.h"
#include "vantrel/time/Loop.h"
#include "vantrel/time/TimeUnits.h"

#include <ostream>

namespace vantrel::time
{

namespace detail
{
inline bool isValid(BeatTime start, const estd::optional<Loop>& loop, BeatTime end)
{
  return start < end && (!loop || start < loop->end());
}
} // namespace detail

class ContentRegion
{
public:
  // start before end and, with a loop, start before the loop's end.
  ContentRegion(BeatTime start, estd::optional<Loop> loop, BeatTime end) : mStart(start), moLoop(loop), mEnd(end)
  {
    VANTREL_ASSERT(detail::isValid(mStart, moLoop, mEnd));
  }

  BeatTime start() const { return mStart; }
  const estd::optional<Loop>& loop() const { return moLoop; }
  BeatTime end() const { return mEnd; }

  friend bool operator==(const ContentRegion&, const ContentRegion&) = default;
  friend std::ostream& operator<<(std::ostream& os, const ContentRegion& region)
  {
    return os << "ContentRegion{start: " << region.mStart << ", loop: " << region.moLoop << ", end: " << region.mEnd
              << "}";
  }

private:
  BeatTime mStart;
  estd::optional<Loop> moLoop;
  BeatTime mEnd;
};

// The content time playing at `songTime` for content that starts in the song at
// `contentStartInSong`.
BeatTime songTimeToContentTime(BeatTime songTime, BeatTime contentStartInSong, const ContentRegion& region);

} // namespace vantrel::time
