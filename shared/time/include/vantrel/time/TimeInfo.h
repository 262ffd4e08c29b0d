#pragma once

// The transport's time state that the engine hands to every processing block:
// the timeline, the beat time at which the transport stands while stopped (empty
// while playing) and the groove amount. The free functions derive new time infos
// for a jump, a tempo change and a start or stop, keeping the beat position
// continuous at the given frame. Plain values and pure functions, for any thread.

#include "vantrel/estd/Optional.h"
#include "vantrel/time/GrooveAmount.h"
#include "vantrel/time/QTimeline.h"

#include <ostream>

namespace vantrel::time
{

class TimeInfo
{
public:
  struct Values
  {
    QTimeline timeline;
    estd::optional<BeatTime> stoppedBeatTime;
    float grooveAmount = 0.0f;
  };

  // The groove amount must lie from 0 to kMaxGrooveAmount.
  explicit TimeInfo(const Values& values);

  const QTimeline& timeline() const { return mTimeline; }
  const estd::optional<BeatTime>& stoppedBeatTime() const { return mStoppedBeatTime; }
  float grooveAmount() const { return mGrooveAmount; }
  bool isPlaying() const { return !mStoppedBeatTime.has_value(); }
  // The stopped beat time while stopped, else the timeline's beat time of `frameTime`.
  BeatTime beatTime(FrameTime frameTime) const;

  friend bool operator==(const TimeInfo&, const TimeInfo&) = default;
  friend std::ostream& operator<<(std::ostream& os, const TimeInfo& info);

private:
  QTimeline mTimeline;
  estd::optional<BeatTime> mStoppedBeatTime;
  float mGrooveAmount;
};

// The timeline jumped so that `frameTime` maps to `beatTime`; when stopped, the
// stopped beat time becomes `beatTime` too.
TimeInfo jumpToBeatTime(const TimeInfo& info, FrameTime frameTime, BeatTime beatTime);
// The timeline changed to `tempo` keeping the beat time at `frameTime`.
TimeInfo changeTempo(const TimeInfo& info, FrameTime frameTime, Tempo tempo);
// Starting jumps the timeline so that `frameTime` maps to the stopped beat time;
// stopping keeps the beat time of `frameTime`.
TimeInfo changeIsPlaying(const TimeInfo& info, FrameTime frameTime, bool isPlaying);

} // namespace vantrel::time
