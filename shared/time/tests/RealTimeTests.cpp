#include "vantrel/time/Groove.h"
#include "vantrel/time/TimeInfo.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

// Counts the allocations of this test program, so that the conversions the audio
// thread runs can be shown to allocate nothing.
namespace
{
std::atomic<long> gAllocations{0};
} // namespace

void* operator new(std::size_t size)
{
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size))
    return p;
  throw std::bad_alloc();
}
// The replacement pair matches; GCC cannot see that through malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept
{
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
  std::free(p);
}

using namespace vantrel::time;
using namespace vantrel::time::literals;

TEST(RealTime, ConversionsAndTimeInfoChangesAllocateNothing)
{
  const QTimeline timeline(Tempo(120.0f), SampleRate(44100), BeatTime());
  const TimeInfo info({timeline, vantrel::estd::nullopt, 0.5f});
  const Groove groove(0.5_beats, {0.0_beats, quantize(Beats(2.0 / 3.0))});

  const long before = gAllocations.load();
  delete new int(1);
  ASSERT_EQ(gAllocations.load(), before + 1) << "the counting hook is not installed";
  const long counted = gAllocations.load();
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
  EXPECT_EQ(gAllocations.load(), counted);
}
