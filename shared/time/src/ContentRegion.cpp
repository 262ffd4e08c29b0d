#include "vantrel/time/ContentRegion.h"

namespace vantrel::time
{

BeatTime songTimeToContentTime(BeatTime songTime, BeatTime contentStartInSong, const ContentRegion& region)
{
  const BeatTime c = region.start() + (songTime - contentStartInSong);
  const auto& loop = region.loop();
  if (!loop || c < loop->end())
    return c;
  const std::int64_t length = ticks(loop->end() - loop->start());
  if (length == 0)
    return c;
  std::int64_t offset = ticks(c - loop->start()) % length;
  if (offset < 0)
    offset += length;
  return loop->start() + beatDurationFromTicks(offset);
}

} // namespace vantrel::time
