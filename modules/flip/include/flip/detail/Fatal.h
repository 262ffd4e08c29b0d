#pragma once

// How the framework stops on a broken precondition of its own callers: the
// failed-assertion handler gets the expression "false" and the path of the
// reporting file without its extension, then the process aborts. Malformed data
// from outside never comes here; it throws std::runtime_error instead.

#include <stdexcept>

namespace flip::detail
{

[[noreturn]] void fatal(const char* file, int line);
// The same with the failed expression's text, for code built on the framework.
[[noreturn]] void fatal(const char* expression, const char* file, int line);

// Throws the exception of malformed data; `signature` names the refusing function.
[[noreturn]] inline void refuse(const char* signature)
{
  throw std::runtime_error(signature);
}

} // namespace flip::detail

#define FLIP_FATAL ::flip::detail::fatal(__FILE__, __LINE__)

#define FLIP_CHECK(condition)                                                                                          \
  do                                                                                                                   \
  {                                                                                                                    \
    if (!(condition)) [[unlikely]]                                                                                     \
      FLIP_FATAL;                                                                                                      \
  } while (false)
