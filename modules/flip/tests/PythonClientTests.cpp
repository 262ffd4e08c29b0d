// Real clients in another process, written with Debian's python3: a
// WebSocket client that greets, pushes a transaction from our encoder and
// closes, and peers that send what no client should, while a client of ours
// keeps working. Also the listener as the system lists it.

#include "SessionHelpers.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{

using namespace flip_test;
namespace fs = std::filesystem;

// The interpreter of the system's python3-websockets package, not one earlier in PATH.
constexpr const char* kPython = "/usr/bin/python3";

fs::path clientScript(const char* name)
{
  const char* source = std::getenv("VANTREL_SOURCE_DIR");
  const fs::path root = source != nullptr ? fs::path(source) : fs::current_path();
  const fs::path inRepository = root / "modules/flip/tests/clients" / name;
  return fs::exists(inRepository) ? inRepository : fs::current_path() / "tests/clients" / name;
}

std::string hex(const Bytes& bytes)
{
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const uint8_t byte : bytes)
  {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xf];
  }
  return text;
}

// A child process running a script; `step` runs while it does. Its exit code,
// or -1 when it did not exit normally in time.
template <class Step>
int runScript(const std::vector<std::string>& arguments, Step&& step)
{
  std::vector<char*> argv;
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, kPython, nullptr, nullptr, argv.data(), environ) != 0)
    return -1;
  int status = 0;
  const bool ended = pollUntil(step, [&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(30));
  if (!ended)
  {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PythonClients, AWebSocketClientGreetsWithTheTokenPushesAndIsAcknowledged)
{
  Server server(kToken);
  Client watcher(2, server.port());
  ASSERT_TRUE(pollUntil(
      [&]
      {
        server.step();
        watcher.step();
      },
      [&] { return watcher.carrier.is_connected() && server.server.ports().size() == 1; }));

  flip::Transaction tx(3, 0x77, 1);
  tx.push_int64_set(server.root().mValue.ref(), flip::Opcode::in_undo, 0, 21);
  Bytes id;
  flip::StreamBinOut stream(id);
  tx.id().write(stream);

  const int code = runScript({kPython, clientScript("websocket_client.py").string(), std::to_string(server.port()),
                              hex(greetMessage(3)), hex(txMessage(tx)), hex(id)},
                             [&]
                             {
                               server.step();
                               watcher.step();
                             });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(server.root().mValue, 21);
  ASSERT_TRUE(pollUntil(
      [&]
      {
        server.step();
        watcher.step();
      },
      [&] { return watcher.value() == 21 && server.listener.live_ports() == 1; }));
}

TEST(PythonClients, GarbageAndOversizeLengthsAreDroppedWhileAnotherClientKeepsWorking)
{
  flip::PortTransportServerTcp::Limits limits;
  limits.greeting_timeout = std::chrono::milliseconds(500);
  Server server(kToken, limits);
  Client good(2, server.port());
  int64_t value = 0;
  bool editing = true;
  auto step = [&]
  {
    server.step();
    good.step();
    // An edit in flight all along.
    if (editing && good.carrier.is_connected() && good.document.pending_txs() == 0)
      good.set(++value);
  };
  const int code = runScript({kPython, clientScript("abusive_client.py").string(), std::to_string(server.port())}, step);
  EXPECT_EQ(code, 0);
  editing = false;
  ASSERT_TRUE(pollUntil(step, [&] { return good.document.pending_txs() == 0 && server.root().mValue == value; }));
  EXPECT_GT(value, 1);
  EXPECT_EQ(server.listener.live_ports(), 1u);
}

TEST(PythonClients, TheSystemListsTheListenerOnTheLoopbackAddressOnly)
{
  Server server(kToken);
  const std::string port = ":" + std::to_string(server.port()) + " ";
  std::FILE* pipe = ::popen("ss -ltn", "r");
  ASSERT_NE(pipe, nullptr);
  std::string listing;
  char buffer[4096];
  while (const size_t count = std::fread(buffer, 1, sizeof(buffer), pipe))
    listing.append(buffer, count);
  ASSERT_EQ(::pclose(pipe), 0);
  std::vector<std::string> ours;
  size_t start = 0;
  while (start < listing.size())
  {
    const size_t end = std::min(listing.find('\n', start), listing.size());
    const std::string line = listing.substr(start, end - start);
    if (line.find(port) != std::string::npos)
      ours.push_back(line);
    start = end + 1;
  }
  ASSERT_EQ(ours.size(), 1u) << listing;
  EXPECT_NE(ours.front().find("127.0.0.1" + port), std::string::npos) << ours.front();
}

} // namespace
