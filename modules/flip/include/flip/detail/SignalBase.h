#pragma once

// Object-side receiver of one kind of signal.

#include <cstdint>
#include <vector>

namespace flip
{

class SignalBase
{
public:
  virtual ~SignalBase() = default;
  virtual void impl_receive(const std::vector<uint8_t>& data) = 0;
};

} // namespace flip
