#pragma once

// Opcodes carry the containers' own keys; these keep the conversions that
// container code is written against, and the check of a key from outside.

#include "flip/Opcode.h"

namespace flip::detail
{

inline const Opcode::KeyFloat& to_opcode_key(const KeyFloat& key)
{
  return key;
}

inline const Opcode::KeyRandom& to_opcode_key(const KeyRandom& key)
{
  return key;
}

inline const Opcode::KeyBlob& to_opcode_key(const KeyBlob& key)
{
  return key;
}

inline const KeyFloat& to_key(const Opcode::KeyFloat& key)
{
  return key;
}

inline const KeyRandom& to_key(const Opcode::KeyRandom& key)
{
  return key;
}

inline const KeyBlob& to_key(const Opcode::KeyBlob& key)
{
  return key;
}

// Whether an element from outside may stand under `key`: an array key at or
// beyond an end of the array would leave no room for the next insert there.
inline bool admits_element_key(const KeyFloat& key)
{
  return key.is_element_key();
}

template <class Key>
bool admits_element_key(const Key&)
{
  return true;
}

} // namespace flip::detail
