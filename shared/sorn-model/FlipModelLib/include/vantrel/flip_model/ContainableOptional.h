#pragma once

// A position of an array that holds a T or nothing: array elements must be
// objects, and an optional is a container, so each position wraps one.

#include "flip/Class.h"
#include "flip/Object.h"
#include "flip/Optional.h"

#include <optional>
#include <string>
#include <utility>

namespace vantrel::flip_model
{

template <class T>
class ContainableOptional : public flip::Object
{
public:
  ContainableOptional() = default;

  explicit ContainableOptional(T value) { mOptional = std::move(value); }

  explicit ContainableOptional(std::optional<T> value)
  {
    if (value.has_value())
      mOptional = std::move(*value);
  }

  // "ContainableOptional<" + the document name of T + ">"; T must be declared.
  static void declare()
  {
    static const std::string kName = std::string("ContainableOptional<") + flip::Class<T>::use().name() + ">";
    flip::Class<ContainableOptional>::declare()
        .name(kName.c_str())
        .template member<flip::Optional<T>, &ContainableOptional::mOptional>("mOptional");
  }

private:
  flip::Optional<T> mOptional;
};

} // namespace vantrel::flip_model
