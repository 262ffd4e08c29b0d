#pragma once

#include <cstddef>

namespace vantrel::testing
{

// Allocations the calling thread has made through the global operator new
// (every form) since it started. The test program replaces operator new to
// count them.
std::size_t allocationsOnThisThread();

} // namespace vantrel::testing
