#include "vantrel/realtime/ThreadLocals.h"
#include "vantrel/testing/DeathTest.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <thread>

using namespace vantrel::realtime;

// Visible outside, so the block stays in the program's thread-local template.
thread_local char tLargeBlock[8192];

namespace
{
// Libraries with a thread-local block that is not yet allocated for the
// calling thread.
int unallocatedBlocks()
{
  int count = 0;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data)
      {
        if (info->dlpi_tls_modid != 0 && info->dlpi_tls_data == nullptr)
          ++*static_cast<int*>(data);
        return 0;
      },
      &count);
  return count;
}
} // namespace

TEST(ThreadLocals, PrimingAllocatesEveryBlockForTheCallingThread)
{
  ensureThreadLocalVariableMetadata();
  ensureThreadLocalVariableMetadata();
  std::size_t first = 0;
  std::size_t second = 0;
  int unallocatedAfter = -1;
  std::thread thread(
      [&]
      {
        first = primeThreadLocalVariables();
        unallocatedAfter = unallocatedBlocks();
        second = primeThreadLocalVariables();
        tLargeBlock[0] = 1;
      });
  thread.join();
  EXPECT_GE(first, sizeof(tLargeBlock));
  EXPECT_EQ(second, first);
  EXPECT_EQ(unallocatedAfter, 0);
}

// A library loaded after start-up gets its blocks only when a thread first
// touches them, unless the thread primes.
TEST(ThreadLocals, PrimingCoversALibraryLoadedLater)
{
  // Built beside this program, which does not link it: its thread-local block is new here.
  void* library = dlopen(VANTREL_LATE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  ensureThreadLocalVariableMetadata();
  int unallocatedBefore = -1;
  int unallocatedAfter = -1;
  std::thread thread(
      [&]
      {
        unallocatedBefore = unallocatedBlocks();
        primeThreadLocalVariables();
        unallocatedAfter = unallocatedBlocks();
      });
  thread.join();
  dlclose(library);
  EXPECT_GT(unallocatedBefore, 0);
  EXPECT_EQ(unallocatedAfter, 0);
}

TEST(ThreadLocalsDeathTest, PrimingBeforeTheMetadataIsAvailableIsAFailedAssertion)
{
  // A fresh process, where nothing has made the metadata available yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  VANTREL_EXPECT_ASSERTION_DEATH(primeThreadLocalVariables(),
                                 "ASSERT 'sIsThreadLocalVariableMetadataAvailable.load\\(\\)': expression "
                                 "failed in file 'shared/realtime/src/ThreadLocals.cpp:[0-9]+'\n$");
}
