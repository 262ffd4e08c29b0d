#pragma once

// Priming of thread-local storage. The first access to a thread-local variable
// of a dynamically loaded library may make the loader allocate that library's
// block for the thread; priming allocates every loaded library's block for the
// calling thread in advance, before it does real-time work.

#include <cstddef>

namespace vantrel::realtime
{

// Once per process, before any priming (later calls return at once).
void ensureThreadLocalVariableMetadata();

// Allocates the calling thread's thread-local block of every loaded library
// that has one; answers the sum of those blocks' sizes in bytes.
std::size_t primeThreadLocalVariables();

} // namespace vantrel::realtime
