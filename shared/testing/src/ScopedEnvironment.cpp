#include "vantrel/testing/ScopedEnvironment.h"

#include <cstdlib>

namespace vantrel::testing
{

namespace
{
std::optional<std::string> currentValue(const std::string& name)
{
  if (const char* value = std::getenv(name.c_str()))
    return std::string(value);
  return std::nullopt;
}
} // namespace

ScopedEnvironment::ScopedEnvironment(std::string name, const std::string& value)
    : mName(std::move(name)), mPrevious(currentValue(mName))
{
  ::setenv(mName.c_str(), value.c_str(), 1);
}

ScopedEnvironment::ScopedEnvironment(std::string name) : mName(std::move(name)), mPrevious(currentValue(mName))
{
  ::unsetenv(mName.c_str());
}

ScopedEnvironment::~ScopedEnvironment()
{
  if (mPrevious)
    ::setenv(mName.c_str(), mPrevious->c_str(), 1);
  else
    ::unsetenv(mName.c_str());
}

} // namespace vantrel::testing
