#include "flip/detail/Fatal.h"

#include "vantrel/debugging/Assert.h"

#include <cstdlib>
#include <string>

namespace flip::detail
{

void fatal(const char* file, int line)
{
  fatal("false", file, line);
}

void fatal(const char* expression, const char* file, int line)
{
  // Reports name the file without its extension, the way the framework's
  // sources are listed ("modules/flip/src/detail/Type").
  std::string path(file);
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
    path.erase(dot);
  vantrel::debugging::detail::handleFailedAssertion(expression, path.c_str(), line);
  std::abort();
}

} // namespace flip::detail
