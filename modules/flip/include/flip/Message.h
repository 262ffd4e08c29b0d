#pragma once

// A transient message, class "flip.Message". Only its identity as a built-in
// class exists so far.

#include "flip/BasicType.h"

namespace flip
{

class MessageBase : public BasicType
{
};

} // namespace flip
