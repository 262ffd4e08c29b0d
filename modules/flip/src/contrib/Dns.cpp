#include "contrib/Dns.h"

#include "flip/detail/Fatal.h"

#include <cstring>
#include <memory>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace flip
{

Dns::Host Dns::get_host(const std::string& name)
{
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
    detail::refuse("static Dns::Host flip::Dns::get_host(const std::string &)");
  const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> answers(found, &::freeaddrinfo);

  Host host{name, {}};
  for (const addrinfo* answer = found; answer != nullptr; answer = answer->ai_next)
  {
    FLIP_CHECK(answer->ai_family == AF_INET && answer->ai_addrlen == sizeof(sockaddr_in));
    sockaddr_in ipv4;
    std::memcpy(&ipv4, answer->ai_addr, sizeof(ipv4));
    Address address;
    std::memcpy(address.data(), &ipv4.sin_addr.s_addr, address.size());
    host.addresses.push_back(address);
  }
  return host;
}

std::optional<Dns::Address> Dns::get_addr(const Host& host, size_t index)
{
  if (index >= host.addresses.size())
    return std::nullopt;
  return host.addresses[index];
}

} // namespace flip
