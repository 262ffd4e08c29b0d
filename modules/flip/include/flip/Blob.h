#pragma once

// Byte values: a sequence of bytes, and a text kept as those bytes. Both have
// the class "flip.Blob". Only their identity as built-in classes exists so far.

#include "flip/BasicType.h"

namespace flip
{

class Blob : public BasicType
{
};

class String : public Blob
{
};

} // namespace flip
