#include "vantrel/logging/LogCapture.h"
#include "vantrel/system/SystemInfo.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>

using namespace vantrel::system;
using ::testing::MatchesRegex;

namespace
{
// Distinct (physical id, core id) pairs of /proc/cpuinfo; 0 when it has none.
int coresInCpuinfo()
{
  std::ifstream in("/proc/cpuinfo");
  std::set<std::pair<std::string, std::string>> cores;
  std::string package;
  for (std::string line; std::getline(in, line);)
  {
    const auto colon = line.find(':');
    if (colon == std::string::npos || colon + 2 > line.size())
      continue;
    const std::string value = line.substr(colon + 2);
    if (line.rfind("physical id", 0) == 0)
      package = value;
    else if (line.rfind("core id", 0) == 0)
      cores.emplace(package, value);
  }
  return static_cast<int>(cores.size());
}

std::string kernelThreadName()
{
  std::ifstream in("/proc/thread-self/comm");
  std::string name;
  std::getline(in, name);
  return name;
}
} // namespace

TEST(SystemInfo, PhysicalCoresMatchTheProcessorList)
{
  const int cores = physicalCpuCount();
  EXPECT_GT(cores, 0);
  EXPECT_LE(cores, logicalCpuCount());
  EXPECT_EQ(physicalCpuCount(), cores);
  const int listed = coresInCpuinfo();
  if (listed > 0)
  {
    EXPECT_EQ(cores, listed);
  }
}

TEST(SystemInfo, LogicalCoresAreTheProcessorsOnline)
{
  EXPECT_EQ(logicalCpuCount(), static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN)));
}

TEST(SystemInfo, ProcessEnergyIsUnavailableWithAWarning)
{
  vantrel::logging::LogCapture capture;
  const auto energy = processEnergyConsumption();
  EXPECT_THAT(capture.capturedLogText(), MatchesRegex("[^\n]*: warning: power information unretrievable\n"));
  EXPECT_FALSE(energy.has_value());
}

TEST(SystemInfo, ThreadIdIsTheKernelsIdOfTheCallingThread)
{
  EXPECT_EQ(currentThreadId(), static_cast<uint64_t>(getpid()));
  uint64_t other = 0;
  std::string otherTask;
  std::thread thread(
      [&]
      {
        other = currentThreadId();
        otherTask = std::filesystem::read_symlink("/proc/thread-self").filename().string();
      });
  thread.join();
  EXPECT_NE(other, currentThreadId());
  EXPECT_EQ(std::to_string(other), otherTask);
}

TEST(SystemInfo, ThreadNameKeepsUpTo63BytesWhileTheKernelKeeps15)
{
  struct Case
  {
    const char* name;
    std::string given;
    std::string expected;
    std::string kernel;
  };
  const std::string hundred = std::string(50, 'a') + std::string(50, 'b');
  const Case cases[] = {
      {"short", "Audio Worker", "Audio Worker", "Audio Worker"},
      {"longer than the kernel keeps", "CPU Throttling Preventer", "CPU Throttling Preventer", "CPU Throttling "},
      {"100 bytes", hundred, hundred.substr(0, 63), hundred.substr(0, 15)},
      {"empty", "", "", ""},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::string name;
    std::string kernel;
    std::thread thread(
        [&]
        {
          setThreadName(c.given);
          name = threadName();
          kernel = kernelThreadName();
        });
    thread.join();
    EXPECT_EQ(name, c.expected);
    EXPECT_EQ(kernel, c.kernel);
  }
}

TEST(SystemInfo, ThreadNamedAnotherWayAnswersTheKernelsName)
{
  std::string name;
  std::thread thread(
      [&]
      {
        setThreadName("Resource Loader With A Long Name");
        pthread_setname_np(pthread_self(), "renamed");
        name = threadName();
      });
  thread.join();
  EXPECT_EQ(name, "renamed");
}
