#pragma once

// Sets (or unsets) an environment variable for the object's lifetime and puts
// back what was there before, unset included.

#include <optional>
#include <string>

namespace vantrel::testing
{

class ScopedEnvironment
{
public:
  ScopedEnvironment(std::string name, const std::string& value);
  // Unsets the variable for the object's lifetime.
  explicit ScopedEnvironment(std::string name);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
  std::string mName;
  std::optional<std::string> mPrevious;
};

} // namespace vantrel::testing
