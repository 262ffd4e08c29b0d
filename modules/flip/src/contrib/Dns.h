#pragma once

// Host-name resolution for the collaboration transport: a name or dotted IPv4
// text becomes the list of IPv4 addresses the platform resolver gives for it.
// `get_host` is the one call of the transport that may wait on the network.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace flip
{

class Dns
{
public:
  using Address = std::array<uint8_t, 4>;

  struct Host
  {
    std::string name;
    // In the resolver's order, network byte order within each address.
    std::vector<Address> addresses;

    bool operator==(const Host& other) const = default;
  };

  // Throws std::runtime_error when the resolver has no IPv4 answer.
  static Host get_host(const std::string& name);
  // The index-th address, or none past the end.
  static std::optional<Address> get_addr(const Host& host, size_t index);
};

} // namespace flip
