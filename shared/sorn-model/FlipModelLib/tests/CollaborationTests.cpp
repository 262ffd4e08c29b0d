// Sharing a document over loopback: hosting with the document's own
// loop-back carrier, joining with the host's token, edits both ways with
// acknowledgements and denials, stopping and replacing sessions, waits that
// end, and an event the document refuses dropping the connection until a
// fresh session brings it back in line.

#include "FlipModelLibTestHelpers.h"
#include "SessionToken.h"
#include "flip/CarrierTransportSocketTcp.h"
#include "flip/DocumentServer.h"
#include "flip/PortTransportServerTcp.h"
#include "vantrel/flip_model/Collaboration.h"
#include "vantrel/flip_model/FDocumentValidator.h"
#include "vantrel/flip_model/TransactionHub.h"
#include "vantrel/testing/PollUntil.h"
#include "vantrel/testing/ScopedEnvironment.h"
#include "vantrel/testing/TemporaryFolder.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{

using namespace vantrel::flip_model;
using flip_model_test::Studio;
using flip_model_test::studioModel;
using Transition = flip::CarrierBase::Transition;
namespace fs = std::filesystem;

using vantrel::testing::pollUntil;

// A document with its hub and its collaboration, as an app holds them.
struct Peer
{
  explicit Peer(uint64_t user) : document(studioModel(), user, 0x5065, static_cast<uint32_t>(user)), hub(document)
  {
  }

  Studio& root() { return document.root<Studio>(); }
  double tempo() { return root().mTempo; }
  void setTempo(double tempo)
  {
    root().mTempo = tempo;
    hub.commit("tempo");
  }

  flip::Document document;
  TransactionHub hub;
  Collaboration collaboration{document};
};

// Token files go to a private folder of the test.
class CollaborationTest : public ::testing::Test
{
protected:
  CollaborationTest() : runtime("collaboration"), environment("XDG_RUNTIME_DIR", runtime.path().string())
  {
    flip_model_test::rules() = {};
  }

  vantrel::testing::TemporaryFolder runtime;
  vantrel::testing::ScopedEnvironment environment;
};

// Steps every collaboration given.
template <class... Peers>
auto stepping(Peers&... peers)
{
  return [&] { (peers.collaboration.process(), ...); };
}

