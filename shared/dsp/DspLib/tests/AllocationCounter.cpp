#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local std::uint64_t tAllocations = 0;

void* countedAllocate(std::size_t size)
{
  ++tAllocations;
  if (void* p = std::malloc(size == 0 ? 1 : size))
    return p;
  throw std::bad_alloc();
}
} // namespace

std::uint64_t vantrel::testing::allocationsOnThisThread()
{
  return tAllocations;
}

void* operator new(std::size_t size)
{
  return countedAllocate(size);
}

void* operator new[](std::size_t size)
{
  return countedAllocate(size);
}

void operator delete(void* p) noexcept
{
  std::free(p);
}

void operator delete[](void* p) noexcept
{
  std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
  std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
  std::free(p);
}
