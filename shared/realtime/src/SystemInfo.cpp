#include "vantrel/system/SystemInfo.h"

#include "SystemLog.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <pthread.h>
#include <set>
#include <thread>
#include <unistd.h>

namespace vantrel::system
{
namespace
{
constexpr std::size_t kMaxNameSize = 63;
constexpr std::size_t kMaxKernelNameSize = 15;

// The name this thread gave itself, longer than the kernel keeps it.
thread_local char sThreadName[kMaxNameSize + 1] = {};

bool isCpuFolderName(const std::string& name)
{
  return name.size() > 3 && name.compare(0, 3, "cpu") == 0
         && std::all_of(name.begin() + 3, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Counts the distinct sibling lists of the processors in `cpuFolder`: every
// hardware thread of one core lists the same siblings.
int readPhysicalCpuCount(const std::filesystem::path& cpuFolder)
{
  std::error_code error;
  std::filesystem::directory_iterator it(cpuFolder, error);
  if (error)
    return -1;
  std::set<std::string> cores;
  for (; it != std::filesystem::directory_iterator(); it.increment(error))
  {
    if (!isCpuFolderName(it->path().filename().string()))
      continue;
    for (const char* file : {"topology/core_cpus_list", "topology/thread_siblings_list"})
    {
      std::ifstream in(it->path() / file);
      std::string siblings;
      if (std::getline(in, siblings))
      {
        cores.insert(siblings);
        break;
      }
    }
  }
  return error ? -1 : static_cast<int>(cores.size());
}
} // namespace

int physicalCpuCount()
{
  static const int count = readPhysicalCpuCount("/sys/devices/system/cpu");
  return count;
}

int logicalCpuCount()
{
  const unsigned count = std::thread::hardware_concurrency();
  return count == 0 ? -1 : static_cast<int>(count);
}

std::optional<uint64_t> processEnergyConsumption()
{
  vantrel::realtime::detail::logSystemMessage(vantrel::realtime::detail::SystemLogLevel::warn,
                                              "power information unretrievable");
  return std::nullopt;
}

uint64_t currentThreadId()
{
  return static_cast<uint64_t>(gettid());
}

std::string threadName()
{
  char kernelName[64] = {};
  if (pthread_getname_np(pthread_self(), kernelName, sizeof(kernelName)) != 0)
    return {};
  // Our record holds only while the kernel's name is still the one we gave.
  if (std::strncmp(sThreadName, kernelName, kMaxKernelNameSize) == 0 && sThreadName[0] != '\0')
    return sThreadName;
  return kernelName;
}

void setThreadName(const std::string& name)
{
  const std::size_t size = std::min(name.size(), kMaxNameSize);
  std::memcpy(sThreadName, name.data(), size);
  sThreadName[size] = '\0';
  char kernelName[kMaxKernelNameSize + 1] = {};
  std::memcpy(kernelName, sThreadName, std::min(size, kMaxKernelNameSize));
  pthread_setname_np(pthread_self(), kernelName);
}

} // namespace vantrel::system
