#pragma once

// A counting semaphore that touches the kernel only when a thread really has to
// sleep or be woken. `post` and `wait` may run on the audio thread and its
// workers; neither allocates nor locks, and `post` never blocks.

#include "vantrel/debugging/Assert.h"
#include "vantrel/realtime/Semaphore.h"

#include <atomic>
#include <cstdint>
#include <limits>

namespace vantrel::realtime
{

class FastSemaphore
{
public:
  explicit FastSemaphore(uint32_t count = 0) : mSemaphore(0), mCount(static_cast<int32_t>(count))
  {
    VANTREL_ASSERT(count <= uint32_t(std::numeric_limits<int32_t>::max()));
  }

  FastSemaphore(const FastSemaphore&) = delete;
  FastSemaphore& operator=(const FastSemaphore&) = delete;

  void post()
  {
    // Only a negative count means a thread sleeps in the kernel.
    if (mCount.fetch_add(1, std::memory_order_release) < 0)
      mSemaphore.post();
  }

  void wait()
  {
    if (mCount.fetch_sub(1, std::memory_order_acquire) <= 0)
      mSemaphore.wait();
  }

  // Posts not yet consumed when positive; minus the number of sleeping threads
  // when negative. Workers spin on it (with hardwareYield) before they wait.
  int32_t count() const { return mCount.load(std::memory_order_relaxed); }

private:
  Semaphore mSemaphore;
  std::atomic<int32_t> mCount;
};

} // namespace vantrel::realtime
