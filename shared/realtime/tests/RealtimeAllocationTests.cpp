#include "AllocationCounter.h"
#include "vantrel/realtime/FastSemaphore.h"
#include "vantrel/realtime/Pointers.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace vantrel::realtime;
using vantrel::testing::allocationsOnThisThread;

namespace
{
struct Buffer
{
  std::vector<float> mSamples = std::vector<float>(512, 0.5f);
};
} // namespace

TEST(RealtimeAllocation, CounterSeesAllocationsOfTheCallingThread)
{
  const std::size_t before = allocationsOnThisThread();
  auto text = std::make_unique<std::string>(100, 'x');
  EXPECT_GT(allocationsOnThisThread(), before);
}

// What the audio thread does with memory and its workers: it lets go of the
// last references and signals. None of it may allocate.
TEST(RealtimeAllocation, ReleasingAndSignallingOnARealtimeThreadAllocateNothing)
{
  Collector collector;
  auto shared = collector.makeShared<Buffer>();
  auto sharedCopy = shared;
  auto unique = collector.makeUnique<Buffer>();
  SharedPtr<const Buffer> readOnly = collector.makeShared<const Buffer>();
  FastSemaphore semaphore;

  std::size_t allocations = 1;
  std::thread audio(
      [&]
      {
        const std::size_t before = allocationsOnThisThread();
        shared.reset();
        sharedCopy.reset();
        unique.reset();
        readOnly.reset();
        semaphore.post();
        semaphore.wait();
        allocations = allocationsOnThisThread() - before;
      });
  audio.join();

  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(collector.numLiveCollectables(), 3);
  EXPECT_TRUE(collector.cleanup());
  EXPECT_EQ(collector.numLiveCollectables(), 0);
}
