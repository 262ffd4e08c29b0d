#include "vantrel/filesystem/Vfs.h"

#include "FsLog.h"
#include "vantrel/debugging/Assert.h"
#include "vantrel/logging/Log.h"

#include <chrono>
#include <sstream>
#include <unordered_map>

namespace vantrel::filesystem
{

namespace
{

using Registry = std::unordered_map<path, std::unique_ptr<IFilesystem>>;

Registry& registry()
{
  static Registry sRegistry;
  return sRegistry;
}

logging::LogTime logTime()
{
  return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

} // namespace

bool isVfsRootName(const path& p)
{
  const std::string& text = p.string();
  return text.size() >= 3 && text.compare(0, 3, "//<") == 0;
}

IFilesystem* findVfs(const path& rootName)
{
  auto& map = registry();
  auto it = map.find(rootName);
  return it == map.end() ? nullptr : it->second.get();
}

path deroot(const path& p)
{
  return p.root_directory() / p.relative_path();
}

void registerVfs(std::string name, std::unique_ptr<IFilesystem> filesystem)
{
  VANTREL_ASSERT(name.find("//<") == 0);
  path nativeKey(std::move(name));
  auto& map = registry();
  VANTREL_ASSERT(map.find(nativeKey) == map.end());
  map.emplace(std::move(nativeKey), std::move(filesystem));
}

void unregisterVfs(std::string name)
{
  const auto numberOfErased = registry().erase(path(std::move(name)));
  VANTREL_ASSERT(numberOfErased == 1);
}

std::error_code unhandledVfsError()
{
  return std::make_error_code(std::errc::no_such_device);
}

namespace detail
{

void logError(std::string_view text)
{
  logging::getLogger(logging::LogLevel::error, logTime()) << text;
}

void logWarning(std::string_view text)
{
  logging::getLogger(logging::LogLevel::warn, logTime()) << text;
}

std::string quoted(const path& p)
{
  std::ostringstream stream;
  stream << p;
  return stream.str();
}

} // namespace detail

} // namespace vantrel::filesystem