// Runs `step` on a thread of its own while `body` runs on this one, as the
// other process of a session would; nothing else touches what `step` uses
// meanwhile.
template <class Step, class Body>
void whileStepping(Step&& step, Body&& body)
{
  std::atomic<bool> done{false};
  std::thread other(
      [&]
      {
        while (!done)
        {
          step();
          std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
      });
  try
  {
    body();
  }
  catch (...)
  {
    done = true;
    other.join();
    throw;
  }
  done = true;
  other.join();
}

// Joins `guest` to the session `host` holds.
void join(Peer& guest, Peer& host)
{
  const uint16_t port = host.collaboration.connectedPort();
  whileStepping([&] { host.collaboration.process(); }, [&] { guest.collaboration.joinSession("127.0.0.1", port); });
}

TEST_F(CollaborationTest, HostingServesTheDocumentItsOwnSessionOnAFreePortBehindAPrivateToken)
{
  Peer host(2);
  host.setTempo(120);
  host.collaboration.startSession(0);
  const uint16_t port = host.collaboration.connectedPort();
  ASSERT_NE(port, 0);
  EXPECT_EQ(host.collaboration.port(), port);
  EXPECT_EQ(host.collaboration.connectionState(), Collaboration::kHosting);
  EXPECT_EQ(host.tempo(), 120);
  EXPECT_EQ(host.document.controller(), flip::Controller::none);
  ASSERT_NE(host.collaboration.carrier(), nullptr);
  EXPECT_TRUE(host.collaboration.carrier()->is_connected());

  const fs::path token = detail::sessionTokenPath(port);
  EXPECT_EQ(token.parent_path(), runtime.path());
  struct stat info
  {
  };
  ASSERT_EQ(::stat(token.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_TRUE(detail::isSessionToken(detail::readSessionToken(token)));

  // The host's own edits go through its server too.
  host.setTempo(121);
  ASSERT_TRUE(pollUntil(stepping(host), [&] { return host.document.pending_txs() == 0; }));

  host.collaboration.stop();
  EXPECT_EQ(host.collaboration.connectionState(), Collaboration::kNone);
  EXPECT_EQ(host.collaboration.connectedPort(), 0);
  EXPECT_EQ(host.collaboration.port(), 0);
  EXPECT_FALSE(fs::exists(token));
}

TEST_F(CollaborationTest, JoinedDocumentsShareEditsBothWays)
{
  Peer host(2);
  host.setTempo(100);
  host.collaboration.startSession(0);
  const uint16_t port = host.collaboration.connectedPort();
  Peer guest(3);
  join(guest, host);
  EXPECT_EQ(guest.collaboration.connectionState(), Collaboration::kJoined);
  EXPECT_EQ(guest.collaboration.connectedPort(), port);
  EXPECT_EQ(guest.tempo(), 100) << "the snapshot on joining";

  guest.setTempo(90);
  EXPECT_EQ(guest.document.pending_txs(), 1u);
  ASSERT_TRUE(pollUntil(stepping(host, guest), [&] { return guest.document.pending_txs() == 0 && host.tempo() == 90; }));

  host.setTempo(95);
  ASSERT_TRUE(pollUntil(stepping(host, guest), [&] { return guest.tempo() == 95; }));

  // A third document joins late.
  Peer late(4);
  whileStepping(stepping(host, guest), [&] { late.collaboration.joinSession("127.0.0.1", port); });
  EXPECT_EQ(late.tempo(), 95);

  guest.collaboration.stop();
  EXPECT_EQ(guest.collaboration.connectionState(), Collaboration::kNone);
  EXPECT_EQ(guest.collaboration.connectedPort(), 0);
}

TEST_F(CollaborationTest, AnEditTheServerRefusesIsDeniedAndTakenBack)
{
  Peer host(2);
  host.collaboration.startSession(0);
  Peer guest(3);
  join(guest, host);
  flip_model_test::rules().forbiddenValues = {13};

  guest.root().mMain.mValue = 13;
  guest.hub.commit("forbidden");
  ASSERT_TRUE(pollUntil(stepping(host, guest), [&] { return guest.document.pending_txs() == 0; }));
  EXPECT_EQ(guest.root().mMain.mValue, 0.0);
  EXPECT_EQ(host.root().mMain.mValue, 0.0);

  guest.root().mMain.mValue = 12;
  guest.hub.commit("allowed");
  ASSERT_TRUE(pollUntil(stepping(host, guest), [&] { return host.root().mMain.mValue == 12.0; }));
}

TEST_F(CollaborationTest, StoppingOrReplacingTheHostedSessionDisconnectsItsGuests)
{
  Peer host(2);
  host.collaboration.startSession(0);
  const uint16_t first = host.collaboration.connectedPort();
  Peer guest(3);
  join(guest, host);

  host.collaboration.startSession(0);
  const uint16_t second = host.collaboration.connectedPort();
  EXPECT_NE(second, first);
  EXPECT_FALSE(fs::exists(detail::sessionTokenPath(first)));
  ASSERT_TRUE(pollUntil(stepping(host, guest),
                       [&] { return guest.collaboration.connectionState() == Collaboration::kNone; }));

  // The same guest follows the host to its new port.
  join(guest, host);
  EXPECT_EQ(guest.collaboration.connectionState(), Collaboration::kJoined);
  host.collaboration.stop();
  ASSERT_TRUE(pollUntil(stepping(host, guest),
                       [&] { return guest.collaboration.connectionState() == Collaboration::kNone; }));
  EXPECT_EQ(guest.collaboration.port(), second) << "it keeps trying the session's port";
}

TEST_F(CollaborationTest, AHostedSessionRefusesAPortInUseAndPortZeroPicksAFreeOne)
{
  Peer host(2);
  host.collaboration.startSession(0);
  Peer other(3);
  EXPECT_THROW(other.collaboration.startSession(host.collaboration.connectedPort()), std::runtime_error);
  EXPECT_EQ(other.collaboration.connectionState(), Collaboration::kNone);
  EXPECT_EQ(other.collaboration.connectedPort(), 0);
}

TEST_F(CollaborationTest, WaitsForASessionEndWithAnErrorNamingWhatWasMissing)
{
  Peer guest(3);
  guest.collaboration.setWaitLimit(std::chrono::milliseconds(300));

  // A listener that accepts and never answers.
  const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof(addr);
  ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  ASSERT_EQ(::listen(silent, 4), 0);
  ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &size), 0);
  const uint16_t port = ntohs(addr.sin_port);

  struct Case
  {
    const char* name;
    std::string host;
    bool withToken;
    std::string message;
  };
  const Case cases[] = {
      {"no token file", "127.0.0.1", false, "no session token"},
      {"another host", "192.0.2.1", true, "only sessions on 127.0.0.1"},
      {"a server that never answers", "127.0.0.1", true, "no session from 127.0.0.1:" + std::to_string(port)},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    if (c.withToken)
      detail::writeSessionToken(detail::sessionTokenPath(port), detail::drawSessionToken());
    try
    {
      guest.collaboration.joinSession(c.host, port);
      ADD_FAILURE() << "joined";
    }
    catch (const std::runtime_error& error)
    {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  ::close(silent);
}

// A server of the test's own, to send what a real one would not.
struct TestServer
{
  explicit TestServer(const std::string& token) : server(studioModel(), validator, 77), listener(server, 0)
  {
    server.set_token(token);
  }

  void step() { listener.process(); }
  uint16_t port() const { return listener.bound_port(); }
  Studio& root() { return server.root<Studio>(); }

  FDocumentValidator validator;
  flip::DocumentServer server;
  flip::PortTransportServerTcp listener;
};

TEST_F(CollaborationTest, ARefusalByTheServerEndsTheWaitAtOnce)
{
  TestServer server(detail::drawSessionToken());
  detail::writeSessionToken(detail::sessionTokenPath(server.port()), detail::drawSessionToken());
  Peer guest(3);
  guest.collaboration.setWaitLimit(std::chrono::seconds(60));
  const auto start = std::chrono::steady_clock::now();
  std::string message;
  whileStepping([&] { server.step(); },
                [&]
               {
                 try
                 {
                   guest.collaboration.joinSession("127.0.0.1", server.port());
                 }
                 catch (const std::runtime_error& error)
                 {
                   message = error.what();
                 }
               });
  EXPECT_NE(message.find("refused"), std::string::npos) << message;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_EQ(guest.collaboration.connectionState(), Collaboration::kNone);
}

TEST_F(CollaborationTest, AnEventTheDocumentRefusesDropsTheConnectionUntilAFreshSessionRealignsIt)
{
  const std::string token = detail::drawSessionToken();
  TestServer server(token);
  detail::writeSessionToken(detail::sessionTokenPath(server.port()), token);
  std::vector<std::pair<Transition, int>> transitions; // outlives the carrier, which reports its end
  Peer guest(3);
  whileStepping([&] { server.step(); }, [&] { guest.collaboration.joinSession("127.0.0.1", server.port()); });
  guest.collaboration.carrier()->listen_state_transition([&](Transition transition, int code)
                                                          { transitions.emplace_back(transition, code); });

  // The server moves on without telling anyone, then forwards a transaction
  // that does not apply to what the guest holds.
  server.root().mTempo = 7;
  server.server.commit_no_tx();
  flip::Transaction foreign(9, 1, 1);
  foreign.push_float64_set(server.root().mTempo.ref(), flip::Opcode::in_undo, 50, 60);
  for (flip::PortBase* port : server.server.ports())
    port->receive_transaction(foreign);

  auto step = [&]
  {
    server.step();
    guest.collaboration.process();
  };
  const auto dropped = [&]
  {
    for (const auto& [transition, code] : transitions)
      if (transition == Transition::disconnected && code == flip::CarrierTransportSocketTcp::invalid_stream)
        return true;
    return false;
  };
  ASSERT_TRUE(pollUntil(step, dropped));
  EXPECT_EQ(guest.tempo(), 0) << "nothing of it was applied";
  EXPECT_EQ(guest.document.pending_txs(), 0u);

  ASSERT_TRUE(pollUntil(step, [&] { return guest.tempo() == 7; })) << "the next session realigns the guest";
  EXPECT_EQ(guest.collaboration.connectionState(), Collaboration::kJoined);
  guest.setTempo(8);
  ASSERT_TRUE(pollUntil(step, [&] { return server.root().mTempo == 8.0; }));
}

} // namespace
