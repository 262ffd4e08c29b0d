#include "contrib/Socket.h"

#include "flip/detail/Fatal.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace flip
{

namespace
{
constexpr int kBacklog = 128;
constexpr size_t kReceiveChunk = 4096;

#if defined(MSG_NOSIGNAL)
constexpr int kSendFlags = MSG_NOSIGNAL;
#else
constexpr int kSendFlags = 0;
#endif

// Interrupted and would-block calls are retried on the next poll, never failures.
bool is_transient(int error)
{
  return error == EINTR || error == EAGAIN || error == EWOULDBLOCK;
}

void set_int_option(Socket::Id id, int level, int name, int value)
{
  FLIP_CHECK(::setsockopt(id, level, name, &value, sizeof(value)) == 0);
}

short poll_once(Socket::Id id, short events)
{
  pollfd entry{id, events, 0};
  if (::poll(&entry, 1, 0) <= 0)
    return 0;
  return entry.revents;
}

sockaddr* as_sockaddr(Socket::Addr& addr)
{
  return reinterpret_cast<sockaddr*>(&addr);
}
} // namespace

Socket::Id Socket::create_tcp()
{
  const Id id = ::socket(AF_INET, SOCK_STREAM, 0);
  if (id < 0)
    detail::refuse("static Socket::Id flip::Socket::create_tcp()");
  set_opt_nosigpipe(id);
  return id;
}

Socket::Id Socket::create_tcp_bind_listen(Addr& addr, const std::string& host, uint16_t port)
{
  constexpr const char* kSignature =
      "static Socket::Id flip::Socket::create_tcp_bind_listen(Addr &, const std::string &, uint16_t)";
  Addr bound{};
  bound.sin_family = AF_INET;
  bound.sin_port = htons(port);
  if (::inet_pton(AF_INET, host.c_str(), &bound.sin_addr) != 1)
    detail::refuse(kSignature);

  Id id = create_tcp();
  set_opt_reuseaddr(id);
  socklen_t size = sizeof(bound);
  if (::bind(id, as_sockaddr(bound), sizeof(bound)) != 0 || ::listen(id, kBacklog) != 0
      || ::getsockname(id, as_sockaddr(bound), &size) != 0)
  {
    release(id);
    detail::refuse(kSignature);
  }
  addr = bound;
  return id;
}

Socket::Id Socket::accept(Id id, Addr& addr)
{
  Addr peer{};
  socklen_t size = sizeof(peer);
  const Id accepted = ::accept(id, as_sockaddr(peer), &size);
  if (accepted < 0)
    detail::refuse("static Socket::Id flip::Socket::accept(Id, Addr &)");
  set_opt_nosigpipe(accepted);
  set_non_blocking(accepted);
  set_opt_nodelay(accepted);
  addr = peer;
  return accepted;
}

Socket::Id Socket::create_tcp_connect(Dns::Host host, uint16_t port)
{
  for (size_t index = 0; const auto address = Dns::get_addr(host, index); ++index)
  {
    // A socket whose connect failed is in no defined state: each address gets its own.
    Id id = create_tcp();
    set_non_blocking(id);
    set_opt_nodelay(id);
    Addr peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    std::memcpy(&peer.sin_addr.s_addr, address->data(), address->size());
    if (::connect(id, as_sockaddr(peer), sizeof(peer)) == 0 || errno == EINPROGRESS)
      return id;
    release(id);
  }
  detail::refuse("static Socket::Id flip::Socket::create_tcp_connect(Dns::Host, uint16_t)");
}

void Socket::check_connect(bool& done, bool& failed, Id id)
{
  const short events = poll_once(id, POLLOUT);
  done = (events & (POLLOUT | POLLERR | POLLHUP | POLLNVAL)) != 0;
  failed = done && ((events & POLLNVAL) != 0 || get_opt_error(id) != 0);
}

bool Socket::poll_receive(Id id)
{
  return (poll_once(id, POLLIN) & (POLLIN | POLLERR | POLLHUP)) != 0;
}

std::vector<uint8_t> Socket::receive(bool& closed, bool& error, Id id, size_t limit)
{
  closed = false;
  error = false;
  std::vector<uint8_t> data;
  for (;;)
  {
    if (data.size() >= limit)
      return data;
    const size_t size = data.size();
    data.resize(size + kReceiveChunk);
    const ssize_t count = ::recv(id, data.data() + size, kReceiveChunk, 0);
    data.resize(size + static_cast<size_t>(count > 0 ? count : 0));
    if (count > 0)
      continue;
    if (count == 0)
      closed = true;
    else if (!is_transient(errno))
      closed = error = true;
    return data;
  }
}

void Socket::send(std::vector<uint8_t>& data, bool& error, Id id)
{
  error = false;
  size_t written = 0;
  while (written < data.size())
  {
    const ssize_t count = ::send(id, data.data() + written, data.size() - written, kSendFlags);
    if (count <= 0)
    {
      error = count == 0 || !is_transient(errno);
      break;
    }
    written += static_cast<size_t>(count);
  }
  // Erased once: a large buffer taken in many small writes is not moved each time.
  data.erase(data.begin(), data.begin() + static_cast<ptrdiff_t>(written));
}

void Socket::release(Id& id)
{
  if (id == invalid_id)
    return;
  ::close(id);
  id = invalid_id;
}

void Socket::set_non_blocking(Id id)
{
  const int flags = ::fcntl(id, F_GETFL, 0);
  FLIP_CHECK(flags >= 0 && ::fcntl(id, F_SETFL, flags | O_NONBLOCK) == 0);
}

void Socket::set_opt_nodelay(Id id)
{
  set_int_option(id, IPPROTO_TCP, TCP_NODELAY, 1);
}

void Socket::set_opt_reuseaddr(Id id)
{
  set_int_option(id, SOL_SOCKET, SO_REUSEADDR, 1);
}

void Socket::set_opt_nosigpipe([[maybe_unused]] Id id)
{
#if defined(SO_NOSIGPIPE)
  set_int_option(id, SOL_SOCKET, SO_NOSIGPIPE, 1);
#endif
}

int Socket::get_opt_error(Id id)
{
  int value = 0;
  socklen_t size = sizeof(value);
  FLIP_CHECK(::getsockopt(id, SOL_SOCKET, SO_ERROR, &value, &size) == 0);
  return value;
}

} // namespace flip
