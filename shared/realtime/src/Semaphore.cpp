#include "vantrel/realtime/Semaphore.h"

#include <cerrno>
#include <system_error>

namespace vantrel::realtime
{

Semaphore::Semaphore(unsigned initialCount)
{
  if (sem_init(&mSemaphore, 0, initialCount) != 0)
  {
    const int code = errno == EINVAL ? EINVAL : errno == ENOMEM ? ENOMEM : -1;
    throw std::system_error(code, std::system_category(), "Error creating semaphore");
  }
}

Semaphore::~Semaphore()
{
  sem_destroy(&mSemaphore);
}

Semaphore::Result Semaphore::post()
{
  return sem_post(&mSemaphore) == 0 ? Result::success : Result::error;
}

Semaphore::Result Semaphore::wait()
{
  while (sem_wait(&mSemaphore) != 0)
  {
    if (errno != EINTR)
      return Result::error;
  }
  return Result::success;
}

Semaphore::Result Semaphore::tryWait()
{
  if (sem_trywait(&mSemaphore) == 0)
    return Result::success;
  return errno == EAGAIN || errno == EINTR ? Result::timedOut : Result::error;
}

} // namespace vantrel::realtime
