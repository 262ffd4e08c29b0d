// A document server shared by clients over real loopback sockets: snapshots
// on admission, pushes acknowledged, denied or forwarded, and every way a
// peer may misbehave refused without stopping the server or the clients
// that behave.

#include "SessionHelpers.h"
#include "detail/CodecWebSocket.h"
#include "vantrel/logging/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

using namespace flip_test;
using Msg = flip::Codec::Msg;
using Limits = flip::PortTransportServerTcp::Limits;

// Steps the server and every client given.
template <class... Clients>
auto stepping(Server& server, Clients&... clients)
{
  return [&]
  {
    server.step();
    (clients.step(), ...);
  };
}

// Steps until `client` holds the server's session.
bool join(Server& server, Client& client)
{
  bool received = false;
  client.carrier.listen_transfer_backend([&](size_t available, size_t total) { received = available == total; });
  const bool ok = pollUntil(stepping(server, client), [&] { return received; });
  client.carrier.listen_transfer_backend(nullptr);
  client.step();
  return ok;
}

flip::TxId txOf(const Bytes& message, Msg msg)
{
  flip::StreamBinIn stream(message);
  EXPECT_EQ(flip::Codec::decode_msg(stream), msg);
  return msg == Msg::tx_ack ? flip::Codec::decode_tx_ack(stream) : flip::Codec::decode_tx_deny(stream);
}

TEST(DocumentServer, ClientsShareEditsBothWaysWithAcknowledgementsAndFanOut)
{
  Server server(kToken);
  server.root().mValue = 7;
  server.server.commit_no_tx();
  Client a(2, server.port());
  Client b(3, server.port());
  ASSERT_TRUE(join(server, a));
  ASSERT_TRUE(join(server, b));
  EXPECT_EQ(a.value(), 7) << "the snapshot on admission";
  EXPECT_EQ(b.value(), 7);

  a.set(11);
  ASSERT_TRUE(pollUntil(stepping(server, a, b), [&] { return a.document.pending_txs() == 0 && b.value() == 11; }));
  EXPECT_EQ(server.root().mValue, 11);

  b.set(12);
  ASSERT_TRUE(pollUntil(stepping(server, a, b), [&] { return b.document.pending_txs() == 0 && a.value() == 12; }));

  // A third client joins late and gets the state, then the next edit.
  Client c(4, server.port());
  ASSERT_TRUE(join(server, c));
  EXPECT_EQ(c.value(), 12);
  a.set(13);
  ASSERT_TRUE(pollUntil(stepping(server, a, b, c), [&] { return b.value() == 13 && c.value() == 13; }));
  EXPECT_EQ(server.server.ports().size(), 3u);
}

TEST(DocumentServer, ADeniedTransactionLeavesTheServerUnchangedAndIsTakenBackByItsClient)
{
  Server server(kToken);
  Client a(2, server.port());
  Client b(3, server.port());
  ASSERT_TRUE(join(server, a));
  ASSERT_TRUE(join(server, b));
  a.set(5);
  ASSERT_TRUE(pollUntil(stepping(server, a, b), [&] { return b.value() == 5; }));

  a.set(-1);
  ASSERT_TRUE(pollUntil(stepping(server, a, b), [&] { return a.document.pending_txs() == 0; }));
  EXPECT_EQ(a.value(), 5);
  EXPECT_EQ(server.root().mValue, 5);
  runFor(stepping(server, a, b), std::chrono::milliseconds(50));
  EXPECT_EQ(b.value(), 5) << "nothing was forwarded";
}

