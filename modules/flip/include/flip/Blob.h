#pragma once

// Byte values: a sequence of bytes, and a text kept as those bytes. Both have
// the class "flip.Blob". So far only what executing an opcode needs exists.

#include "flip/BasicType.h"

#include <cstdint>
#include <vector>

namespace flip
{

class Blob : public BasicType
{
public:
  virtual const std::vector<uint8_t>& value() const = 0;
  // Stores the bytes and records the change, as an executed opcode sets them.
  virtual void impl_internal_set(const std::vector<uint8_t>& value) = 0;
};

class String : public Blob
{
};

} // namespace flip
