#include "vantrel/logging/LogCapture.h"
#include "vantrel/realtime/Threads.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iostream>
#include <linux/capability.h>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace vantrel::realtime;
using ::testing::MatchesRegex;

namespace
{
// The calling thread's policy and real-time priority as the kernel lists them
// in /proc (fields 41 and 40 of its stat line).
struct KernelView
{
  int policy = -1;
  int rtPriority = -1;
};

KernelView kernelView()
{
  std::ifstream in("/proc/thread-self/stat");
  std::string line;
  std::getline(in, line);
  std::istringstream fields(line.substr(line.rfind(')') + 2)); // from field 3 on
  std::vector<std::string> values;
  for (std::string value; fields >> value;)
    values.push_back(value);
  if (values.size() < 39)
    return {};
  return {std::stoi(values[41 - 3]), std::stoi(values[40 - 3])};
}

// Takes away the calling thread's right to real-time scheduling: no real-time
// limit and no CAP_SYS_NICE in its effective set.
void dropRealtimeRight()
{
  const rlimit none{0, 0};
  setrlimit(RLIMIT_RTPRIO, &none);
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  syscall(SYS_capget, &header, data);
  data[CAP_SYS_NICE / 32].effective &= ~(1u << (CAP_SYS_NICE % 32));
  syscall(SYS_capset, &header, data);
}

template <typename Function>
auto onNewThread(Function function)
{
  decltype(function()) result{};
  std::thread thread([&] { result = function(); });
  thread.join();
  return result;
}

struct PolicySeen
{
  SystemCallStatus status = SystemCallStatus::failure;
  int scheduler = -1;
  KernelView kernel;
  ThreadPriority reported;
};
} // namespace

TEST(Threads, RealtimePriorityIsFirstInFirstOutAsTheKernelSeesIt)
{
  const auto seen = onNewThread(
      []
      {
        PolicySeen s;
        s.status = setRealtimePriority(0.0029, 70, 0.0005);
        s.scheduler = sched_getscheduler(0);
        s.kernel = kernelView();
        s.reported = getThreadPriority();
        return s;
      });
  if (seen.status == SystemCallStatus::unsupported)
  {
    EXPECT_EQ(seen.scheduler, SCHED_OTHER);
    GTEST_SKIP() << "this process has no right to real-time scheduling";
  }
  ASSERT_EQ(seen.status, SystemCallStatus::success);
  EXPECT_EQ(seen.scheduler, SCHED_FIFO);
  EXPECT_EQ(seen.kernel.policy, SCHED_FIFO);
  EXPECT_EQ(seen.kernel.rtPriority, 70);
  EXPECT_EQ(seen.reported.policy, SCHED_FIFO);
  EXPECT_EQ(seen.reported.priority, 70);
}

TEST(ThreadsDeathTest, RefusedRealtimePriorityWarnsOnceAndKeepsTheNormalPriority)
{
  // A fresh process, so no earlier refusal has used up the one warning.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        vantrel::logging::LogCapture capture;
        dropRealtimeRight();
        const bool refused = setRealtimePriority(0.0029, 70, 0.0005) == SystemCallStatus::unsupported
                             && setRealtimePriority(0.0029, 70, 0.0005) == SystemCallStatus::unsupported;
        const bool normal = sched_getscheduler(0) == SCHED_OTHER && kernelView().policy == SCHED_OTHER;
        std::cerr << capture.capturedLogText();
        std::exit(refused && normal ? 0 : 1);
      },
      ::testing::ExitedWithCode(0),
      "^[^\n]*: warning: realtime priority refused \\(no right to it\\); threads keep their normal priority\n$");
}

TEST(Threads, InvalidRealtimePriorityFailsWithTheKernelsReason)
{
  for (const int priority : {0, 100})
  {
    SCOPED_TRACE(priority);
    vantrel::logging::LogCapture capture;
    const auto seen = onNewThread(
        [priority]
        {
          PolicySeen s;
          s.status = setRealtimePriority(0.0029, priority, 0.0005);
          s.scheduler = sched_getscheduler(0);
          return s;
        });
    EXPECT_THAT(capture.capturedLogText(),
                MatchesRegex("[^\n]*: error: failed to set realtime policy: Invalid argument\n"));
    EXPECT_EQ(seen.status, SystemCallStatus::failure);
    EXPECT_EQ(seen.scheduler, SCHED_OTHER);
  }
}

TEST(Threads, IdlePriorityIsTheIdlePolicy)
{
  const auto seen = onNewThread(
      []
      {
        PolicySeen s;
        s.status = setIdleThreadPriority();
        s.scheduler = sched_getscheduler(0);
        s.kernel = kernelView();
        s.reported = getThreadPriority();
        return s;
      });
  ASSERT_EQ(seen.status, SystemCallStatus::success);
  EXPECT_EQ(seen.scheduler, SCHED_IDLE);
  EXPECT_EQ(seen.kernel.policy, SCHED_IDLE);
  EXPECT_EQ(seen.reported.policy, SCHED_IDLE);
  EXPECT_EQ(seen.reported.priority, 0);
}

TEST(Threads, OrdinaryThreadReportsItsNiceValue)
{
  const auto reported = onNewThread(
      []
      {
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 5);
        return getThreadPriority();
      });
  EXPECT_EQ(reported.policy, SCHED_OTHER);
  EXPECT_EQ(reported.priority, 5);
}

TEST(Threads, AffinityIsUnsupportedAndChangesNothing)
{
  cpu_set_t before;
  cpu_set_t after;
  sched_getaffinity(0, sizeof(before), &before);
  for (const auto& cpus : {std::vector<int>{}, std::vector<int>{0}, std::vector<int>{0, 1, 2}})
    EXPECT_EQ(setThreadAffinity(cpus), SystemCallStatus::unsupported);
  sched_getaffinity(0, sizeof(after), &after);
  EXPECT_TRUE(CPU_EQUAL(&before, &after));
}
