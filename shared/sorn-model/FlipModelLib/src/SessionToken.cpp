#include "SessionToken.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vantrel::flip_model::detail
{

namespace
{
constexpr size_t kTokenBytes = 16;
constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kPrivateFileMode = 0600;

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path, int error = 0)
{
  std::string message = what + ": " + path.string();
  if (error != 0)
    message += " (" + std::string(std::strerror(error)) + ")";
  throw std::runtime_error(message);
}

std::vector<unsigned char> randomBytes(size_t count)
{
  std::vector<unsigned char> bytes(count);
  size_t filled = 0;
  while (filled < count)
  {
    const ssize_t got = ::getrandom(bytes.data() + filled, count - filled, 0);
    if (got < 0)
    {
      if (errno == EINTR)
        continue;
      throw std::runtime_error("the random source failed: " + std::string(std::strerror(errno)));
    }
    filled += static_cast<size_t>(got);
  }
  return bytes;
}

std::string toHex(const std::vector<unsigned char>& bytes)
{
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const unsigned char byte : bytes)
  {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xf];
  }
  return text;
}

// A folder of this user that nobody else may enter, seen without following a link.
bool isPrivateFolder(const std::filesystem::path& path)
{
  struct stat info
  {
  };
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
         && (info.st_mode & 077) == 0;
}

std::filesystem::path temporaryFolder()
{
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vantrel-collaboration-" + std::to_string(::geteuid()));
  if (::mkdir(folder.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST)
    fail("cannot make the session token folder", folder, errno);
  if (!isPrivateFolder(folder))
    fail("the session token folder is not a private folder of this user", folder);
  return folder;
}
} // namespace

std::string drawSessionToken()
{
  return toHex(randomBytes(kTokenBytes));
}

bool isSessionToken(const std::string& text)
{
  if (text.size() != 2 * kTokenBytes)
    return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
      return false;
  return true;
}

std::filesystem::path sessionTokenFolder()
{
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/' && isPrivateFolder(runtime))
    return runtime;
  return temporaryFolder();
}

std::filesystem::path sessionTokenPath(std::uint16_t port)
{
  return sessionTokenFolder() / ("vantrel-collaboration-" + std::to_string(port) + ".token");
}

void writeSessionToken(const std::filesystem::path& path, const std::string& token)
{
  const std::filesystem::path temporary = path.string() + "." + toHex(randomBytes(4)) + ".tmp";
  const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFileMode);
  if (file < 0)
    fail("cannot make the session token file", temporary, errno);
  size_t written = 0;
  int error = 0;
  if (::fchmod(file, kPrivateFileMode) != 0)
    error = errno;
  while (error == 0 && written < token.size())
  {
    const ssize_t count = ::write(file, token.data() + written, token.size() - written);
    if (count < 0 && errno != EINTR)
      error = errno;
    else if (count > 0)
      written += static_cast<size_t>(count);
  }
  if (error == 0 && ::fsync(file) != 0)
    error = errno;
  if (::close(file) != 0 && error == 0)
    error = errno;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
    error = errno;
  if (error != 0)
  {
    ::unlink(temporary.c_str());
    fail("cannot write the session token file", path, error);
  }
}

std::string readSessionToken(const std::filesystem::path& path)
{
  const int file = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (file < 0)
  {
    if (errno == ENOENT)
      fail("no session token for this port (is the session hosted by this user?)", path);
    fail("cannot open the session token file", path, errno);
  }
  struct stat info
  {
  };
  std::string text(2 * kTokenBytes + 1, '\0');
  ssize_t count = -1;
  std::string problem;
  if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode))
    problem = "the session token file is not a regular file";
  else if (info.st_uid != ::geteuid())
    problem = "the session token file belongs to another user";
  else if ((info.st_mode & 077) != 0)
    problem = "the session token file may be read or written by others";
  else
    count = ::read(file, text.data(), text.size());
  ::close(file);
  if (!problem.empty())
    fail(problem, path);
  text.resize(count > 0 ? static_cast<size_t>(count) : 0);
  if (!isSessionToken(text))
    fail("the session token file does not hold a token", path);
  return text;
}

void removeSessionToken(const std::filesystem::path& path) noexcept
{
  ::unlink(path.c_str());
}

} // namespace vantrel::flip_model::detail
