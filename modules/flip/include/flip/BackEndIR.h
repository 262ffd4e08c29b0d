#pragma once

// Tree form of a document: one node per value, members of an object listed in
// declared order by name. Values read their state from a node with `impl_read`.

#include "flip/Ref.h"

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace flip
{

class BackEndIR
{
public:
  class Type
  {
  public:
    struct Value
    {
      bool bool_value = false;
      int64_t int_value = 0;
      double float_value = 0.0;
      // Enum name and enumerator name of an enum value.
      std::pair<std::string, std::string> enum_value;
      Ref ref_value;
      std::vector<uint8_t> blob_value;
      bool blob_is_string = false;
    };

    Ref ref;
    // "flip.Bool", "flip.Int", ... or a declared class name.
    std::string type_name;
    // Class type id of a container's child node, from which the element is made.
    uint32_t type_id = 0;
    Value value;
    // (member name, member node) in the order the node lists them.
    std::list<std::pair<std::string, Type>> members;
  };
};

} // namespace flip
