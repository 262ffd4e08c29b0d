#include "vantrel/testing/AllocationCounter.h"
#include "vantrel/time/Groove.h"
#include "vantrel/time/TimeInfo.h"

#include <cstdint>
#include <gtest/gtest.h>

using namespace vantrel::time;
using namespace vantrel::time::literals;

TEST(RealTime, ConversionsAndTimeInfoChangesAllocateNothing)
{
  const QTimeline timeline(Tempo(120.0f), SampleRate(44100), BeatTime());
  const TimeInfo info({timeline, vantrel::estd::nullopt, 0.5f});
  const Groove groove(0.5_beats, {0.0_beats, quantize(Beats(2.0 / 3.0))});

  {
    const vantrel::testing::AllocationCounter probe;
    // Through a volatile pointer: the optimiser may drop a new and delete pair it can see whole.
    int* volatile allocated = new int(1);
    delete allocated;
    ASSERT_EQ(probe.count(), 1u) << "the counting hook is not installed";
  }
  const vantrel::testing::AllocationCounter counter;
  BeatTime b;
  for (std::int64_t q = -100000; q < 100000; q += 997)
  {
    b = timeline.toBeatTime(frameTimeFromQuanta(q));
    const FrameTime f = timeline.toFrameTime(b);
    const TimeInfo stopped = changeIsPlaying(info, f, false);
    const TimeInfo started = changeIsPlaying(changeTempo(stopped, f, Tempo(90.0f)), f, true);
    const TimeInfo jumped = jumpToBeatTime(started, f, b);
    const Beats grooved = groove.straightToGrooveTime(toBeats(jumped.beatTime(f)), jumped.grooveAmount());
    EXPECT_LE(groove.grooveToStraightTime(grooved, 1.0f), grooved + 1.0_beats);
  }
  EXPECT_EQ(counter.count(), 0u);
}
