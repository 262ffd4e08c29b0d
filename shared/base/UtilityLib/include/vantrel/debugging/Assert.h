#pragma once

// Failed-assertion handling shared by the whole engine library.
//
// A broken invariant of our own code is reported once through
// detail::handleFailedAssertion, which hands the report to every registered
// failed-assertion function (or, when none is registered, writes one line to
// standard error), and the process then aborts. Register functions during
// start-up, before other threads can fail an assertion: the list has no lock.

#include <functional>
#include <string>

namespace vantrel::debugging
{

using FailedAssertionFunc = std::function<void(const char* expression, const char* file, int line)>;

// Appends `func` to the list of failed-assertion functions. `func` must hold a target.
void addFailedAssertionFunc(FailedAssertionFunc func);

// True once the calling thread has begun handling a failed assertion.
bool isFailedAssertionBeingHandled();

// The report text every failed-assertion function is expected to produce:
// "ASSERT '<expression>': expression failed in file '<file>:<line>'".
std::string formatFailedAssertion(const char* expression, const char* file, int line);

namespace detail
{
void handleFailedAssertion(const char* expression, const char* file, int line);
void resetIsFailedAssertionBeingHandled();

// Reports the failure and aborts the process.
[[noreturn]] void failAssertion(const char* expression, const char* file, int line);
// Same, for a requirement text composed at run time.
[[noreturn]] void failAssertion(const std::string& message, const char* file, int line);
} // namespace detail

} // namespace vantrel::debugging

// Checks an internal invariant; a failure is reported with the expression's
// source text, the source path inside the tree and the line, then aborts.
#define VANTREL_ASSERT(condition)                                                                  \
  do                                                                                               \
  {                                                                                                \
    if (!(condition)) [[unlikely]]                                                                 \
      ::vantrel::debugging::detail::failAssertion(#condition, __FILE__, __LINE__);                 \
  } while (false)

// Like VANTREL_ASSERT, reporting `message` (a run-time text) instead of the expression.
#define VANTREL_ASSERT_MSG(condition, message)                                                     \
  do                                                                                               \
  {                                                                                                \
    if (!(condition)) [[unlikely]]                                                                 \
      ::vantrel::debugging::detail::failAssertion((message), __FILE__, __LINE__);                  \
  } while (false)

// Marks code that must never be reached.
#define VANTREL_ASSERT_FALSE() ::vantrel::debugging::detail::failAssertion("false", __FILE__, __LINE__)
