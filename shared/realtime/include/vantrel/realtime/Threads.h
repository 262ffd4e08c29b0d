#pragma once

// Scheduling of the engine's own threads: the audio worker threads ask for a
// real-time policy, a background busy thread for the lowest priority. Every call
// acts on the calling thread only.
//
// Many Linux machines do not grant real-time scheduling to ordinary users. A
// refused right is not a fault of ours: the thread keeps its normal priority, a
// warning is written once per process and the call answers `unsupported`.

#include <vector>

namespace vantrel::realtime
{

enum class SystemCallStatus
{
  success = 0,
  failure = 1,
  // The platform does not offer the call, or refused the right to make it.
  unsupported = 2,
};

// Puts the calling thread into the first-in-first-out real-time policy at
// `priority` (1 to 99; the engine passes 70). The period and computation times
// describe the thread's deadline; this policy has no use for them.
SystemCallStatus setRealtimePriority(double periodSeconds, int priority, double computationSeconds);

// Puts the calling thread into the idle policy, below every ordinary thread.
SystemCallStatus setIdleThreadPriority();

// Pinning threads to processors is not offered; always `unsupported`.
SystemCallStatus setThreadAffinity(const std::vector<int>& cpuIndices);

struct ThreadPriority
{
  // The kernel's policy (SCHED_OTHER, SCHED_FIFO, SCHED_RR, SCHED_IDLE, ...).
  int policy = 0;
  // The real-time priority for SCHED_FIFO and SCHED_RR, the nice value for
  // SCHED_OTHER and SCHED_BATCH, else 0.
  int priority = 0;
};

ThreadPriority getThreadPriority();

// One processor spin-wait hint, for busy-wait loops.
inline void hardwareYield()
{
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
  asm volatile("yield");
#endif
}

// Gives up the processor to the scheduler once.
void schedulerYield();

} // namespace vantrel::realtime
