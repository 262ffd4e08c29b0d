#pragma once

// How a path reaches the filesystem that serves it: a registered virtual root, or the disk.

#include "FsLog.h"
#include "vantrel/filesystem/FilesystemTypes.h"
#include "vantrel/filesystem/Vfs.h"

#include <functional>
#include <system_error>
#include <type_traits>
#include <utility>

namespace vantrel::filesystem::detail
{

enum class RouteKind
{
  disk,
  vfs,
  unhandled, // a virtual root with no filesystem registered; already logged
};

struct Route
{
  RouteKind kind = RouteKind::disk;
  IFilesystem* vfs = nullptr;
};

inline Route routeOf(const path& p)
{
  const path rootName = p.root_name();
  if (!isVfsRootName(rootName))
    return {};
  if (IFilesystem* vfs = findVfs(rootName))
    return {RouteKind::vfs, vfs};
  logError("unhandled virtual filesystem: " + quoted(rootName));
  return {RouteKind::unhandled, nullptr};
}

inline bool isVirtual(const path& p)
{
  return isVfsRootName(p.root_name());
}

// Serves an operation on one path. Without a fallback the operation returns nothing.
template <class OnVfs, class OnDisk, class... Fallback>
auto dispatch(const path& p, std::error_code& ec, OnVfs&& onVfs, OnDisk&& onDisk, Fallback&&... fallback)
{
  const Route route = routeOf(p);
  if (route.kind == RouteKind::disk)
    return onDisk();
  if (route.kind == RouteKind::vfs)
    return onVfs(*route.vfs, deroot(p));
  ec = unhandledVfsError();
  if constexpr (sizeof...(Fallback) != 0)
    return (std::forward<Fallback>(fallback), ...);
}

// Serves an operation on two paths, decided by the first. A second path under a virtual root never
// reaches the disk: that is a cross-device request.
template <class OnVfs, class OnDisk, class... Fallback>
auto dispatch2(const path& p1, const path& p2, std::error_code& ec, OnVfs&& onVfs, OnDisk&& onDisk,
               Fallback&&... fallback)
{
  const Route route = routeOf(p1);
  if (route.kind == RouteKind::vfs)
    return onVfs(*route.vfs, deroot(p1), deroot(p2));
  if (route.kind == RouteKind::disk && !isVirtual(p2))
    return onDisk();
  ec = route.kind == RouteKind::disk ? std::make_error_code(std::errc::cross_device_link) : unhandledVfsError();
  if constexpr (sizeof...(Fallback) != 0)
    return (std::forward<Fallback>(fallback), ...);
}

// The throwing form of an error-code operation.
template <class Operation, class... Paths>
auto orThrow(const char* message, Operation&& operation, const Paths&... paths)
{
  std::error_code ec;
  if constexpr (std::is_void_v<decltype(operation(ec))>)
  {
    operation(ec);
    if (ec)
      throw filesystem_error(message, paths..., ec);
  }
  else
  {
    auto result = operation(ec);
    if (ec)
      throw filesystem_error(message, paths..., ec);
    return result;
  }
}

// The status forms that throw answer a missing entry instead of failing.
inline file_status statusOrThrow(const char* message, const path& p,
                                 const std::function<file_status(std::error_code&)>& fn)
{
  std::error_code ec;
  file_status result = fn(ec);
  if (ec && result.type() != file_type::not_found)
    throw filesystem_error(message, p, ec);
  return result;
}

} // namespace vantrel::filesystem::detail