TEST(DocumentServer, AClientGetsItsAcknowledgementButNotItsOwnTransactionAndAnEmptyOneGoesToNobody)
{
  Server server(kToken);
  Client a(2, server.port());
  ASSERT_TRUE(join(server, a));
  RawPeer other(server.port());
  ASSERT_TRUE(other.greet(3, stepping(server, a)));

  RawPeer pusher(server.port());
  ASSERT_TRUE(pusher.greet(4, stepping(server, a)));
  ASSERT_TRUE(pusher.sendPacket(txMessage(flip::Transaction(4, 1, 1))));
  const std::optional<Bytes> ack = pusher.await(Msg::tx_ack, stepping(server, a));
  ASSERT_TRUE(ack);
  EXPECT_EQ(txOf(*ack, Msg::tx_ack), flip::TxId(4, 1, 1));

  runFor(
      [&]
      {
        server.step();
        other.poll();
        pusher.poll();
      },
      std::chrono::milliseconds(50));
  EXPECT_FALSE(other.nextPacket()) << "an empty transaction is forwarded to nobody";
  EXPECT_FALSE(pusher.nextPacket());

  flip::Transaction change(4, 1, 2);
  change.push_int64_set(server.root().mValue.ref(), flip::Opcode::in_undo, 0, 9);
  ASSERT_TRUE(pusher.sendPacket(txMessage(change)));
  ASSERT_TRUE(other.await(Msg::tx, stepping(server, a)));
  ASSERT_TRUE(pollUntil(stepping(server, a), [&] { return a.value() == 9; }));
  pusher.poll();
  while (const auto next = pusher.nextPacket())
    EXPECT_NE(tagOf(*next), Msg::tx) << "no echo of its own transaction";
}

TEST(DocumentServer, ASecondConnectionOfAUserIsDroppedAndTheFirstKeepsWorking)
{
  Server server(kToken);
  Client first(2, server.port());
  ASSERT_TRUE(join(server, first));
  Client second(2, server.port());
  ASSERT_TRUE(pollUntil(stepping(server, first, second), [&] { return second.disconnectedWith(Code::orderly); }));
  EXPECT_FALSE(second.carrier.is_refused()) << "it tries again later";

  first.set(4);
  ASSERT_TRUE(pollUntil(stepping(server, first, second), [&] { return first.document.pending_txs() == 0; }));
  EXPECT_EQ(server.root().mValue, 4);
  EXPECT_EQ(second.value(), 0);
}

TEST(DocumentServer, AUserWhoseConnectionDroppedIsAdmittedAgainAtOnce)
{
  Server server(kToken);
  auto client = std::make_unique<Client>(2, server.port());
  ASSERT_TRUE(join(server, *client));
  client->set(3);
  ASSERT_TRUE(pollUntil(stepping(server, *client), [&] { return client->document.pending_txs() == 0; }));

  // Gone without a step of the server in between, then back with the same user.
  client = std::make_unique<Client>(2, server.port());
  ASSERT_TRUE(join(server, *client));
  EXPECT_EQ(client->value(), 3);
  EXPECT_EQ(client->transitions.size(), 2u) << "admitted on its first attempt";

  // The same carrier, dropped and reconnected.
  client->carrier.disconnect(Code::orderly);
  ASSERT_TRUE(pollUntil(stepping(server, *client), [&] { return client->carrier.is_connected(); }));
  client->set(8);
  ASSERT_TRUE(pollUntil(stepping(server, *client), [&] { return client->document.pending_txs() == 0; }));
  EXPECT_EQ(server.root().mValue, 8);
}

TEST(DocumentServer, AMissingOrWrongTokenIsRefusedWithoutText)
{
  struct Case
  {
    const char* name;
    std::string token;
  };
  const Case cases[] = {
      {"no token", ""},
      {"a wrong token", "0123456789abcdef0123456789abcdee"},
      {"a longer token", kToken + "0"},
      {"the token in capitals", "0123456789ABCDEF0123456789ABCDEF"},
  };
  Server server(kToken);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Client client(2, server.port(), c.token);
    ASSERT_TRUE(pollUntil(stepping(server, client), [&] { return client.carrier.is_refused(); }));
    EXPECT_TRUE(client.disconnectedWith(Code::orderly));
    EXPECT_EQ(client.value(), 0) << "no session";
    ASSERT_TRUE(pollUntil(stepping(server), [&] { return server.listener.live_ports() == 0; }));
  }

  // On the wire: a client error of type 2, then the connection closes.
  RawPeer peer(server.port());
  ASSERT_TRUE(peer.sendPacket(greetMessage(2, "")));
  const std::optional<Bytes> refusal = peer.await(Msg::client_error, stepping(server));
  ASSERT_TRUE(refusal);
  flip::StreamBinIn stream(*refusal);
  flip::Codec::decode_msg(stream);
  EXPECT_EQ(flip::Codec::decode_client_error(stream), flip::ClientError(flip::ClientError::Type::other));
  ASSERT_TRUE(peer.awaitClose(stepping(server)));

  Client good(2, server.port());
  EXPECT_TRUE(join(server, good));
}

