#pragma once

// Between the containers' keys and the keys that opcodes carry: the same bytes.

#include "flip/Opcode.h"
#include "flip/detail/KeyBlob.h"
#include "flip/detail/KeyFloat.h"
#include "flip/detail/KeyRandom.h"

namespace flip::detail
{

inline Opcode::KeyFloat to_opcode_key(const KeyFloat& key)
{
  return Opcode::KeyFloat(key.get());
}

inline Opcode::KeyRandom to_opcode_key(const KeyRandom& key)
{
  return Opcode::KeyRandom(key.get());
}

inline Opcode::KeyBlob to_opcode_key(const KeyBlob& key)
{
  return Opcode::KeyBlob(key.get());
}

inline KeyFloat to_key(const Opcode::KeyFloat& key)
{
  return KeyFloat(key.get());
}

inline KeyRandom to_key(const Opcode::KeyRandom& key)
{
  return KeyRandom(key.get());
}

inline KeyBlob to_key(const Opcode::KeyBlob& key)
{
  return KeyBlob(key.get());
}

} // namespace flip::detail
