#include "vantrel/debugging/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace vantrel::debugging
{
namespace
{
// Built on first use so registration from other libraries' static
// initialisers works whatever the initialisation order.
std::vector<FailedAssertionFunc>& failedAssertionFuncs()
{
  static std::vector<FailedAssertionFunc> funcs;
  return funcs;
}

thread_local bool sIsFailedAssertionBeingHandled = false;
} // namespace

void addFailedAssertionFunc(FailedAssertionFunc func)
{
  VANTREL_ASSERT(func != nullptr);
  failedAssertionFuncs().push_back(std::move(func));
}

bool isFailedAssertionBeingHandled()
{
  return sIsFailedAssertionBeingHandled;
}

std::string formatFailedAssertion(const char* expression, const char* file, int line)
{
  return std::string("ASSERT '") + expression + "': expression failed in file '" + file + ":" + std::to_string(line)
         + "'";
}

namespace detail
{
void handleFailedAssertion(const char* expression, const char* file, int line)
{
  sIsFailedAssertionBeingHandled = true;
  auto& funcs = failedAssertionFuncs();
  if (funcs.empty())
  {
    std::cerr << "ASSERT '" << expression << "': expression failed in file '" << file << ":" << line << "'"
              << std::endl;
    return;
  }
  for (const auto& func : funcs)
    func(expression, file, line);
}

void resetIsFailedAssertionBeingHandled()
{
  sIsFailedAssertionBeingHandled = false;
}

void failAssertion(const char* expression, const char* file, int line)
{
  handleFailedAssertion(expression, file, line);
  std::abort();
}

void failAssertion(const std::string& message, const char* file, int line)
{
  handleFailedAssertion(message.c_str(), file, line);
  std::abort();
}
} // namespace detail

} // namespace vantrel::debugging