TEST(DocumentServer, TheTokenIsCheckedBeforeTheDataModel)
{
  Server server(kToken);
  RawPeer peer(server.port());
  ASSERT_TRUE(peer.sendPacket(greetMessage(2, "", 7, "another.version")));
  const std::optional<Bytes> refusal = peer.await(Msg::client_error, stepping(server));
  ASSERT_TRUE(refusal);
  flip::StreamBinIn stream(*refusal);
  flip::Codec::decode_msg(stream);
  EXPECT_EQ(flip::Codec::decode_client_error(stream).type, flip::ClientError::Type::other);

  RawPeer tokened(server.port());
  ASSERT_TRUE(tokened.sendPacket(greetMessage(2, kToken, 7, "another.version")));
  const std::optional<Bytes> incompatible = tokened.await(Msg::client_error, stepping(server));
  ASSERT_TRUE(incompatible);
  flip::StreamBinIn second(*incompatible);
  flip::Codec::decode_msg(second);
  EXPECT_EQ(flip::Codec::decode_client_error(second),
            flip::ClientError(flip::ClientError::Type::incompatible_data_model, rootModel().version()));
}

TEST(DocumentServer, PeersThatMisbehaveAreDroppedWhileOthersKeepWorking)
{
  struct Case
  {
    const char* name;
    std::function<Bytes()> bytes;
  };
  const Case cases[] = {
      {"a push before any greeting", [] { return packet(txMessage(flip::Transaction(2, 1, 1))); }},
      {"a signal before any greeting",
       []
       {
         Bytes data;
         flip::StreamBinOut stream(data);
         flip::Codec::encode_signal(stream, flip::SignalData(1, flip::Ref::root, 1, {}));
         return packet(data);
       }},
      {"a greeting above 64 KiB", [] { return packet(greetMessage(3, std::string(70000, 'x'))); }},
      {"a length above the protocol's ceiling", [] { return Bytes(8, 0xff); }},
      {"an unknown tag", [] { return packet({'n', 'o', 'p', 'e'}); }},
      {"a server's message", [] { return packet({'t', 'x', 'a', 'k'}); }},
      {"a WebSocket request without the subprotocol",
       []
       {
         const std::string request = "GET / HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                     "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
         return Bytes(request.begin(), request.end());
       }},
  };
  Server server(kToken);
  Client good(2, server.port());
  ASSERT_TRUE(join(server, good));
  int64_t value = 0;
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    RawPeer peer(server.port());
    peer.send(c.bytes());
    ASSERT_TRUE(peer.awaitClose(stepping(server, good)));
    good.set(++value);
    ASSERT_TRUE(pollUntil(stepping(server, good), [&] { return good.document.pending_txs() == 0; }));
    EXPECT_EQ(server.root().mValue, value);
    EXPECT_EQ(server.listener.live_ports(), 1u);
  }
}

TEST(DocumentServer, ATransactionUnderAnotherUsersIdIsDenied)
{
  Server server(kToken);
  Client victim(2, server.port());
  ASSERT_TRUE(join(server, victim));
  RawPeer forger(server.port());
  ASSERT_TRUE(forger.greet(3, stepping(server, victim)));

  flip::Transaction forged(2, victim.document.actor(), 1000);
  forged.push_int64_set(server.root().mValue.ref(), flip::Opcode::in_undo, 0, 66);
  ASSERT_TRUE(forger.sendPacket(txMessage(forged)));
  const std::optional<Bytes> deny = forger.await(Msg::tx_deny, stepping(server, victim));
  ASSERT_TRUE(deny);
  EXPECT_EQ(txOf(*deny, Msg::tx_deny), forged.id());
  EXPECT_EQ(server.root().mValue, 0);

  // The victim's own numbering still counts.
  victim.set(1);
  ASSERT_TRUE(pollUntil(stepping(server, victim), [&] { return victim.document.pending_txs() == 0; }));
  EXPECT_EQ(server.root().mValue, 1);
}

