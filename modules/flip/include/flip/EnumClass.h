#pragma once

// Declaration of document enums:
//
//   EnumClass<ClipType>::declare().name("sorn.ClipType")
//     .enumerator<ClipType::audio>("audio").enumerator<ClipType::midi>("MIDI");
//
// Enumerators must have the values 0, 1, 2 ... in declaration order (checked
// by the data model).

#include "flip/BasicType.h"
#include "flip/detail/EnumClassBase.h"
#include "flip/detail/Fatal.h"
#include "flip/detail/TypeRegistry.h"

namespace flip
{

template <class E>
class EnumClass : public EnumClassBase
{
public:
  static EnumClass& declare()
  {
    BasicType::declare();
    EnumClass& enum_class = use();
    if (enum_class.mName != nullptr)
      FLIP_FATAL;
    return enum_class;
  }

  static EnumClass& get()
  {
    static EnumClass& instance = registry_create_type_def<EnumClass>();
    return instance;
  }

  static EnumClass& use() { return get(); }

  using EnumClassBase::name;

  EnumClass& name(const char* name)
  {
    if (name == nullptr || !is_name_valid(name))
      FLIP_FATAL;
    mName = name;
    return *this;
  }

  template <E value>
  EnumClass& enumerator(const char* name)
  {
    if (mName == nullptr || name == nullptr || !is_name_valid(name))
      FLIP_FATAL;
    mEnumerators.push_back({name, static_cast<int64_t>(value)});
    return *this;
  }
};

} // namespace flip
