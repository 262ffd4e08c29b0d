#pragma once

// A transient message, class "flip.Message". So far only what executing an
// opcode needs exists.

#include "flip/BasicType.h"
#include "flip/Opcode.h"

#include <cstdint>
#include <vector>

namespace flip
{

class MessageBase : public BasicType
{
public:
  // Records a payload pushed by an executing transaction, in its direction.
  virtual void impl_internal_push(Direction direction, const std::vector<uint8_t>& data) = 0;
};

} // namespace flip
