#pragma once

// A kernel counting semaphore. Waiting threads wake in the order the kernel
// chooses; `post` never blocks and may be called on the audio thread.

#include <semaphore.h>

namespace vantrel::realtime
{

class Semaphore
{
public:
  enum class Result
  {
    success = 0,
    // Only from tryWait: no signal was available.
    timedOut = 1,
    error = 2,
  };

  // Throws std::system_error "Error creating semaphore" when the kernel refuses
  // the count (code 22) or has no room for it (code 12).
  explicit Semaphore(unsigned initialCount);
  ~Semaphore();

  Semaphore(const Semaphore&) = delete;
  Semaphore& operator=(const Semaphore&) = delete;

  // Signals once.
  Result post();
  // Waits until signalled; an interrupted wait is resumed.
  Result wait();
  // Takes a signal if one is there, without waiting.
  Result tryWait();

private:
  sem_t mSemaphore;
};

} // namespace vantrel::realtime
