// The TCP carrier against stand-in servers on real loopback sockets: the
// order of its transitions, the greeting and the pings on the wire, what it
// does with messages a server must not send, refusals, and the spacing of
// its reconnection attempts.

#include "SessionHelpers.h"

#include <gtest/gtest.h>

namespace
{

using namespace flip_test;
using Msg = flip::Codec::Msg;
using Clock = std::chrono::steady_clock;

// A client of a stand-in server, with the accepted end of its connection.
struct Accepted
{
  Accepted() : client(5, listener.port())
  {
    EXPECT_TRUE(pollUntil([&] { client.step(); },
                         [&]
                         {
                           if (!peer)
                             if (const auto id = listener.accept())
                               peer = std::make_unique<RawPeer>(*id);
                           return peer && client.carrier.is_connected();
                         }));
  }

  // Steps the client until the peer has a packet of kind `msg`.
  std::optional<Bytes> await(Msg msg)
  {
    return peer->await(msg, [&] { client.step(); });
  }

  RawListener listener;
  Client client;
  std::unique_ptr<RawPeer> peer;
};

TEST(CarrierTransport, ALateTransitionListenerSeesConnectingThenConnected)
{
  std::vector<std::pair<Transition, int>> seen; // outlives the carrier, which reports its end
  Accepted x;
  x.client.carrier.listen_state_transition([&](Transition transition, int code) { seen.emplace_back(transition, code); });
  const std::vector<std::pair<Transition, int>> expected{{Transition::connecting, 0}, {Transition::connected, 0}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(x.client.transitions, expected);
}

TEST(CarrierTransport, AServerThatIsNotListeningYieldsConnectingThenConnectFailedAgainAndAgain)
{
  Client client(5, closedPort());
  ASSERT_TRUE(pollUntil([&] { client.step(); }, [&] { return client.transitions.size() >= 4; }));
  for (size_t i = 0; i + 1 < 4; i += 2)
  {
    EXPECT_EQ(client.transitions[i], std::make_pair(Transition::connecting, 0));
    EXPECT_EQ(client.transitions[i + 1], std::make_pair(Transition::disconnected, int(Code::connect_failed)));
  }
  EXPECT_TRUE(client.carrier.is_idle());
}

TEST(CarrierTransport, AttemptsAfterFailuresAreSpacedByADoublingDelay)
{
  std::vector<Clock::time_point> attempts;
  Client client(5, closedPort());
  client.carrier.listen_state_transition(
      [&](Transition transition, int)
      {
        if (transition == Transition::connecting)
          attempts.push_back(Clock::now());
      });
  ASSERT_TRUE(pollUntil([&] { client.step(); }, [&] { return attempts.size() >= 4; }));
  EXPECT_GE(attempts[1] - attempts[0], std::chrono::milliseconds(100));
  EXPECT_GE(attempts[2] - attempts[1], std::chrono::milliseconds(200));
  EXPECT_GE(attempts[3] - attempts[2], std::chrono::milliseconds(400));
}

TEST(CarrierTransport, EveryConnectionStartsWithTheGreetingAndPingsFollowEveryTwoSeconds)
{
  Accepted x;
  std::optional<Bytes> greeting;
  ASSERT_TRUE(pollUntil(
      [&]
      {
        x.client.step();
        x.peer->poll();
      },
      [&] { return (greeting = x.peer->nextPacket()).has_value(); }));
  // Nothing came before the greeting.
  ASSERT_EQ(tagOf(*greeting), Msg::greet);
  flip::StreamBinIn stream(*greeting);
  flip::Codec::decode_msg(stream);
  const flip::Codec::Greet greet = flip::Codec::decode_greet(stream);
  EXPECT_EQ(greet, (flip::Codec::Greet{rootModel().version(), 5, 5, kToken}));

  // A ping is eight zero bytes; the first one after about two seconds.
  const auto connected = Clock::now();
  ASSERT_TRUE(pollUntil(
      [&]
      {
        x.client.step();
        x.peer->poll();
      },
      [&] { return x.peer->received().size() >= 8; }, std::chrono::seconds(5)));
  EXPECT_GE(Clock::now() - connected, std::chrono::milliseconds(1500));
  EXPECT_EQ(x.peer->received(), Bytes(8, 0));

  // The server closes; the carrier reconnects and greets first again.
  x.peer.reset();
  ASSERT_TRUE(pollUntil([&] { x.client.step(); }, [&] { return x.client.disconnectedWith(Code::orderly); }));
  std::unique_ptr<RawPeer> again;
  ASSERT_TRUE(pollUntil([&] { x.client.step(); },
                       [&]
                       {
                         if (const auto id = x.listener.accept())
                           again = std::make_unique<RawPeer>(*id);
                         return again != nullptr;
                       }));
  std::optional<Bytes> second;
  ASSERT_TRUE(pollUntil(
      [&]
      {
        x.client.step();
        again->poll();
      },
      [&] { return (second = again->nextPacket()).has_value(); }));
  EXPECT_EQ(*second, greetMessage(5, kToken, 5));
}

TEST(CarrierTransport, AGreetingReceivedFromTheServerDropsTheConnectionAsAnInvalidStream)
{
  Accepted x;
  ASSERT_TRUE(x.peer->sendPacket(greetMessage(9)));
  ASSERT_TRUE(pollUntil([&] { x.client.step(); }, [&] { return x.client.disconnectedWith(Code::invalid_stream); }));
  EXPECT_FALSE(x.client.carrier.is_refused());
}

TEST(CarrierTransport, AClientErrorEndsTheConnectionAndEveryFurtherAttempt)
{
  Accepted x;
  Bytes refusal;
  flip::StreamBinOut stream(refusal);
  flip::Codec::encode_client_error(stream, flip::ClientError(flip::ClientError::Type::other));
  ASSERT_TRUE(x.peer->sendPacket(refusal));
  x.peer.reset();
  ASSERT_TRUE(pollUntil([&] { x.client.step(); }, [&] { return x.client.carrier.is_refused(); }));
  EXPECT_TRUE(x.client.disconnectedWith(Code::orderly));
  const size_t seen = x.client.transitions.size();
  runFor([&] { x.client.step(); }, std::chrono::milliseconds(300));
  EXPECT_EQ(x.client.transitions.size(), seen) << "a refused carrier stays idle";
  EXPECT_FALSE(x.listener.accept());
}

TEST(CarrierTransport, ASessionArrivingInPiecesReportsItsProgress)
{
  Accepted x;
  std::vector<std::pair<size_t, size_t>> progress;
  x.client.carrier.listen_transfer_backend([&](size_t available, size_t total)
                                           { progress.emplace_back(available, total); });
  flip::Document source(rootModel(), 1, 1, 1);
  source.root<Root>().mValue = 42;
  source.commit();
  Bytes message;
  flip::StreamBinOut stream(message);
  flip::Codec::encode_session(stream, source.store());
  const Bytes bytes = packet(message);

  const size_t half = bytes.size() / 2;
  ASSERT_TRUE(x.peer->send(Bytes(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(half))));
  ASSERT_TRUE(pollUntil([&] { x.client.step(); }, [&] { return !progress.empty(); }));
  ASSERT_TRUE(x.peer->send(Bytes(bytes.begin() + static_cast<ptrdiff_t>(half), bytes.end())));
  ASSERT_TRUE(pollUntil([&] { x.client.step(); }, [&] { return x.client.value() == 42; }));

  ASSERT_GE(progress.size(), 2u);
  EXPECT_LT(progress.front().first, progress.front().second);
  EXPECT_EQ(progress.front().second, message.size());
  EXPECT_EQ(progress.back(), std::make_pair(message.size(), message.size()));
}

TEST(CarrierTransport, CommitsAndSignalsOfATransportCarrierSendNothing)
{
  Accepted x;
  ASSERT_TRUE(x.await(Msg::greet));
  x.client.root().mValue = 3;
  x.client.document.commit(); // reaches the carrier's commit; no push
  x.client.document.signal(flip::SignalData(0, x.client.root().ref(), 1, {}));
  runFor(
      [&]
      {
        x.client.step();
        x.peer->poll();
      },
      std::chrono::milliseconds(100));
  EXPECT_FALSE(x.peer->nextPacket());
}

} // namespace
