#pragma once

// Declaration of document classes:
//
//   Class<Clip>::declare().name("sorn.Clip").inherit<Content>().member<Int, &Clip::mLength>("mLength");
//
// Each declared type has one description for the whole process. Declaration
// runs once, on one thread, before any document is made; descriptions are
// read-only afterwards.

#include "flip/BasicType.h"
#include "flip/EnumClass.h"
#include "flip/detail/ClassBase.h"
#include "flip/detail/ClassRegistry.h"
#include "flip/detail/Fatal.h"
#include "flip/detail/TypeRegistry.h"

#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace flip
{

// Tag of the constructor that a class description uses to make an instance,
// when the class declares one.
struct Default
{
};

class Object;
class EnumBase;
class Blob;
class String;
class ObjectRefBase;
class CollectionBase;
class ArrayBase;
class MapBase;
class MessageBase;
class Bool;
class Int;
class Float;

template <class T>
class Class;

// The class under which a member or element of type U is described.
template <class U>
const ClassBase& base();

namespace detail
{
template <class M>
struct member_pointer_traits;

template <class U, class C>
struct member_pointer_traits<U C::*>
{
  using member_type = U;
  using class_type = C;
};
} // namespace detail

template <class T>
class Class : public ClassBase
{
public:
  static Class& declare()
  {
    BasicType::declare();
    Class& cls = use();
    if (cls.mName != nullptr)
      FLIP_FATAL;
    ClassRegistry::use().register_(typeid(T), cls);
    return cls;
  }

  static Class& get()
  {
    static Class& instance = registry_create_type_def<Class>();
    return instance;
  }

  static Class& use() { return get(); }

  using ClassBase::name;

  Class& name(const char* name)
  {
    if (name == nullptr || !is_name_valid(name))
      FLIP_FATAL;
    mName = name;
    return *this;
  }

  template <class U>
  Class& inherit()
  {
    const Class<U>& base = Class<U>::use();
    if (mName == nullptr || !mMembers.empty() || base.name() == nullptr || mBase != nullptr)
      FLIP_FATAL;
    mBase = &base;
    for (const auto& member : base.members())
      mMembers.push_back(member);
    return *this;
  }

  // U is the member's value type, or V[N] for a fixed-size array member, whose
  // elements are named name[0] ... name[N-1].
  template <class U, auto Member>
  Class& member(const char* name)
  {
    using Element = std::remove_extent_t<U>;
    using Traits = detail::member_pointer_traits<decltype(Member)>;
    static_assert(std::is_same_v<typename Traits::member_type, U>, "member type differs from the declared type");
    if (mName == nullptr || name == nullptr || !is_name_valid(name) || !is_declared<Element>())
      FLIP_FATAL;
    const auto proc = &Representative::proc<Element, typename Traits::class_type, Member>;
    if constexpr (std::is_array_v<U>)
    {
      for (size_t i = 0; i < std::extent_v<U>; ++i)
        impl_add_member(
            {&flip::base<Element>(), std::string(name) + "[" + std::to_string(i) + "]", Representative(proc, i)});
    }
    else
    {
      impl_add_member({&flip::base<Element>(), name, Representative(proc, 0)});
    }
    return *this;
  }

  bool abstract() const override { return std::is_abstract_v<T>; }

  Type* impl_create(DocumentBase& document, Ref ref) const override
  {
    Type* value = impl_ctor();
    value->impl_bind(document, ref);
    return value;
  }

  void impl_release(Type* value, DocumentBase& document) const override
  {
    value->impl_unbind(document);
    value->impl_entity_reset();
    delete value;
  }

  Type* impl_ctor() const override
  {
    if constexpr (std::is_abstract_v<T>)
    {
      FLIP_FATAL;
    }
    else
    {
      T* value = construct();
      value->impl_set_class(*this);
      return value;
    }
  }

  Type* impl_copy_ctor(const Type& other) const override
  {
    constexpr bool kCopyable =
        std::is_same_v<
            T,
            Bool> || std::is_same_v<T, Int> || std::is_same_v<T, Float> || std::is_same_v<T, Blob> || std::is_same_v<T, String>;
    if constexpr (kCopyable && !std::is_abstract_v<T>)
    {
      T* value = new T(dynamic_cast<const T&>(other));
      value->impl_set_class(*this);
      return value;
    }
    else
    {
      (void)other;
      FLIP_FATAL;
    }
  }

private:
  template <class U>
  static bool is_declared()
  {
    if constexpr (requires { typename U::enum_type; })
    {
      if (EnumClass<typename U::enum_type>::use().name() == nullptr)
        return false;
    }
    return flip::base<U>().name() != nullptr;
  }

  static T* construct()
  {
    if constexpr (std::is_constructible_v<T, Default&>)
    {
      Default tag;
      return new T(tag);
    }
    else
    {
      return new T();
    }
  }
};

namespace detail
{
// The description of Base, reached through U so that only the branch of
// `base` taken makes it: the others name classes that may be incomplete here.
template <class Base, class U>
const ClassBase& base_class_of()
{
  return Class<Base>::use();
}
} // namespace detail

template <class U>
const ClassBase& base()
{
  if constexpr (std::is_base_of_v<Object, U>)
    return Class<U>::use();
  else if constexpr (std::is_base_of_v<EnumBase, U>)
    return detail::base_class_of<EnumBase, U>();
  else if constexpr (std::is_base_of_v<Blob, U>)
    return detail::base_class_of<Blob, U>();
  else if constexpr (std::is_base_of_v<ObjectRefBase, U>)
    return detail::base_class_of<ObjectRefBase, U>();
  else if constexpr (std::is_base_of_v<CollectionBase, U>)
    return detail::base_class_of<CollectionBase, U>();
  else if constexpr (std::is_base_of_v<ArrayBase, U>)
    return detail::base_class_of<ArrayBase, U>();
  else if constexpr (std::is_base_of_v<MapBase, U>)
    return detail::base_class_of<MapBase, U>();
  else if constexpr (std::is_base_of_v<MessageBase, U>)
    return detail::base_class_of<MessageBase, U>();
  else
    return Class<U>::use();
}

} // namespace flip
