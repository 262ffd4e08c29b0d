#pragma once

// The listening side of a document server on TCP: it accepts connections,
// makes one socket port per connection for the server (raw packet stream or
// WebSocket, told apart by the first bytes) and removes the ports whose
// connection ended. Polled from the server's thread; nothing blocks.
//
// Peers are other processes, so the ports are bounded: at most `max_ports`
// at once (further connections are closed at once), a connection that has
// not been admitted within `greeting_timeout` is dropped, and so is an
// admitted one that sent nothing, not even a ping, for `silence_timeout`.
// Time in which the owner did not poll does not count against a client.
// The listener binds 127.0.0.1 unless told otherwise.

#include "flip/detail/PortBase.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace flip
{

class PortTransportServerTcp
{
public:
  struct Limits
  {
    size_t max_ports = 64;
    std::chrono::milliseconds greeting_timeout{5000};
    // Three of the carriers' 2-second ping intervals.
    std::chrono::milliseconds silence_timeout{6000};
    // The longest packet an admitted client may send.
    uint64_t packet_cap = 0x40000000;
  };

  // Listens on `host` and `port` (0: a free port, see `bound_port`). A port in
  // use or an address that cannot be bound throws std::runtime_error.
  PortTransportServerTcp(PortFactoryListener& listener, uint16_t port, const std::string& host = "127.0.0.1");
  PortTransportServerTcp(PortFactoryListener& listener, uint16_t port, const std::string& host, Limits limits);
  // Removes every port from the listener, then closes the listening socket.
  ~PortTransportServerTcp();
  PortTransportServerTcp(const PortTransportServerTcp&) = delete;
  PortTransportServerTcp& operator=(const PortTransportServerTcp&) = delete;

  // Accepts one waiting connection, if there is one.
  void accept();
  // One polling step: accept, let every port send and receive, drop the ports
  // past their time and remove the dead ones.
  void process();

  uint16_t bound_port() const;
  // The address bound, as dotted text.
  std::string bound_host() const;
  // Ports whose connection is still open.
  size_t live_ports() const;

private:
  struct Impl;
  std::unique_ptr<Impl> mImpl;
};

} // namespace flip
