#include "vantrel/realtime/Threads.h"

#include "SystemLog.h"

#include <atomic>
#include <cerrno>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <system_error>
#include <unistd.h>

namespace vantrel::realtime
{
namespace
{
std::atomic<bool> sRealtimeRefusalReported{false};
std::atomic<bool> sIdleRefusalReported{false};

SystemCallStatus setPolicy(int policy, int priority, const char* failureText, std::atomic<bool>& refusalReported,
                           const char* refusalText)
{
  sched_param param{};
  param.sched_priority = priority;
  const int result = pthread_setschedparam(pthread_self(), policy, &param);
  if (result == 0)
    return SystemCallStatus::success;
  if (result == EPERM)
  {
    if (!refusalReported.exchange(true))
      detail::logSystemMessage(detail::SystemLogLevel::warn, refusalText);
    return SystemCallStatus::unsupported;
  }
  detail::logSystemMessage(detail::SystemLogLevel::error, failureText + std::generic_category().message(result));
  return SystemCallStatus::failure;
}
} // namespace

SystemCallStatus setRealtimePriority(double, int priority, double)
{
  return setPolicy(SCHED_FIFO, priority, "failed to set realtime policy: ", sRealtimeRefusalReported,
                   "realtime priority refused (no right to it); threads keep their normal priority");
}

SystemCallStatus setIdleThreadPriority()
{
  return setPolicy(SCHED_IDLE, 0, "failed to set idle priority: ", sIdleRefusalReported,
                   "idle priority refused (no right to it); threads keep their normal priority");
}

SystemCallStatus setThreadAffinity(const std::vector<int>&)
{
  return SystemCallStatus::unsupported;
}

ThreadPriority getThreadPriority()
{
  int policy = 0;
  sched_param param{};
  if (pthread_getschedparam(pthread_self(), &policy, &param) != 0)
    return {};
  switch (policy)
  {
  case SCHED_FIFO:
  case SCHED_RR:
    return {policy, param.sched_priority};
  case SCHED_OTHER:
  case SCHED_BATCH:
    return {policy, getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()))};
  default:
    return {policy, 0};
  }
}

void schedulerYield()
{
  sched_yield();
}

} // namespace vantrel::realtime
