#include "flip/PortTransportServerTcp.h"

#include "contrib/Socket.h"
#include "detail/PortTransportSocketTcp.h"

#include <algorithm>
#include <arpa/inet.h>
#include <exception>
#include <list>

namespace flip
{

struct PortTransportServerTcp::Impl
{
  Impl(PortFactoryListener& listener_, Limits limits_) : listener(listener_), limits(limits_) {}

  void remove(std::list<std::unique_ptr<PortTransportSocketTcp>>::iterator it)
  {
    listener.port_factory_remove(**it);
    ports.erase(it);
  }

  PortFactoryListener& listener;
  Limits limits;
  Socket::Id id = Socket::invalid_id;
  Socket::Addr addr{};
  std::list<std::unique_ptr<PortTransportSocketTcp>> ports;
  PortTransportSocketTcp::Clock::time_point lastProcess;
  PortTransportSocketTcp::Clock::time_point resumed;
};

PortTransportServerTcp::PortTransportServerTcp(PortFactoryListener& listener, uint16_t port, const std::string& host)
    : PortTransportServerTcp(listener, port, host, Limits())
{
}

PortTransportServerTcp::PortTransportServerTcp(PortFactoryListener& listener, uint16_t port, const std::string& host,
                                               Limits limits)
    : mImpl(std::make_unique<Impl>(listener, limits))
{
  mImpl->id = Socket::create_tcp_bind_listen(mImpl->addr, host, port);
}

PortTransportServerTcp::~PortTransportServerTcp()
{
  while (!mImpl->ports.empty())
    mImpl->remove(mImpl->ports.begin());
  Socket::release(mImpl->id);
}

void PortTransportServerTcp::accept()
{
  if (!Socket::poll_receive(mImpl->id))
    return;
  Socket::Addr peer{};
  Socket::Id id = Socket::accept(mImpl->id, peer);
  if (live_ports() >= mImpl->limits.max_ports)
  {
    Socket::release(id);
    return;
  }
  mImpl->ports.push_back(std::make_unique<PortTransportSocketTcp>(id, mImpl->limits.packet_cap));
  mImpl->listener.port_factory_add(*mImpl->ports.back());
}

void PortTransportServerTcp::process()
{
  try
  {
    accept();
  }
  catch (const std::exception&)
  {
    // A connection that broke before it was taken; the next step goes on.
  }
  // Clients cannot be heard while nobody polls: after a pause of the owner,
  // their time counts from the first step again.
  const auto now = PortTransportSocketTcp::Clock::now();
  if (now - mImpl->lastProcess > mImpl->limits.silence_timeout / 2)
    mImpl->resumed = now;
  mImpl->lastProcess = now;
  for (auto& port : mImpl->ports)
  {
    port->process();
    if (!port->impl_is_alive())
      continue;
    const bool late = port->impl_is_active()
                          ? now - std::max(port->last_heard(), mImpl->resumed) > mImpl->limits.silence_timeout
                          : now - std::max(port->created(), mImpl->resumed) > mImpl->limits.greeting_timeout;
    if (late)
      port->disconnect();
  }
  for (auto it = mImpl->ports.begin(); it != mImpl->ports.end();)
  {
    const auto next = std::next(it);
    if (!(*it)->impl_is_alive())
      mImpl->remove(it);
    it = next;
  }
}

uint16_t PortTransportServerTcp::bound_port() const
{
  return ntohs(mImpl->addr.sin_port);
}

std::string PortTransportServerTcp::bound_host() const
{
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &mImpl->addr.sin_addr, text, sizeof(text));
  return text;
}

size_t PortTransportServerTcp::live_ports() const
{
  return static_cast<size_t>(std::count_if(mImpl->ports.begin(), mImpl->ports.end(),
                                           [](const auto& port) { return port->impl_is_alive(); }));
}

} // namespace flip
