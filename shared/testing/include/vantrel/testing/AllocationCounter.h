#pragma once

// Counts heap allocations made by the calling thread, so tests can show that
// real-time calls allocate nothing. A test program that uses this gets a global
// operator new/delete (every form) that counts per thread.

#include <cstdint>

namespace vantrel::testing
{

// Allocations the calling thread has made through operator new since it started.
std::uint64_t allocationsOnThisThread();

// Allocations made by the calling thread between construction and count().
class AllocationCounter
{
public:
  AllocationCounter() : mStart(allocationsOnThisThread()) {}
  std::uint64_t count() const { return allocationsOnThisThread() - mStart; }

private:
  std::uint64_t mStart;
};

} // namespace vantrel::testing
