#pragma once

// The carrier of a document connected to a document server over TCP, polled
// from the document's thread: the owner calls `process` repeatedly and
// nothing blocks but host resolution. Every new connection greets first;
// while connected, a ping (an empty packet) goes out every 2 seconds.
//
// Connection failures never reach the owner as errors: they end in the
// disconnected transition with a code (below) and a later `process` tries
// again, 100 ms after the first failure, doubling up to 5 s, until a session
// arrives. A client error from the server ends the connection (code 0) and
// every further attempt, until `rebind`. Greetings and pushes made while the
// socket is closed are dropped.

#include "flip/detail/CarrierTransportBase.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace flip
{

class CarrierTransportSocketTcp : public CarrierTransportBase
{
public:
  // The codes of the disconnected transition.
  enum Code : int
  {
    orderly = 0,          // the peer closed, `rebind`, a refusal by the server, destruction
    resolve_failed = -1,  // host resolution failed
    connect_failed = -2,  // opening the connection failed, at once or later
    transfer_failed = -3, // a send or receive error
    invalid_stream = -4,  // an invalid packet stream or a packet that failed to decode
  };

  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::microseconds ping_interval{2'000'000};
  static constexpr std::chrono::milliseconds first_retry_delay{100};
  static constexpr std::chrono::milliseconds last_retry_delay{5000};

  CarrierTransportSocketTcp(CarrierListener& listener, uint64_t session, std::string metadata, std::string host,
                            uint16_t port);
  // Disconnects (code 0) when the socket is not closed.
  ~CarrierTransportSocketTcp() override;

  // One polling step: connect when due, then send, receive and decode.
  void process();
  // Closes the connection (code 0) and aims the next `process` at the new
  // host and port, at once; an earlier refusal no longer holds.
  void rebind(std::string host, uint16_t port);
  // Closes the connection with `code`.
  void disconnect(int code);

  const std::string& host() const { return mHost; }
  uint16_t port() const { return mPort; }
  // Whether the server refused this carrier (it then stays idle).
  bool is_refused() const { return mRefused; }

private:
  struct Wire;

  void send(const std::vector<uint8_t>& data) override;
  void received_session() override;
  void connect();
  void check_connect();
  void send_pending();
  void recv_pending();
  void close(int code);

  std::string mHost;
  uint16_t mPort;
  bool mRefused = false;
  std::unique_ptr<Wire> mWire;
  Clock::time_point mNextPing;
  Clock::time_point mNextAttempt;
  std::chrono::milliseconds mRetryDelay = first_retry_delay;
};

} // namespace flip
