#include "flip/BasicType.h"

#include "detail/BuiltIns.h"
#include "flip/Blob.h"
#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/ContainerType.h"
#include "flip/Enum.h"
#include "flip/Float.h"
#include "flip/Int.h"
#include "flip/Message.h"
#include "flip/ObjectRef.h"

namespace flip
{

void BasicType::impl_change_parent(Type* parent)
{
  Type* old_parent = impl_parent_ptr();
  if (old_parent != nullptr)
    old_parent->impl_incr_modification_cnt(-impl_get_total_modification_cnt());
  impl_incr_modification_cnt_no_propagation(1);
  impl_set_parent(parent);
  if (parent != nullptr)
    parent->impl_incr_modification_cnt(impl_get_total_modification_cnt());
}

namespace
{
// Declaration happens before documents are used, on one thread.
bool sBuiltInsDeclared = false;

template <class T>
void declare_built_in(const char* name)
{
  Class<T>::declare().name(name);
}
} // namespace

void BasicType::declare()
{
  if (sBuiltInsDeclared)
    return;
  sBuiltInsDeclared = true;
  declare_built_in<Bool>("flip.Bool");
  declare_built_in<Int>("flip.Int");
  declare_built_in<Float>("flip.Float");
  declare_built_in<EnumBase>("flip.Enum");
  declare_built_in<ObjectRefBase>("flip.ObjectRef");
  declare_built_in<Blob>("flip.Blob");
  declare_built_in<CollectionBase>("flip.Collection");
  declare_built_in<ArrayBase>("flip.Array");
  declare_built_in<MapBase>("flip.Map");
  declare_built_in<MessageBase>("flip.Message");
}

namespace detail
{
const std::array<const ClassBase*, 10>& built_in_classes()
{
  static const std::array<const ClassBase*, 10> classes{
      &Class<Bool>::use(),          &Class<Int>::use(),         &Class<Float>::use(),          &Class<EnumBase>::use(),
      &Class<ObjectRefBase>::use(), &Class<Blob>::use(),        &Class<CollectionBase>::use(), &Class<ArrayBase>::use(),
      &Class<MapBase>::use(),       &Class<MessageBase>::use(),
  };
  return classes;
}
} // namespace detail

} // namespace flip
