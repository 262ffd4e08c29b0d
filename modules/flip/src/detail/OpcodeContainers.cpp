// Insert, erase and move opcodes of the containers. Every series tests the
// document completely before it changes anything.

#include "flip/ContainerType.h"
#include "flip/Object.h"
#include "flip/Opcode.h"
#include "flip/Transaction.h"
#include "flip/detail/ClassBase.h"
#include "flip/detail/ContainerKeys.h"
#include "flip/detail/DataModelBase.h"
#include "flip/detail/DocumentBase.h"
#include "flip/detail/Fatal.h"

#include <utility>

namespace flip
{

namespace
{
template <class Base>
struct KeyOf;

template <>
struct KeyOf<CollectionBase>
{
  static const Opcode::KeyRandom& of(const Opcode::Key& key) { return key.collection_key; }
};

template <>
struct KeyOf<ArrayBase>
{
  static const Opcode::KeyFloat& of(const Opcode::Key& key) { return key.array_key; }
};

// The present container of kind Base under `ref`, or null.
template <class Base>
Base* present_container(DocumentBase& document, const Ref& ref)
{
  auto* container = dynamic_cast<Base*>(document.impl_ref_allocator().get(ref));
  if (container == nullptr || !container->impl_is_added())
    return nullptr;
  return container;
}

// Whether elements of `cls` may stand in the container: sequences take any
// concrete subclass of their element class, maps that class only.
template <class Base>
bool admits(const Base& container, const ClassBase& cls)
{
  return !cls.abstract() && cls.inherit_from(container.impl_element_class());
}

bool admits(const MapBase& map, const ClassBase& cls)
{
  return &cls == &map.impl_element_class();
}
} // namespace

template <class Base>
Base* Opcode::element_container(DocumentBase& document, uint8_t flags, int& result)
{
  Base* container = present_container<Base>(document, mRef);
  if (container == nullptr)
  {
    result = fail(flags, VMErr::missing, true);
    return nullptr;
  }
  const DataModelBase& model = document.data_model();
  if (!model.has_class(mTypeId) || !admits(*container, model.get_class(mTypeId)))
  {
    result = fail(flags, VMErr::invalid, false);
    return nullptr;
  }
  return container;
}

int Opcode::reset_before_erase(DocumentBase& document, uint8_t flags, Direction direction, Transaction& tx,
                               Opcodes::iterator position)
{
  auto& element = document.object<Object>(mElemRef);
  if (element.impl_is_reset())
    return 0;
  if ((flags & ExecFlags::correct) == 0)
    return fail(flags, VMErr::conflict, false);
  element.impl_reset();
  Transaction reset;
  Type::TxPostProcessInfo info;
  element.impl_make(reset, Type::forced, info);
  if (direction == backward)
    reset.invert_inplace();
  tx.splice(position, reset);
  return 0;
}

template <class Base>
int Opcode::execute_sequence_insert(DocumentBase& document, uint8_t flags)
{
  int result = 0;
  Base* container = element_container<Base>(document, flags, result);
  if (container == nullptr)
    return result;
  const auto key = detail::to_key(KeyOf<Base>::of(mKey));
  if (!detail::admits_element_key(key))
    return fail(flags, VMErr::invalid, false);
  const KeyStateRef state = container->impl_get_key_state_ref(key);
  if (state.state == KeyState::added || state.state == KeyState::resident)
    return fail(flags, VMErr::conflict, true);
  if (state.state == KeyState::removed)
  {
    if (state.ref != mElemRef)
      return fail(flags, VMErr::invalid, false);
    container->impl_reinsert(key);
    return 0;
  }
  RefAllocator& allocator = document.impl_ref_allocator();
  if (!allocator.can_allocate(mElemRef))
    return fail(flags, VMErr::conflict, true);
  allocator.update_next_ref(mElemRef);
  container->impl_insert(key, mTypeId, mElemRef);
  return 0;
}

template <class Base>
int Opcode::execute_sequence_erase(DocumentBase& document, uint8_t flags, Direction direction, Transaction& tx,
                                   Opcodes::iterator position)
{
  int result = 0;
  Base* container = element_container<Base>(document, flags, result);
  if (container == nullptr)
    return result;
  const auto key = detail::to_key(KeyOf<Base>::of(mKey));
  const KeyStateRef state = container->impl_get_key_state_ref(key);
  if (state.state == KeyState::absent || state.state == KeyState::removed)
    return fail(flags, VMErr::conflict, true);
  if (state.ref != mElemRef)
    return fail(flags, VMErr::invalid, false);
  result = reset_before_erase(document, flags, direction, tx, position);
  if (result != 0)
    return result;
  container->impl_erase(key);
  return 0;
}

template <class Base>
int Opcode::execute_sequence_move(DocumentBase& document, Direction direction, uint8_t flags)
{
  const auto& opcode_key = KeyOf<Base>::of(mKey);
  const auto& opcode_src_key = KeyOf<Base>::of(mSrcKey);
  if (mRef == mSrcRef && opcode_key == opcode_src_key)
    return fail(flags, VMErr::conflict, true);
  Ref destination_ref = mRef;
  Ref source_ref = mSrcRef;
  auto destination_key = detail::to_key(opcode_key);
  auto source_key = detail::to_key(opcode_src_key);
  if (direction == backward)
  {
    std::swap(destination_ref, source_ref);
    std::swap(destination_key, source_key);
  }
  Base* destination = present_container<Base>(document, destination_ref);
  Base* source = present_container<Base>(document, source_ref);
  if (destination == nullptr || source == nullptr)
    return fail(flags, VMErr::missing, true);
  const KeyStateRef destination_state = destination->impl_get_key_state_ref(destination_key);
  if (destination_state.state == KeyState::added || destination_state.state == KeyState::resident)
    return fail(flags, VMErr::conflict, true);
  const KeyStateRef source_state = source->impl_get_key_state_ref(source_key);
  if (source_state.state == KeyState::absent || source_state.state == KeyState::removed)
    return fail(flags, VMErr::conflict, true);
  if (&destination->impl_element_class() != &source->impl_element_class()
      || !detail::admits_element_key(destination_key))
    return fail(flags, VMErr::invalid, false);
  if (destination_state.state == KeyState::removed)
  {
    // Only the moving element's own removed entry may take it back.
    if (destination_state.ref != source_state.ref)
      return fail(flags, VMErr::conflict, true);
    destination->impl_relocate(destination_key, *source, source_key);
  }
  else
  {
    destination->impl_move(destination_key, *source, source_key);
  }
  return 0;
}

int Opcode::execute_collection_insert(DocumentBase& document, uint8_t flags)
{
  return execute_sequence_insert<CollectionBase>(document, flags);
}

int Opcode::execute_collection_erase(DocumentBase& document, uint8_t flags, Direction direction, Transaction& tx,
                                     Opcodes::iterator position)
{
  return execute_sequence_erase<CollectionBase>(document, flags, direction, tx, position);
}

int Opcode::execute_collection_move(DocumentBase& document, Direction direction, uint8_t flags)
{
  return execute_sequence_move<CollectionBase>(document, direction, flags);
}

int Opcode::execute_array_insert(DocumentBase& document, uint8_t flags)
{
  return execute_sequence_insert<ArrayBase>(document, flags);
}

int Opcode::execute_array_erase(DocumentBase& document, uint8_t flags, Direction direction, Transaction& tx,
                                Opcodes::iterator position)
{
  return execute_sequence_erase<ArrayBase>(document, flags, direction, tx, position);
}

int Opcode::execute_array_move(DocumentBase& document, Direction direction, uint8_t flags)
{
  return execute_sequence_move<ArrayBase>(document, direction, flags);
}

int Opcode::execute_map_insert(DocumentBase& document, uint8_t flags)
{
  int result = 0;
  auto* map = element_container<MapBase>(document, flags, result);
  if (map == nullptr)
    return result;
  const flip::KeyBlob key = detail::to_key(mKey.map_key);
  const MapKeyStateRef state = map->impl_get_key_state_ref(key);
  if (state.primary.state == KeyState::added || state.primary.state == KeyState::resident
      || state.secondary.state == KeyState::added)
    return fail(flags, VMErr::conflict, true);
  if (state.primary.state == KeyState::removed && state.primary.ref == mElemRef)
  {
    map->impl_reinsert(key, mElemRef);
    return 0;
  }
  // A new element, possibly after the removed one of the same key.
  RefAllocator& allocator = document.impl_ref_allocator();
  if (!allocator.can_allocate(mElemRef))
    return fail(flags, VMErr::conflict, true);
  allocator.update_next_ref(mElemRef);
  map->impl_insert(key, mTypeId, mElemRef);
  return 0;
}

int Opcode::execute_map_erase(DocumentBase& document, uint8_t flags, Direction direction, Transaction& tx,
                              Opcodes::iterator position)
{
  int result = 0;
  auto* map = element_container<MapBase>(document, flags, result);
  if (map == nullptr)
    return result;
  const flip::KeyBlob key = detail::to_key(mKey.map_key);
  const MapKeyStateRef state = map->impl_get_key_state_ref(key);
  const bool has_second = state.secondary.state == KeyState::added;
  if (state.primary.state == KeyState::absent || (state.primary.state == KeyState::removed && !has_second))
    return fail(flags, VMErr::conflict, true);
  const Ref& current = state.primary.state == KeyState::removed ? state.secondary.ref : state.primary.ref;
  if (current != mElemRef)
    return fail(flags, VMErr::invalid, false);
  result = reset_before_erase(document, flags, direction, tx, position);
  if (result != 0)
    return result;
  map->impl_erase(key, mElemRef);
  return 0;
}

} // namespace flip