TEST(DocumentServer, PortsAreLimitedInNumberAndDroppedWhenSilent)
{
  Limits limits;
  limits.max_ports = 2;
  limits.greeting_timeout = std::chrono::milliseconds(300);
  limits.silence_timeout = std::chrono::milliseconds(300);
  Server server(kToken, limits);
  RawPeer admitted(server.port());
  ASSERT_TRUE(admitted.greet(3, stepping(server)));
  RawPeer silent(server.port());
  ASSERT_TRUE(pollUntil(stepping(server), [&] { return server.listener.live_ports() == 2; }));

  RawPeer third(server.port());
  ASSERT_TRUE(third.awaitClose(stepping(server)));
  EXPECT_FALSE(silent.closed());

  ASSERT_TRUE(pollUntil(
      [&]
      {
        server.step();
        silent.poll();
        admitted.poll();
      },
      [&] { return silent.closed() && admitted.closed(); }));
  EXPECT_EQ(server.listener.live_ports(), 0u);
}

TEST(DocumentServer, SilenceWhileTheServerWasNotPolledDoesNotCount)
{
  Limits limits;
  limits.silence_timeout = std::chrono::milliseconds(300);
  Server server(kToken, limits);
  RawPeer admitted(server.port());
  ASSERT_TRUE(admitted.greet(3, stepping(server)));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  server.step();
  EXPECT_EQ(server.listener.live_ports(), 1u) << "the server slept, not the client";
  ASSERT_TRUE(admitted.awaitClose(stepping(server)));
}

TEST(DocumentServer, RemovingAPortThatNeverGreetedTellsTheDisconnectedCallable)
{
  Server server(kToken);
  int connected = 0;
  int disconnected = 0;
  server.server.listen_connected([&](flip::PortBase&) { ++connected; });
  server.server.listen_disconnected([&](flip::PortBase&) { ++disconnected; });
  {
    RawPeer peer(server.port());
    ASSERT_TRUE(pollUntil(stepping(server), [&] { return server.server.ports().size() == 1; }));
  }
  ASSERT_TRUE(pollUntil(stepping(server), [&] { return server.server.ports().empty(); }));
  EXPECT_EQ(connected, 0);
  EXPECT_EQ(disconnected, 1);
}

TEST(DocumentServer, AConnectionThatSentThreeBytesStaysUndecided)
{
  Server server(kToken);
  RawPeer peer(server.port());
  ASSERT_TRUE(peer.send({'G', 'E', 'T'}));
  runFor(stepping(server), std::chrono::milliseconds(50));
  EXPECT_EQ(server.listener.live_ports(), 1u);
  EXPECT_FALSE(peer.closed());
}

TEST(DocumentServer, ASignalForAnObjectOfAnotherClassIsDroppedAndLogged)
{
  Server server(kToken);
  RawPeer peer(server.port());
  ASSERT_TRUE(peer.greet(3, stepping(server)));
  vantrel::logging::LogCapture capture;
  Bytes data;
  flip::StreamBinOut stream(data);
  flip::Codec::encode_signal(stream, flip::SignalData(0, flip::Ref::root, 1, {}));
  ASSERT_TRUE(peer.sendPacket(data));
  runFor(stepping(server), std::chrono::milliseconds(50));
  EXPECT_NE(capture.capturedLogText().find("signal dropped"), std::string::npos);
  EXPECT_EQ(server.listener.live_ports(), 1u);
}

TEST(DocumentServer, TheListenerBindsTheLoopbackAddressUnlessToldOtherwise)
{
  Server server(kToken);
  EXPECT_EQ(server.listener.bound_host(), "127.0.0.1");
  NoNegativeValue validator;
  flip::DocumentServer other(rootModel(), validator, 1);
  flip::PortTransportServerTcp everywhere(other, 0, "0.0.0.0");
  EXPECT_EQ(everywhere.bound_host(), "0.0.0.0");
  EXPECT_THROW(flip::PortTransportServerTcp(other, server.port()), std::runtime_error) << "a port in use";
}

} // namespace
