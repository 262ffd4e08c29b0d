#include "vantrel/filesystem/FileUtils.h"

#include "FsLog.h"
#include "vantrel/debugging/Assert.h"
#include "vantrel/filesystem/File.h"
#include "vantrel/filesystem/LexicalPathUtils.h"
#include "vantrel/filesystem/Operations.h"
#include "vantrel/filesystem/Platform.h"

#include <algorithm>
#include <ctime>
#include <random>
#include <vector>

namespace vantrel::filesystem
{

namespace
{

constexpr int kMaxTempDirAttempts = 100;

const std::string& alphabet()
{
  static const std::string sAlphabet = "abcdefghijklmnopqrstuvwxzy0123456789";
  return sAlphabet;
}

[[noreturn]] void throwFileError(const path& p, std::error_code ec)
{
  throw filesystem_error("Failed opening/closing file", p, ec);
}

// Reads in large blocks: first as much as the stream says it holds, then whatever follows.
void readAll(std::iostream& stream, std::string& contents)
{
  constexpr std::size_t kBlock = 1 << 16;
  std::size_t expected = 0;
  const std::istream::pos_type start = stream.tellg();
  if (start != std::istream::pos_type(-1) && stream.seekg(0, std::ios_base::end))
    expected = static_cast<std::size_t>(stream.tellg() - start);
  stream.clear();
  stream.seekg(start);
  std::size_t size = 0;
  do
  {
    contents.resize(size + std::max(expected > size ? expected - size : 0, kBlock));
    stream.read(contents.data() + size, static_cast<std::streamsize>(contents.size() - size));
    size += static_cast<std::size_t>(stream.gcount());
  } while (stream);
  contents.resize(size);
  stream.clear(stream.rdstate() & std::ios_base::badbit);
}

bool answersNo(bool yes, const std::error_code& ec)
{
  if (!ec)
    return !yes;
  return ec == std::errc::no_such_file_or_directory;
}

} // namespace

path folder_path(const path& p, std::error_code& ec)
{
  if (is_directory(p, ec))
    return p;
  return normalizedPath(p).parent_path();
}

std::string randomFileName(const std::string& prefix)
{
  std::random_device device("/dev/urandom");
  std::mt19937 generator(device());
  std::uniform_int_distribution<std::size_t> index(0, alphabet().size() - 1);

  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  const std::size_t stampSize = std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%S", &local);

  std::string name = prefix + "-" + std::to_string(currentProcessId()) + "-" + std::string(stamp, stampSize) + "-";
  for (int i = 0; i < 10; ++i)
    name += alphabet()[index(generator)];
  return name;
}

path createTempDir(const path& parent, const std::string& prefix, std::error_code& ec)
{
  for (int attempt = 0; attempt < kMaxTempDirAttempts; ++attempt)
  {
    const path candidate = parent / path(randomFileName(prefix));
    const bool created = create_directories(candidate, ec);
    if (ec)
      return {};
    if (created)
      return candidate;
  }
  ec = std::make_error_code(std::errc::file_exists);
  return {};
}

path createTempDir(const path& parent, const std::string& prefix)
{
  std::error_code ec;
  path result = createTempDir(parent, prefix, ec);
  if (ec)
    throw filesystem_error("Failed creating temporary directory", ec);
  return result;
}

path createTempDir(const std::string& prefix, std::error_code& ec)
{
  const path parent = tempDir(ec);
  if (ec)
    return {};
  return createTempDir(parent, prefix, ec);
}

path createTempDir(const std::string& prefix)
{
  std::error_code ec;
  path result = createTempDir(prefix, ec);
  if (ec)
    throw filesystem_error("Failed creating temporary directory", ec);
  return result;
}

void writeToFile(const path& p, std::string_view bytes)
{
  std::error_code ec;
  detail::withStream(File(p), kOpenOut | kOpenTrunc | kOpenBinary, ec,
                     [&](std::iostream& stream)
                     { stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size())); });
  if (ec)
    throwFileError(p, ec);
}

std::string readFileIntoString(const path& p)
{
  std::error_code ec;
  std::string contents;
  detail::withStream(File(p), kOpenIn, ec, [&](std::iostream& stream) { readAll(stream, contents); });
  if (ec)
    throwFileError(p, ec);
  return contents;
}

bool areFilesEqual(const path& a, const path& b, std::error_code& ec, std::size_t chunkSize)
{
  VANTREL_ASSERT(chunkSize >= 1);
  constexpr OpenMode kMode = kOpenIn | kOpenBinary | kOpenAte;
  File fileA(a);
  std::iostream& streamA = fileA.open(kMode, ec);
  if (ec)
    return false;
  File fileB(b);
  std::iostream& streamB = fileB.open(kMode, ec);
  if (ec)
    return false;
  const auto ioError = std::make_error_code(std::errc::io_error);
  if (!streamA || !streamB)
  {
    ec = ioError;
    return false;
  }
  // Positioned at the end explicitly too: a string stream's "ate" moves only its write position.
  streamA.seekg(0, std::ios_base::end);
  streamB.seekg(0, std::ios_base::end);
  if (streamA.tellg() != streamB.tellg())
  {
    ec.clear();
    return false;
  }
  streamA.seekg(0);
  streamB.seekg(0);
  std::vector<char> bufferA(chunkSize);
  std::vector<char> bufferB(chunkSize);
  ec.clear();
  while (true)
  {
    streamA.read(bufferA.data(), static_cast<std::streamsize>(chunkSize));
    streamB.read(bufferB.data(), static_cast<std::streamsize>(chunkSize));
    const auto n = static_cast<std::size_t>(streamA.gcount());
    if (!std::equal(bufferA.begin(), bufferA.begin() + static_cast<std::ptrdiff_t>(n), bufferB.begin()))
      return false;
    if (n == 0)
      break;
  }
  if ((streamA.bad() || (streamA.fail() && !streamA.eof())) || (streamB.bad() || (streamB.fail() && !streamB.eof())))
  {
    ec = ioError;
    return false;
  }
  return true;
}

bool exists_or_false(const path& p)
{
  std::error_code ec;
  return exists(p, ec) && !ec;
}

bool is_directory_or_false(const path& p)
{
  std::error_code ec;
  return is_directory(p, ec) && !ec;
}

bool is_regular_file_or_false(const path& p)
{
  std::error_code ec;
  return is_regular_file(p, ec) && !ec;
}

bool is_no_directory_or_false(const path& p)
{
  std::error_code ec;
  const bool yes = is_directory(p, ec);
  return answersNo(yes, ec);
}

bool is_no_regular_file_or_false(const path& p)
{
  std::error_code ec;
  const bool yes = is_regular_file(p, ec);
  return answersNo(yes, ec);
}

detail::TempDirHelper::TempDirHelper(filesystem::path p) : mPath(std::move(p))
{
  create_directories(mPath);
}

detail::TempDirHelper::~TempDirHelper()
{
  if (mPath.empty())
    return;
  std::error_code ec;
  if (exists(mPath, ec) && !ec && remove_all(mPath, ec) == 0)
    detail::logWarning("could not delete folder '" + quoted(mPath) + "'");
}

} // namespace vantrel::filesystem
