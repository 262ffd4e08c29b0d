#pragma once

// A reference to another object of the document, class "flip.ObjectRef". Only
// its identity as a built-in class exists so far.

#include "flip/BasicType.h"

namespace flip
{

class ObjectRefBase : public BasicType
{
};

} // namespace flip
