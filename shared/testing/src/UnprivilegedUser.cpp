#include "vantrel/testing/UnprivilegedUser.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <grp.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace vantrel::testing
{

namespace
{

constexpr int kBodyFailed = 1;
constexpr int kCouldNotDrop = 2;

void writeAll(int fd, const std::string& text)
{
  std::size_t written = 0;
  while (written < text.size())
  {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return;
    written += static_cast<std::size_t>(n);
  }
}

std::string readAll(int fd)
{
  std::string text;
  char buffer[4096];
  while (true)
  {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return text;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

std::string systemError(const char* call)
{
  return std::string(call) + " failed: " + std::strerror(errno);
}

// Never returns: the child ends with _exit, so nothing of the parent's state
// (test results, leak checks, atexit handlers) runs twice.
[[noreturn]] void runInChild(const passwd& user, const std::function<void()>& body, int report)
{
  if (::setgroups(0, nullptr) != 0 || ::setresgid(user.pw_gid, user.pw_gid, user.pw_gid) != 0
      || ::setresuid(user.pw_uid, user.pw_uid, user.pw_uid) != 0)
  {
    writeAll(report, systemError("dropping to user nobody"));
    ::_exit(kCouldNotDrop);
  }
  std::string failures;
  {
    ::testing::TestPartResultArray results;
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
    try
    {
      body();
    }
    catch (const std::exception& error)
    {
      failures += std::string("threw: ") + error.what() + "\n";
    }
    catch (...)
    {
      failures += "threw something that is no std::exception\n";
    }
    for (int i = 0; i < results.size(); ++i)
    {
      const ::testing::TestPartResult& result = results.GetTestPartResult(i);
      if (result.failed())
        failures += std::string(result.file_name() ? result.file_name() : "") + ":"
                    + std::to_string(result.line_number()) + ": " + result.message() + "\n";
    }
  }
  writeAll(report, failures);
  std::fflush(nullptr);
  ::_exit(failures.empty() ? 0 : kBodyFailed);
}

} // namespace

void runAsUnprivilegedUser(const std::function<void()>& body, const std::vector<std::filesystem::path>& handedOver)
{
  if (::geteuid() != 0)
  {
    body();
    return;
  }
  const passwd* found = ::getpwnam("nobody");
  ASSERT_NE(found, nullptr) << "no user nobody in the password database";
  const passwd user = *found;
  for (const auto& folder : handedOver)
    ASSERT_EQ(::chown(folder.c_str(), user.pw_uid, user.pw_gid), 0) << systemError("chown") << ": " << folder;

  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0) << systemError("pipe");
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0) << systemError("fork");
  if (child == 0)
  {
    ::close(pipeEnds[0]);
    runInChild(user, body, pipeEnds[1]);
  }
  ::close(pipeEnds[1]);
  const std::string message = readAll(pipeEnds[0]);
  ::close(pipeEnds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    ASSERT_EQ(errno, EINTR) << systemError("waitpid");

  if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
    return;
  if (WIFEXITED(status))
    ADD_FAILURE() << "as user nobody, the test ended with exit code " << WEXITSTATUS(status) << ":\n" << message;
  else if (WIFSIGNALED(status))
    ADD_FAILURE() << "as user nobody, the test ended with signal " << WTERMSIG(status) << ":\n" << message;
  else
    ADD_FAILURE() << "as user nobody, the test ended with status " << status << ":\n" << message;
}

} // namespace vantrel::testing
