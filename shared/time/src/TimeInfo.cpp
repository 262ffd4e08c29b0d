#include "vantrel/time/TimeInfo.h"

#include "vantrel/debugging/Assert.h"

namespace vantrel::time
{

TimeInfo::TimeInfo(const Values& values)
    : mTimeline(values.timeline), mStoppedBeatTime(values.stoppedBeatTime), mGrooveAmount(values.grooveAmount)
{
  VANTREL_ASSERT(mGrooveAmount >= 0.0f && mGrooveAmount <= kMaxGrooveAmount);
}

BeatTime TimeInfo::beatTime(FrameTime frameTime) const
{
  return mStoppedBeatTime ? *mStoppedBeatTime : mTimeline.toBeatTime(frameTime);
}

std::ostream& operator<<(std::ostream& os, const TimeInfo& info)
{
  return os << "TimeInfo{timeline: " << info.mTimeline << ", isPlaying: " << info.isPlaying()
            << ", stoppedBeatTime: " << info.mStoppedBeatTime << ", grooveAmount: " << info.mGrooveAmount << "}";
}

TimeInfo jumpToBeatTime(const TimeInfo& info, FrameTime frameTime, BeatTime beatTime)
{
  estd::optional<BeatTime> stopped = info.stoppedBeatTime();
  if (stopped)
    stopped = beatTime;
  return TimeInfo({jumpToBeatTime(info.timeline(), frameTime, beatTime), stopped, info.grooveAmount()});
}

TimeInfo changeTempo(const TimeInfo& info, FrameTime frameTime, Tempo tempo)
{
  return TimeInfo({changeTempo(info.timeline(), frameTime, tempo), info.stoppedBeatTime(), info.grooveAmount()});
}

TimeInfo changeIsPlaying(const TimeInfo& info, FrameTime frameTime, bool isPlaying)
{
  if (info.isPlaying() == isPlaying)
    return info;
  if (isPlaying)
    return TimeInfo(
        {jumpToBeatTime(info.timeline(), frameTime, *info.stoppedBeatTime()), estd::nullopt, info.grooveAmount()});
  return TimeInfo({info.timeline(), info.timeline().toBeatTime(frameTime), info.grooveAmount()});
}

} // namespace vantrel::time
