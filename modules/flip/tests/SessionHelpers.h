#pragma once

// What the tests of shared documents over real loopback sockets share: a
// hosted document server, client documents with their TCP carriers, a raw
// peer that speaks bytes as any other process could, and a loop that polls
// everything until a condition holds.

#include "TestModel.h"
#include "contrib/Dns.h"
#include "contrib/Socket.h"
#include "detail/Codec.h"
#include "detail/PacketStream.h"
#include "flip/CarrierTransportSocketTcp.h"
#include "flip/Document.h"
#include "flip/DocumentServer.h"
#include "flip/DocumentValidator.h"
#include "flip/PortTransportServerTcp.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "vantrel/testing/PollUntil.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace flip_test
{

using Bytes = std::vector<uint8_t>;
using Transition = flip::CarrierBase::Transition;
using Code = flip::CarrierTransportSocketTcp::Code;

constexpr uint64_t kServerSession = 0x5e55;
// A token as a host would draw it.
inline const std::string kToken = "0123456789abcdef0123456789abcdef";

using vantrel::testing::pollUntil;

// Polls `step` for a while, for things that must not happen.
template <class Step>
void runFor(Step&& step, std::chrono::milliseconds time)
{
  const auto end = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < end)
  {
    step();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// The server refuses a negative value.
class NoNegativeValue : public flip::DocumentValidator<Root>
{
public:
  void validate(Root& root) override
  {
    if (!root.removed() && root.mValue < 0)
      throw std::runtime_error("negative value");
  }
};

struct Server
{
  explicit Server(const std::string& token = {},
                  flip::PortTransportServerTcp::Limits limits = flip::PortTransportServerTcp::Limits())
      : server(rootModel(), validator, kServerSession), listener(server, 0, "127.0.0.1", limits)
  {
    server.set_token(token);
  }

  void step() { listener.process(); }
  uint16_t port() const { return listener.bound_port(); }
  Root& root() { return server.root<Root>(); }

  NoNegativeValue validator;
  flip::DocumentServer server;
  flip::PortTransportServerTcp listener;
};

struct Client
{
  Client(uint64_t user, uint16_t port, const std::string& token = kToken)
      : document(rootModel(), user, 0x436c, static_cast<uint32_t>(user)),
        carrier(document, user, token, "127.0.0.1", port)
  {
    carrier.listen_state_transition([this](Transition transition, int code)
                                    { transitions.emplace_back(transition, code); });
  }

  void step()
  {
    carrier.process();
    document.pull();
  }

  Root& root() { return document.root<Root>(); }
  int64_t value() { return root().mValue; }
  // Commits a new value and hands it to the carrier.
  void set(int64_t value)
  {
    root().mValue = value;
    document.commit();
    document.push();
  }
  bool disconnectedWith(int code) const
  {
    for (const auto& [transition, c] : transitions)
      if (transition == Transition::disconnected && c == code)
        return true;
    return false;
  }

  // Before the carrier, which reports its end when destroyed.
  std::vector<std::pair<Transition, int>> transitions;
  flip::Document document;
  flip::CarrierTransportSocketTcp carrier;
};

// The tag of a message payload.
inline flip::Codec::Msg tagOf(const Bytes& payload)
{
  flip::StreamBinIn stream(payload);
  return flip::Codec::decode_msg(stream);
}

inline Bytes greetMessage(uint64_t user, const std::string& metadata = kToken, uint64_t session = 7,
                          const std::string& version = rootModel().version())
{
  Bytes data;
  flip::StreamBinOut stream(data);
  flip::Codec::encode_greet(stream, version, user, session, metadata);
  return data;
}

inline Bytes txMessage(const flip::Transaction& tx)
{
  Bytes data;
  flip::StreamBinOut stream(data);
  flip::Codec::encode_tx(stream, tx);
  return data;
}

inline Bytes packet(const Bytes& payload)
{
  flip::PacketStreamSender sender;
  sender.push(payload);
  return sender.data();
}

// One end of a TCP connection driven by hand: what any process could send.
class RawPeer
{
public:
  // Connects to 127.0.0.1 at `port`.
  explicit RawPeer(uint16_t port) : mId(flip::Socket::create_tcp_connect(flip::Dns::get_host("127.0.0.1"), port))
  {
    bool done = false;
    bool failed = false;
    while (!done)
      flip::Socket::check_connect(done, failed, mId);
    EXPECT_FALSE(failed);
  }
  // Takes over an accepted connection.
  explicit RawPeer(flip::Socket::Id id) : mId(id) {}
  ~RawPeer() { flip::Socket::release(mId); }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  // Writes everything, waiting while the socket is full; false once it broke.
  bool send(const Bytes& bytes)
  {
    Bytes rest = bytes;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!rest.empty() && std::chrono::steady_clock::now() < deadline)
    {
      bool error = false;
      flip::Socket::send(rest, error, mId);
      if (error)
        return false;
    }
    return rest.empty();
  }
  bool sendPacket(const Bytes& payload) { return send(packet(payload)); }

  // Takes what arrived; notes a close.
  void poll()
  {
    if (mId == flip::Socket::invalid_id || !flip::Socket::poll_receive(mId))
      return;
    bool closed = false;
    bool error = false;
    const Bytes data = flip::Socket::receive(closed, error, mId);
    mReceived.insert(mReceived.end(), data.begin(), data.end());
    mClosed = mClosed || closed;
  }

  // The payload of the next complete packet, pings skipped.
  std::optional<Bytes> nextPacket()
  {
    for (;;)
    {
      if (mReceived.size() < 8)
        return std::nullopt;
      uint64_t length = 0;
      for (size_t i = 0; i < 8; ++i)
        length = (length << 8) | mReceived[i];
      if (mReceived.size() - 8 < length)
        return std::nullopt;
      Bytes payload(mReceived.begin() + 8, mReceived.begin() + 8 + static_cast<ptrdiff_t>(length));
      mReceived.erase(mReceived.begin(), mReceived.begin() + 8 + static_cast<ptrdiff_t>(length));
      if (length != 0)
        return payload;
    }
  }

  // Polls `step` and this peer until a packet of kind `msg` arrives.
  template <class Step>
  std::optional<Bytes> await(flip::Codec::Msg msg, Step&& step)
  {
    std::optional<Bytes> found;
    pollUntil(
        [&]
        {
          step();
          poll();
        },
        [&]
        {
          while (auto next = nextPacket())
            if (tagOf(*next) == msg)
            {
              found = std::move(next);
              return true;
            }
          return false;
        });
    return found;
  }

  // Greets as `user` with the token and polls `step` until the session came.
  template <class Step>
  bool greet(uint64_t user, Step&& step)
  {
    return sendPacket(greetMessage(user)) && await(flip::Codec::Msg::session, step).has_value();
  }

  // Polls `step` and this peer until the other end closed the connection.
  template <class Step>
  bool awaitClose(Step&& step)
  {
    return pollUntil(
        [&]
        {
          step();
          poll();
        },
        [&] { return mClosed; });
  }

  const Bytes& received() const { return mReceived; }
  bool closed() const { return mClosed; }
  flip::Socket::Id id() const { return mId; }

private:
  flip::Socket::Id mId;
  Bytes mReceived;
  bool mClosed = false;
};

// A listening socket that stands in for a server.
class RawListener
{
public:
  RawListener() : mId(flip::Socket::create_tcp_bind_listen(mAddr, "127.0.0.1", 0)) {}
  ~RawListener() { flip::Socket::release(mId); }
  RawListener(const RawListener&) = delete;
  RawListener& operator=(const RawListener&) = delete;

  uint16_t port() const { return ntohs(mAddr.sin_port); }
  // An accepted connection, if one is waiting.
  std::optional<flip::Socket::Id> accept()
  {
    if (!flip::Socket::poll_receive(mId))
      return std::nullopt;
    flip::Socket::Addr peer{};
    return flip::Socket::accept(mId, peer);
  }

private:
  flip::Socket::Addr mAddr{};
  flip::Socket::Id mId;
};

// A port on which nothing listens (now).
inline uint16_t closedPort()
{
  RawListener listener;
  return listener.port();
}

} // namespace flip_test
