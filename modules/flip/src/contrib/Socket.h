#pragma once

// The thin socket layer under the collaboration transport: IPv4 TCP, polled
// from the caller's thread with zero-timeout readiness tests. Nothing here
// blocks except the listening socket's `accept`, which callers reach only
// after `poll_receive` found it readable; connects return while in progress.
//
// Every operation is static and maps onto one or two POSIX calls. Failures
// the caller can meet (no socket, a port in use, a refused accept, no address
// that connects) throw std::runtime_error naming the operation; a broken
// connection is reported through `receive`'s and `send`'s flags instead, so
// the caller can drop it and keep polling. A failing option call on a valid
// socket is a broken invariant of ours. Writes never raise the broken-pipe
// signal.

#include "contrib/Dns.h"

#include <cstddef>
#include <cstdint>
#include <netinet/in.h>
#include <string>
#include <vector>

namespace flip
{

class Socket
{
public:
  // The operating system's descriptor.
  using Id = int;
  static constexpr Id invalid_id = -1;

  // An IPv4 address with port.
  using sockaddr_storage = ::sockaddr_in;
  using Addr = sockaddr_storage;

  // A stream socket whose writes raise no broken-pipe signal.
  static Id create_tcp();
  // A listening socket on `host` (dotted IPv4 text) and `port` (0 picks a
  // free one), with address reuse and a backlog of 128. `addr` receives the
  // address actually bound. The socket stays blocking.
  static Id create_tcp_bind_listen(Addr& addr, const std::string& host, uint16_t port);
  // One connection, non-blocking and without Nagle's delay.
  static Id accept(Id id, Addr& addr);
  // A non-blocking connection to the first of the host's addresses that
  // connects at once or starts to; it may still be pending (`check_connect`).
  static Id create_tcp_connect(Dns::Host host, uint16_t port);

  // Zero timeout. `done` once the connection is writable or has failed;
  // `failed` then tells which.
  static void check_connect(bool& done, bool& failed, Id id);
  // Whether a read would not block now: data, an orderly close or an error.
  static bool poll_receive(Id id);
  // Everything readable now, up to about `limit` bytes (a peer that writes
  // without pause cannot keep the caller reading). `closed` when the peer
  // closed the connection or it broke; `error` too when it broke.
  static std::vector<uint8_t> receive(bool& closed, bool& error, Id id, size_t limit = SIZE_MAX);
  // Writes from the front of `data` and erases what was written; what the
  // socket cannot take now stays. `error` when the connection broke.
  static void send(std::vector<uint8_t>& data, bool& error, Id id);
  // Closes a valid socket and makes the id invalid.
  static void release(Id& id);

  static void set_non_blocking(Id id);
  static void set_opt_nodelay(Id id);
  static void set_opt_reuseaddr(Id id);
  // The platform's per-socket switch where it has one; writes pass
  // MSG_NOSIGNAL everywhere else.
  static void set_opt_nosigpipe(Id id);
  // The pending error of the socket, 0 for none; reading it clears it.
  static int get_opt_error(Id id);
};

} // namespace flip
