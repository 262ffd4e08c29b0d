#pragma once

// Containers of objects: unordered ("flip.Collection"), ordered ("flip.Array")
// and keyed ("flip.Map"). Only their identities as built-in classes exist so far.

#include "flip/BasicType.h"

namespace flip
{

class ContainerType : public BasicType
{
};

class CollectionBase : public ContainerType
{
};

class ArrayBase : public ContainerType
{
};

class MapBase : public ContainerType
{
};

} // namespace flip
