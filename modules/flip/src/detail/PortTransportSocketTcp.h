#pragma once

// The server's end of one accepted TCP connection, polled by its owner. The
// first four bytes decide how the client speaks: "GET" opens a WebSocket
// (subprotocol "binary", the packet stream inside binary frames), anything
// else is the raw packet stream.
//
// The bytes come from another process, so what a port holds is bounded:
// before the server admits the client only one greeting of at most
// `greeting_cap` bytes is taken, afterwards packets up to the configured cap;
// each step reads at most a bounded amount. Anything the port cannot take
// kills it (the socket is closed and every buffer emptied); the owner then
// removes it from the server.

#include "contrib/Socket.h"
#include "detail/PacketStream.h"
#include "detail/PortTransportBase.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace flip
{

class PortTransportSocketTcp : public PortTransportBase
{
public:
  using Clock = std::chrono::steady_clock;

  // The largest greeting an unadmitted client may send.
  static constexpr uint64_t greeting_cap = 64 * 1024;

  enum class Mode
  {
    undecided = 0,
    raw = 1,
    websocket_request = 2,
    websocket = 3,
  };

  // Takes over the accepted socket; admitted clients' packets may be as long
  // as `packet_cap`.
  PortTransportSocketTcp(Socket::Id id, uint64_t packet_cap = PacketStreamReceiver::max_size);
  ~PortTransportSocketTcp() override;

  // One polling step.
  void process();
  // Kills the port.
  void disconnect();

  bool impl_is_alive() const override { return mId != Socket::invalid_id; }
  void impl_close_after_send() override { mCloseAfterSend = true; }

  Mode mode() const { return mMode; }
  Socket::Id socket_id() const { return mId; }
  Clock::time_point created() const { return mCreated; }
  // When bytes last came from the client.
  Clock::time_point last_heard() const { return mLastHeard; }

private:
  void send(const std::vector<uint8_t>& data) override;
  void send_pending();
  void recv_pending();
  void process_websocket_handshake();
  void process_websocket_frames();

  Socket::Id mId;
  Mode mMode = Mode::undecided;
  uint64_t mPacketCap;
  std::vector<uint8_t> mSniff;
  PacketStreamSender mSender;
  PacketStreamReceiver mReceiver;
  std::vector<uint8_t> mWebSocketOut;
  std::vector<uint8_t> mWebSocketIn;
  bool mGreeted = false;
  bool mPeerClosed = false;
  bool mCloseAfterSend = false;
  Clock::time_point mCreated = Clock::now();
  Clock::time_point mLastHeard = mCreated;
};

} // namespace flip
