#pragma once

// Containers of objects: unordered ("flip.Collection"), ordered ("flip.Array")
// and keyed ("flip.Map"). Every entry owns its element with an element state;
// an erased entry stays, `removed`, until the next synchronisation or revert,
// and a moved element is held by its source and its destination entry until
// then (its sole-owner flag is clear while it is shared). The untyped bases
// declare the operations through which opcodes and generic code reach a
// container without knowing its element type.

#include "flip/BasicType.h"
#include "flip/Ref.h"
#include "flip/detail/DocumentBase.h"
#include "flip/detail/KeyBlob.h"
#include "flip/detail/KeyFloat.h"
#include "flip/detail/KeyRandom.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace flip
{

class ClassBase;
class Object;

enum class ElementState : int32_t
{
  resident = 0, // there at the last commit and still there
  added = 1,    // made since the last commit (insertion, move in, reading)
  removed = 2,  // erased or moved away since the last commit; still held
};

// The entry value: the element it owns and the element state. Destroying a
// wrapper deletes its element unless the element is shared, in which case the
// other entry becomes its only owner.
template <class T>
class ObjectWrapper
{
public:
  ObjectWrapper() = default;
  ObjectWrapper(T* element, ElementState state) : mElement(element), mState(state) {}
  ObjectWrapper(ObjectWrapper&& other) noexcept : mElement(std::exchange(other.mElement, nullptr)), mState(other.mState)
  {
  }
  ObjectWrapper& operator=(ObjectWrapper&& other) noexcept
  {
    if (this != &other)
    {
      dispose();
      mElement = std::exchange(other.mElement, nullptr);
      mState = other.mState;
    }
    return *this;
  }
  ObjectWrapper(const ObjectWrapper&) = delete;
  ObjectWrapper& operator=(const ObjectWrapper&) = delete;
  virtual ~ObjectWrapper() { dispose(); }

  T* element() const { return mElement; }
  ElementState state() const { return mState; }
  void set_state(ElementState state) { mState = state; }
  // Hands the element on; this wrapper then owns nothing.
  T* release() { return std::exchange(mElement, nullptr); }

private:
  void dispose()
  {
    if (mElement == nullptr)
      return;
    if (mElement->impl_is_sole_owner())
      delete mElement;
    else
      mElement->impl_set_sole_owner(true);
    mElement = nullptr;
  }

  T* mElement = nullptr;
  ElementState mState = ElementState::added;
};

// A wrapper of a new U made from `args`, in state `added`.
template <class U, class... Args>
ObjectWrapper<U> make_wrapper(Args&&... args)
{
  return ObjectWrapper<U>(new U(std::forward<Args>(args)...), ElementState::added);
}

// State of the entry under a key, as opcode execution asks for it.
enum class KeyState : int32_t
{
  absent = 0,
  added = 1,
  resident = 2,
  removed = 3,
};

struct KeyStateRef
{
  KeyState state = KeyState::absent;
  Ref ref;
};

// A map key may hold its committed element as removed and a new one after it.
struct MapKeyStateRef
{
  KeyStateRef primary;
  KeyStateRef secondary;
};

// The element states that iterators and counting rules read: while an
// attaching observer runs every element reads added, while a detaching one
// runs every element reads removed.
namespace detail
{
template <class T>
bool reads_added(const T& element, ElementState state)
{
  if (element.is_bound() && element.document().current_observer_attaching())
    return true;
  return state == ElementState::added;
}

template <class T>
bool reads_resident(const T& element, ElementState state)
{
  if (element.is_bound()
      && (element.document().current_observer_attaching() || element.document().current_observer_detaching()))
    return false;
  return state == ElementState::resident;
}

template <class T>
bool reads_removed(const T& element, ElementState state)
{
  if (element.is_bound() && element.document().current_observer_detaching())
    return true;
  return state == ElementState::removed;
}
} // namespace detail

// Type-erased iterator over any container: the concrete iterator sits in
// inline storage and is reached through a table of functions. No operation
// allocates.
template <class Key, class Obj>
class ContainerIterator
{
public:
  static constexpr size_t kStorageSize = 64;
  using Storage = std::aligned_storage_t<kStorageSize, alignof(std::max_align_t)>;

  struct Table
  {
    void (*func_ctor)(Storage&);
    void (*func_copy)(Storage&, const Storage&);
    void (*func_move)(Storage&, const Storage&);
    void (*func_dtor)(Storage&);
    void (*func_next)(Storage&);
    void (*func_prev)(Storage&);
    Obj& (*func_dereference)(const Storage&);
    bool (*func_equal)(const Storage&, const Storage&);
    const Key& (*func_key)(const Storage&);
    bool (*func_added)(const Storage&);
    bool (*func_resident)(const Storage&);
    bool (*func_removed)(const Storage&);
  };

  ContainerIterator() = default;

  template <class It>
  explicit ContainerIterator(const It& it) : mTable(&table_of<It>())
  {
    static_assert(sizeof(It) <= kStorageSize);
    new (&mStorage) It(it);
  }

  ContainerIterator(const ContainerIterator& other) : mTable(other.mTable)
  {
    std::memset(&mStorage, 0, sizeof(mStorage));
    if (mTable != nullptr)
    {
      mTable->func_ctor(mStorage);
      mTable->func_copy(mStorage, other.mStorage);
    }
  }

  ContainerIterator& operator=(const ContainerIterator& other)
  {
    if (this == &other)
      return *this;
    if (mTable != other.mTable)
    {
      if (mTable != nullptr)
        mTable->func_dtor(mStorage);
      mTable = other.mTable;
      if (mTable != nullptr)
        mTable->func_ctor(mStorage);
    }
    if (mTable != nullptr)
      mTable->func_copy(mStorage, other.mStorage);
    return *this;
  }

  ~ContainerIterator()
  {
    if (mTable != nullptr)
      mTable->func_dtor(mStorage);
  }

  ContainerIterator& operator++()
  {
    mTable->func_next(mStorage);
    return *this;
  }
  ContainerIterator& operator--()
  {
    mTable->func_prev(mStorage);
    return *this;
  }
  Obj& operator*() const { return mTable->func_dereference(mStorage); }
  Obj* operator->() const { return &mTable->func_dereference(mStorage); }
  bool operator==(const ContainerIterator& other) const { return mTable->func_equal(mStorage, other.mStorage); }
  bool operator!=(const ContainerIterator& other) const { return !(*this == other); }
  const Key& key() const { return mTable->func_key(mStorage); }
  bool added() const { return mTable->func_added(mStorage); }
  bool resident() const { return mTable->func_resident(mStorage); }
  bool removed() const { return mTable->func_removed(mStorage); }

private:
  template <class It>
  static const Table& table_of()
  {
    static const Table table{
        [](Storage& s) { new (&s) It(); },
        [](Storage& t, const Storage& s) { as<It>(t) = as<It>(s); },
        [](Storage& t, const Storage& s) { as<It>(t) = as<It>(s); },
        [](Storage& s) { as<It>(s).~It(); },
        [](Storage& s) { ++as<It>(s); },
        [](Storage& s) { --as<It>(s); },
        [](const Storage& s) -> Obj& { return *as<It>(s); },
        [](const Storage& a, const Storage& b) { return as<It>(a) == as<It>(b); },
        [](const Storage& s) -> const Key& { return as<It>(s).key(); },
        [](const Storage& s) { return as<It>(s).added(); },
        [](const Storage& s) { return as<It>(s).resident(); },
        [](const Storage& s) { return as<It>(s).removed(); },
    };
    return table;
  }

  template <class It>
  static It& as(Storage& storage)
  {
    return *std::launder(reinterpret_cast<It*>(&storage));
  }
  template <class It>
  static const It& as(const Storage& storage)
  {
    return *std::launder(reinterpret_cast<const It*>(&storage));
  }

  Storage mStorage;
  const Table* mTable = nullptr;
};

class ContainerType : public BasicType
{
public:
  void impl_set_class(const ClassBase&) override {}
};

// Untyped iteration over the elements of a container with keys of type Key.
template <class Key>
class KeyedContainerBase : public ContainerType
{
public:
  using key_type = Key;
  using iterator = ContainerIterator<Key, Object>;
  using const_iterator = ContainerIterator<Key, const Object>;

  virtual iterator gbegin() = 0;
  virtual const_iterator gbegin() const = 0;
  virtual const_iterator gcbegin() const = 0;
  virtual iterator gend() = 0;
  virtual const_iterator gend() const = 0;
  virtual const_iterator gcend() const = 0;
  virtual const ClassBase& impl_element_class() const = 0;
  // Calls `visit` in iteration order with each entry that may differ from the
  // last commit: every added, removed or changed entry, and perhaps a few
  // more; walks of the changed part need not look at the others.
  virtual void impl_for_each_marked(const std::function<void(iterator&)>& visit) = 0;
};

// Untyped base of the containers whose elements can move: arrays and collections.
template <class Key, class Self>
class MovableContainerBase : public KeyedContainerBase<Key>
{
public:
  virtual KeyStateRef impl_get_key_state_ref(const Key& key) const = 0;
  virtual void impl_insert(const Key& key, uint32_t type_id, const Ref& ref) = 0;
  virtual void impl_reinsert(const Key& key) = 0;
  virtual Object& impl_emplace(const Key& key, const ClassBase& cls) = 0;
  virtual void impl_erase(const Key& key) = 0;
  virtual void impl_move(const Key& key, Self& source, const Key& source_key) = 0;
  virtual void impl_relocate(const Key& key, Self& source, const Key& source_key) = 0;
  virtual bool impl_is_moving(const Key& key) const = 0;
};

class CollectionBase : public MovableContainerBase<KeyRandom, CollectionBase>
{
};

class ArrayBase : public MovableContainerBase<KeyFloat, ArrayBase>
{
};

class MapBase : public KeyedContainerBase<KeyBlob>
{
public:
  virtual MapKeyStateRef impl_get_key_state_ref(const KeyBlob& key) const = 0;
  virtual void impl_insert(const KeyBlob& key, uint32_t type_id, const Ref& ref) = 0;
  virtual void impl_reinsert(const KeyBlob& key, const Ref& ref) = 0;
  virtual Object& impl_emplace(const KeyBlob& key, const ClassBase& cls) = 0;
  virtual void impl_erase(const KeyBlob& key, const Ref& ref) = 0;
};

} // namespace flip
