#pragma once

// What the session fuzz target runs on each input, shared with the test that
// replays the committed corpus: a document server fed by a peer's bytes. The
// first byte picks the way in: even, the rest arrives on a socket port as a
// client's stream (raw or WebSocket, greeting and pushes included); odd, the
// rest is a transaction that an admitted client pushes. Either way the
// server must stay consistent: nothing left half-applied, nothing thrown.

#include "../tests/ContainerModel.h"
#include "detail/PortTransportBase.h"
#include "detail/PortTransportSocketTcp.h"
#include "flip/DocumentServer.h"
#include "flip/Enum.h"
#include "flip/Message.h"
#include "flip/ObjectRef.h"
#include "flip/Transaction.h"
#include "flip/Vector.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace flip_fuzz
{

// A client as the server sees it, without a connection: it keeps nothing.
class SilentPort : public flip::PortTransportBase
{
private:
  void send(const std::vector<uint8_t>&) override {}
};

inline bool drive_socket_port(flip::DocumentServer& server, const uint8_t* data, size_t size)
{
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
    return false;
  const int client = ends[1];
  ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL, 0) | O_NONBLOCK);
  ::fcntl(client, F_SETFL, ::fcntl(client, F_GETFL, 0) | O_NONBLOCK);
  auto port = std::make_unique<flip::PortTransportSocketTcp>(ends[0]);
  server.port_factory_add(*port);

  uint8_t answer[4096];
  size_t offset = 0;
  // Pieces of varying size, so that messages arrive split.
  for (size_t step = 0; offset < size && port->impl_is_alive() && step < 4096; ++step)
  {
    const size_t piece = std::min<size_t>(size - offset, 1 + (offset * 7 + step) % 997);
    const ssize_t written = ::send(client, data + offset, piece, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (written > 0)
      offset += static_cast<size_t>(written);
    port->process();
    while (::recv(client, answer, sizeof(answer), MSG_DONTWAIT) > 0)
    {
    }
  }
  ::shutdown(client, SHUT_WR);
  for (int step = 0; step < 8 && port->impl_is_alive(); ++step)
  {
    port->process();
    while (::recv(client, answer, sizeof(answer), MSG_DONTWAIT) > 0)
    {
    }
  }
  server.port_factory_remove(*port);
  ::close(client);
  return !server.has_uncommitted_changes() && server.ports().empty();
}

inline bool push_decoded(flip::DocumentServer& server, const uint8_t* data, size_t size)
{
  std::unique_ptr<flip::Transaction> tx;
  try
  {
    tx = std::make_unique<flip::Transaction>(std::vector<uint8_t>(data, data + size));
  }
  catch (const std::exception&)
  {
    return true;
  }
  SilentPort pusher;
  SilentPort other;
  server.port_factory_add(pusher);
  server.port_factory_add(other);
  pusher.greet(server.data_model().version(), tx->user(), 1, "");
  other.greet(server.data_model().version(), tx->user() + 1, 2, "");
  if (!pusher.impl_is_active() || !other.impl_is_active())
    return false;
  // Twice: the second is stale and ignored.
  server.port_push(pusher, *tx);
  server.port_push(pusher, *tx);
  // Under another user's id it is denied.
  server.port_push(other, *tx);
  server.port_factory_remove(other);
  server.port_factory_remove(pusher);
  return !server.has_uncommitted_changes();
}

inline bool drive_session(const uint8_t* data, size_t size)
{
  if (size == 0)
    return true;
  flip::DocumentServer server(flip_test::shelfModel(), flip::DocumentBase::_validator_void, 9);
  try
  {
    return data[0] % 2 == 0 ? drive_socket_port(server, data + 1, size - 1) : push_decoded(server, data + 1, size - 1);
  }
  catch (const std::exception&)
  {
    // Nothing a peer sends may throw out of the server.
    return false;
  }
}

} // namespace flip_fuzz
