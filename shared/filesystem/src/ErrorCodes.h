#pragma once

// The error codes the filesystem's own code sets.

#include <cerrno>
#include <system_error>

namespace vantrel::filesystem::detail
{

inline std::error_code errc(std::errc e)
{
  return std::make_error_code(e);
}

// The error of the system call that just failed.
inline std::error_code lastSystemError()
{
  return {errno, std::system_category()};
}

} // namespace vantrel::filesystem::detail
