#pragma once

// What arrays, collections and maps share: the typed iterator over their
// entries, reading elements from tree nodes, and the entries of arrays and
// collections with their commit, revert, binding and transaction building.

#include "flip/Class.h"
#include "flip/ContainerType.h"
#include "flip/Object.h"
#include "flip/detail/ContainerKeys.h"
#include "flip/detail/DataModelBase.h"
#include "flip/detail/DocumentBase.h"
#include "flip/detail/Fatal.h"

#include <iterator>
#include <map>
#include <set>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace flip::detail
{

// Typed iterator over the entries of a container, removed ones included.
template <class MapIt, class T>
class EntryIterator
{
public:
  using Key = std::remove_const_t<typename MapIt::value_type::first_type>;
  using iterator_category = std::bidirectional_iterator_tag;
  using value_type = std::remove_const_t<T>;
  using difference_type = std::ptrdiff_t;
  using pointer = T*;
  using reference = T&;

  EntryIterator() = default;
  explicit EntryIterator(MapIt it) : mIt(it) {}
  template <class OtherIt, class U>
  requires std::is_convertible_v<OtherIt, MapIt> EntryIterator(const EntryIterator<OtherIt, U>& other)
      : mIt(other.impl_it())
  {
  }
  virtual ~EntryIterator() = default;
  EntryIterator(const EntryIterator&) = default;
  EntryIterator& operator=(const EntryIterator&) = default;

  T& operator*() const { return *mIt->second.element(); }
  T* operator->() const { return mIt->second.element(); }
  EntryIterator& operator++()
  {
    ++mIt;
    return *this;
  }
  EntryIterator operator++(int)
  {
    EntryIterator before = *this;
    ++mIt;
    return before;
  }
  EntryIterator& operator--()
  {
    --mIt;
    return *this;
  }
  EntryIterator operator--(int)
  {
    EntryIterator before = *this;
    --mIt;
    return before;
  }
  bool operator==(const EntryIterator& other) const { return mIt == other.mIt; }
  bool operator!=(const EntryIterator& other) const { return mIt != other.mIt; }

  const Key& key() const { return mIt->first; }
  bool added() const { return reads_added(*mIt->second.element(), mIt->second.state()); }
  bool resident() const { return reads_resident(*mIt->second.element(), mIt->second.state()); }
  bool removed() const { return reads_removed(*mIt->second.element(), mIt->second.state()); }

  MapIt impl_it() const { return mIt; }

private:
  MapIt mIt{};
};

// The data model that checks a tree node: the container's own document's, or
// the one of the outer check while unbound scratch elements check their nodes.
class ReadCheckScope
{
public:
  explicit ReadCheckScope(const DataModelBase& model) : mPrevious(sModel) { sModel = &model; }
  ~ReadCheckScope() { sModel = mPrevious; }
  ReadCheckScope(const ReadCheckScope&) = delete;
  ReadCheckScope& operator=(const ReadCheckScope&) = delete;

  static const DataModelBase& model_of(const Type& container)
  {
    if (container.is_bound())
      return container.document().data_model();
    if (sModel == nullptr)
      FLIP_FATAL;
    return *sModel;
  }

private:
  static inline thread_local const DataModelBase* sModel = nullptr;
  const DataModelBase* mPrevious;
};

// The class of an element node, by type id once the tree is bound to a data
// model, by name otherwise; null when the model does not know it.
inline const ClassBase* element_class_of(const DataModelBase& model, const BackEndIR::Type& node)
{
  if (node.type_id != BackEndIR::Type::kUnsetTypeId)
    return model.has_class(node.type_id) ? &model.get_class(node.type_id) : nullptr;
  return model.has_class(node.type_name) ? &model.get_class(node.type_name) : nullptr;
}

// Refuses element nodes that the container cannot take: an unknown, abstract
// or foreign class, an identity in use, an element node that does not fit its class.
template <class T, class Elements, class IsTaken>
void check_read_elements(const Type& container, const Elements& elements, const char* signature, IsTaken is_taken)
{
  const DataModelBase& model = ReadCheckScope::model_of(container);
  ReadCheckScope scope(model);
  for (const auto& [key, child] : elements)
  {
    const ClassBase* cls = element_class_of(model, child);
    if (cls == nullptr || cls->abstract() || !cls->inherit_from(Class<T>::use()) || is_taken(key))
      refuse(signature);
    if (container.is_bound() && !container.document().impl_ref_allocator().can_allocate(child.ref))
      refuse(signature);
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(key)>, KeyFloat>)
    {
      if (!key.is_valid())
        refuse(signature);
    }
    std::unique_ptr<Type> scratch(cls->impl_ctor());
    scratch->impl_check_read(child);
  }
}

// The elements of a node, made bound under their Refs and handed to `place`.
template <class T, class Elements, class Place>
void read_elements(Type& container, const Elements& elements, Place place)
{
  DocumentBase& document = container.document();
  const DataModelBase& model = document.data_model();
  for (const auto& [key, child] : elements)
  {
    document.impl_ref_allocator().update_next_ref(child.ref);
    const ClassBase* cls = element_class_of(model, child);
    Type* made = cls->impl_create(document, child.ref);
    T* element = dynamic_cast<T*>(made);
    if (element == nullptr)
    {
      cls->impl_release(made, document);
      throw std::bad_cast();
    }
    T& placed = place(key, ObjectWrapper<T>(element, ElementState::added));
    placed.impl_read(child);
  }
}

// An element of class `cls` made unbound, as a T.
template <class T>
T* construct_as(const ClassBase& cls)
{
  Type* made = cls.impl_ctor();
  T* element = dynamic_cast<T*>(made);
  if (element == nullptr)
  {
    delete made;
    throw std::bad_cast();
  }
  return element;
}

// The class registered for the dynamic type of `element`; a null element
// throws std::bad_typeid.
template <class U>
const ClassBase& registered_class_of(const U* element)
{
  if (element == nullptr)
    throw std::bad_typeid();
  return ClassRegistry::use().find(typeid(*element));
}

// The element state as opcode execution reads it.
inline KeyState key_state_of(ElementState state)
{
  switch (state)
  {
  case ElementState::added:
    return KeyState::added;
  case ElementState::resident:
    return KeyState::resident;
  case ElementState::removed:
    break;
  }
  return KeyState::removed;
}

// A new element of the class numbered `type_id`, bound under `ref`, as a T.
template <class T>
T* create_as(DocumentBase& document, uint32_t type_id, const Ref& ref)
{
  const ClassBase& cls = document.data_model().get_class(type_id);
  Type* made = cls.impl_create(document, ref);
  T* element = dynamic_cast<T*>(made);
  if (element == nullptr)
  {
    cls.impl_release(made, document);
    throw std::bad_cast();
  }
  return element;
}

// What every container does with its entries, whatever its keys: iteration,
// binding, adding, validation, the insertion step and the erase of an entry.
template <class Base, class T, class EntryMap>
class ContainerEntries : public Base
{
public:
  using Key = typename Base::key_type;
  using Entries = EntryMap;
  using iterator = EntryIterator<typename Entries::iterator, T>;
  using const_iterator = EntryIterator<typename Entries::const_iterator, const T>;

  // Arrays and collections hold one entry per key, maps may hold two.
  static constexpr bool kUniqueKeys = requires(Entries & entries, const Key& key) { entries.try_emplace(key); };

  ContainerEntries() { this->impl_track_child_changes(); }

  void impl_child_changed(Type& child) override
  {
    if (mAllDirty)
      return;
    const auto found = mKeyOf.find(&child);
    if (found != mKeyOf.end())
    {
      mDirtyKeys.insert(found->second);
      return;
    }
    // An element this container cannot place: the next walk visits every entry.
    mAllDirty = true;
    mDirtyKeys.clear();
  }

  iterator begin() { return iterator(mEntries.begin()); }
  iterator end() { return iterator(mEntries.end()); }
  const_iterator begin() const { return const_iterator(mEntries.begin()); }
  const_iterator end() const { return const_iterator(mEntries.end()); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }

  typename Base::iterator gbegin() override { return typename Base::iterator(begin()); }
  typename Base::const_iterator gbegin() const override { return gcbegin(); }
  typename Base::const_iterator gcbegin() const override { return typename Base::const_iterator(cbegin()); }
  typename Base::iterator gend() override { return typename Base::iterator(end()); }
  typename Base::const_iterator gend() const override { return gcend(); }
  typename Base::const_iterator gcend() const override { return typename Base::const_iterator(cend()); }

  const ClassBase& get_class() const override { return Class<Base>::use(); }
  const ClassBase& impl_element_class() const override { return Class<T>::use(); }

  void impl_bind(DocumentBase& document, Ref& ref) override
  {
    Type::impl_bind(document, ref);
    for (auto& entry : mEntries)
    {
      T& element = *entry.second.element();
      if (element.is_bound())
        continue;
      Ref element_ref = document.impl_ref_allocator().allocate();
      element.impl_bind(document, element_ref);
    }
  }

  void impl_unbind(DocumentBase& document) override
  {
    for (auto& entry : mEntries)
    {
      T& element = *entry.second.element();
      if (element.is_bound() && element.impl_is_sole_owner())
        element.impl_unbind(document);
    }
    Type::impl_unbind(document);
  }

  void impl_add() override
  {
    Type::impl_add();
    for (auto& entry : mEntries)
      if (entry.second.state() == ElementState::added)
        entry.second.element()->impl_add();
  }

  void impl_for_each_marked(const std::function<void(typename Base::iterator&)>& visit) override
  {
    visit_marked(mEntries, mDirtyKeys, mAllDirty,
                 [&](auto it)
                 {
                   typename Base::iterator entry(iterator{it});
                   visit(entry);
                   return std::next(it);
                 });
  }

  bool impl_is_pristine() const override { return mEntries.empty(); }

  bool impl_is_reset() const override
  {
    for (const auto& entry : mEntries)
      if (entry.second.state() != ElementState::removed)
        return false;
    return true;
  }

  bool impl_validate() override
  {
    bool valid = true;
    visit_marked(mEntries, mDirtyKeys, mAllDirty,
                 [&](auto it)
                 {
                   const iterator entry(it);
                   if (valid && !entry.removed() && entry->changed() && !entry->impl_validate())
                     valid = false;
                   return std::next(it);
                 });
    return valid;
  }

  void impl_entity_reset() override
  {
    Type::impl_entity_reset();
    for (auto& entry : mEntries)
      if (entry.second.element()->impl_is_sole_owner())
        entry.second.element()->impl_entity_reset();
  }

  // Removed entries are dropped, every other one becomes resident.
  void impl_synchronize() override
  {
    visit_dirty_once(
        [this](auto it)
        {
          if (it->second.state() == ElementState::removed)
            return drop(it);
          T& element = *it->second.element();
          if (element.changed())
            element.impl_synchronize();
          it->second.set_state(ElementState::resident);
          index(element, it->first);
          return std::next(it);
        });
    Type::impl_synchronize();
  }

  // Back to the last commit: removed entries are resident again, added ones dropped.
  void revert() override
  {
    visit_dirty_once(
        [this](auto it)
        {
          auto& wrapper = it->second;
          T& element = *wrapper.element();
          if (wrapper.state() == ElementState::removed)
          {
            wrapper.set_state(ElementState::resident);
            index(element, it->first);
            if (!element.impl_is_added())
              element.impl_add();
            if (element.impl_parent_ptr() != this)
              element.impl_change_parent(this);
          }
          if (element.changed())
            element.revert();
          if (wrapper.state() == ElementState::added)
          {
            unindex(element, it->first);
            detach_for_revert(element);
            return mEntries.erase(it);
          }
          return std::next(it);
        });
  }

protected:
  // The insertion step: bind, parent, add, store, count. A taken key of an
  // array or a collection stores nothing and the wrapper disposes of the element.
  typename Entries::iterator internal_insert(const Key& key, ObjectWrapper<T>&& wrapper)
  {
    if constexpr (kUniqueKeys)
    {
      // Checked before binding, so the disposed element leaves no identity behind.
      if (mEntries.count(key) != 0)
      {
        this->impl_incr_modification_cnt(1);
        return mEntries.end();
      }
    }
    T& element = *wrapper.element();
    if (this->is_bound() && !element.is_bound())
    {
      Ref ref = this->document().impl_ref_allocator().allocate();
      element.impl_bind(this->document(), ref);
    }
    index(element, key);
    mark(key);
    element.impl_change_parent(this);
    if (this->is_bound())
      element.impl_add();
    this->impl_incr_modification_cnt(1);
    if constexpr (kUniqueKeys)
      return mEntries.emplace(key, std::move(wrapper)).first;
    else
      return mEntries.emplace(key, std::move(wrapper));
  }

  // Erase of an entry: reset (client erase only), detach, then drop an added
  // entry or mark any other removed.
  typename Entries::iterator erase_entry(typename Entries::iterator it, bool reset)
  {
    mark(it->first);
    T& element = *it->second.element();
    if (reset)
      element.impl_reset();
    if (element.impl_parent_ptr() != nullptr)
      element.impl_change_parent(nullptr);
    if (this->is_bound())
      element.impl_remove();
    if (it->second.state() == ElementState::added)
    {
      this->impl_incr_modification_cnt(-1);
      return drop(it);
    }
    it->second.set_state(ElementState::removed);
    this->impl_incr_modification_cnt(1);
    return std::next(it);
  }

  typename Entries::iterator drop(typename Entries::iterator it)
  {
    T& element = *it->second.element();
    unindex(element, it->first);
    if (element.impl_is_sole_owner())
    {
      if (element.is_bound())
        element.impl_unbind(element.document());
      element.impl_entity_reset();
    }
    return mEntries.erase(it);
  }

  // Detaches the element of an added entry that a revert drops.
  void detach_for_revert(T& element)
  {
    if (!element.impl_is_sole_owner())
      return;
    if (element.impl_parent_ptr() != nullptr)
      element.impl_change_parent(nullptr);
    if (element.impl_is_added())
      element.impl_remove();
    element.impl_unbind(this->document());
    element.impl_entity_reset();
  }

  // Copies of the present elements of `other`, each under the key `make_key` gives.
  template <class Other, class Place, class MakeKey>
  void assign_copies(const Other& other, Place place, MakeKey make_key)
  {
    for (auto it = other.begin(); it != other.end(); ++it)
    {
      if (it.removed())
        continue;
      const ClassBase& cls = it->get_class();
      T* copy = construct_as<T>(cls);
      copy->impl_set_class(cls);
      copy->assign(*it);
      place(make_key(it.key()), ObjectWrapper<T>(copy, ElementState::added));
    }
  }

  // Takes over the entries of `other` (state and all) under the keys `make_key` gives.
  template <class Place, class MakeKey>
  void take_entries(ContainerEntries& other, bool skip_removed, Place place, MakeKey make_key)
  {
    for (auto& [key, wrapper] : other.mEntries)
      if (!skip_removed || wrapper.state() != ElementState::removed)
        place(make_key(key), std::move(wrapper));
    other.mEntries.clear();
    other.mKeyOf.clear();
    other.mDirtyKeys.clear();
    other.mAllDirty = false;
  }

  // The entries that changed since the last commit go through `mark`; the
  // element of each present entry is found through `index`. A commit and a
  // revert then visit only the entries marked, not every entry.
  void mark(const Key& key)
  {
    if (!mAllDirty)
      mDirtyKeys.insert(key);
  }

  void index(const T& element, const Key& key) { mKeyOf.insert_or_assign(&element, key); }

  void unindex(const T& element, const Key& key)
  {
    const auto found = mKeyOf.find(&element);
    if (found != mKeyOf.end() && found->second == key)
      mKeyOf.erase(found);
  }

  // Calls `visit` with each marked entry in key order (every entry when the
  // marks were given up); `visit` answers the entry after the one it was given.
  template <class EntriesOf, class Visit>
  static void visit_marked(EntriesOf& entries, const std::set<Key>& keys, bool all, Visit&& visit)
  {
    if (all)
    {
      for (auto it = entries.begin(); it != entries.end();)
        it = visit(it);
      return;
    }
    for (const Key& key : keys)
      for (auto it = entries.lower_bound(key); it != entries.end() && !(key < it->first);)
        it = visit(it);
  }

  // The same for a commit or a revert, after which nothing is marked.
  template <class Visit>
  void visit_dirty_once(Visit&& visit)
  {
    const std::set<Key> keys = std::exchange(mDirtyKeys, {});
    const bool all = std::exchange(mAllDirty, false);
    visit_marked(mEntries, keys, all, visit);
    mDirtyKeys.clear();
    mAllDirty = false;
  }

  void check_read(const BackEndIR::Type& node, const char* signature, const auto& elements) const
  {
    if (node.type_name != get_class().name())
      refuse(signature);
    check_read_elements<T>(*this, elements, signature, [this](const Key& key) { return is_key_taken(key); });
  }

  template <class Place>
  void read(const BackEndIR::Type& node, const char* signature, const auto& elements, Place place)
  {
    check_read(node, signature, elements);
    read_elements<T>(*this, elements,
                     [&](const Key& key, ObjectWrapper<T>&& wrapper) -> T&
                     { return *place(key, std::move(wrapper))->second.element(); });
  }

  bool is_key_taken(const Key& key) const
  {
    const auto [first, last] = mEntries.equal_range(key);
    for (auto it = first; it != last; ++it)
      if (it->second.state() != ElementState::removed)
        return true;
    return false;
  }

  Entries mEntries;
  std::set<Key> mDirtyKeys;
  // Set when an element changed that the index could not place.
  bool mAllDirty = false;
  std::unordered_map<const Type*, Key> mKeyOf;
};

// The entries of an array (KeyFloat) or a collection (KeyRandom): at most one
// per key, in key order, and elements that move between entries. `Derived` is
// the typed container, whose public `erase` checks that it can change.
template <class Base, class T, class Derived>
class SequenceContainer : public ContainerEntries<Base, T, std::map<typename Base::key_type, ObjectWrapper<T>>>
{
  using Holder = ContainerEntries<Base, T, std::map<typename Base::key_type, ObjectWrapper<T>>>;

public:
  using typename Holder::const_iterator;
  using typename Holder::Entries;
  using typename Holder::iterator;
  using typename Holder::Key;

  KeyStateRef impl_get_key_state_ref(const Key& key) const override
  {
    const auto it = this->mEntries.find(key);
    if (it == this->mEntries.end())
      return {KeyState::absent, Ref::null};
    return {key_state_of(it->second.state()), it->second.element()->ref()};
  }

  void impl_insert(const Key& key, uint32_t type_id, const Ref& ref) override
  {
    this->internal_insert(key, ObjectWrapper<T>(create_as<T>(this->document(), type_id, ref), ElementState::added));
  }

  void impl_reinsert(const Key& key) override
  {
    auto& wrapper = this->mEntries.find(key)->second;
    wrapper.set_state(ElementState::resident);
    T& element = *wrapper.element();
    this->index(element, key);
    this->mark(key);
    element.impl_change_parent(this);
    if (this->is_bound())
      element.impl_add();
    this->impl_incr_modification_cnt(1);
  }

  Object& impl_emplace(const Key& key, const ClassBase& cls) override
  {
    return *this->internal_insert(key, ObjectWrapper<T>(construct_as<T>(cls), ElementState::added))->second.element();
  }

  void impl_erase(const Key& key) override { this->erase_entry(this->mEntries.find(key), false); }

  void impl_move(const Key& key, Base& source, const Key& source_key) override
  {
    auto& from = dynamic_cast<Derived&>(source);
    move_in(from, from.mEntries.find(source_key), key);
  }

  void impl_relocate(const Key& key, Base& source, const Key& source_key) override
  {
    auto& from = dynamic_cast<Derived&>(source);
    const auto source_it = from.mEntries.find(source_key);
    T* element = source_it->second.element();
    from.mark(source_key);
    from.unindex(*element, source_key);
    // The element is shared: dropping the source entry only gives up its share.
    from.mEntries.erase(source_it);
    from.impl_incr_modification_cnt(-1);
    this->index(*element, key);
    this->mark(key);
    if (&from != this)
      element->impl_change_parent(this);
    this->mEntries.find(key)->second.set_state(ElementState::resident);
    this->impl_incr_modification_cnt(1);
  }

  bool impl_is_moving(const Key& key) const override
  {
    return !this->mEntries.find(key)->second.element()->impl_is_sole_owner();
  }

  void impl_reset() override { erase_present(); }

  void impl_make(Transaction& tx, Type::ImplUndoRedoMode mode, Type::TxPostProcessInfo& info) const override
  {
    const Type::ImplUndoRedoMode own_mode = this->impl_make_undo_redo_mode(mode);
    const uint8_t flags = Type::impl_make_tx_flags(own_mode);
    const DataModelBase& model = this->document().data_model();
    this->visit_marked(this->mEntries, this->mDirtyKeys, this->mAllDirty,
                       [&](auto it)
                       {
                         const auto& key = it->first;
                         const auto& wrapper = it->second;
                         const T& element = *wrapper.element();
                         const bool shared = !element.impl_is_sole_owner();
                         const uint32_t type_id = element.get_class().type_id(model);
                         if (wrapper.state() == ElementState::added && !shared)
                         {
                           Derived::push_insert(tx, this->ref(), flags, to_opcode_key(key), type_id, element.ref());
                         }
                         else if (wrapper.state() == ElementState::added)
                         {
                           const auto& source = element.parent().template before<Derived>();
                           Derived::push_move(tx, this->ref(), flags, to_opcode_key(key), source.ref(),
                                              to_opcode_key(source.source_key_of(element, wrapper)));
                           // A move out of a subtree that is erased must run before that erase.
                           if (source.removed())
                           {
                             const Type* top = &source;
                             while (top->impl_parent_ptr() != nullptr)
                               top = top->impl_parent_ptr();
                             info.push(top->ref(), tx.last());
                           }
                         }
                         Type::ImplUndoRedoMode element_mode = own_mode;
                         if (own_mode != Type::excluded && wrapper.state() != ElementState::resident)
                           element_mode = Type::forced;
                         if (element.changed() && !(wrapper.state() == ElementState::removed && shared))
                           element.impl_make(tx, element_mode, info);
                         if (wrapper.state() == ElementState::removed && !shared)
                           Derived::push_erase(tx, this->ref(), flags, to_opcode_key(key), type_id, element.ref());
                         return std::next(it);
                       });
  }

  void impl_check_read(const BackEndIR::Type& node) const override
  {
    this->check_read(node, Derived::kReadSignature, Derived::node_elements(node));
  }

  void impl_read(const BackEndIR::Type& node) override
  {
    this->read(node, Derived::kReadSignature, Derived::node_elements(node),
               [this](const Key& key, ObjectWrapper<T>&& wrapper) { return place(key, std::move(wrapper)); });
  }

  // The key of the other entry that holds `element`.
  const Key& source_key_of(const T& element, const ObjectWrapper<T>& destination) const
  {
    for (const auto& entry : this->mEntries)
      if (entry.second.element() == &element && &entry.second != &destination)
        return entry.first;
    FLIP_FATAL;
  }

protected:
  typename Entries::iterator place(const Key& key, ObjectWrapper<T>&& wrapper)
  {
    return this->internal_insert(key, std::move(wrapper));
  }

  auto placer()
  {
    return [this](const Key& key, ObjectWrapper<T>&& wrapper) { return place(key, std::move(wrapper)); };
  }

  // Moves the element of `source_it` in `source` to `key` here: an added
  // source entry hands its element on, any other stays removed and shares it.
  typename Entries::iterator move_in(Derived& source, typename Entries::iterator source_it, const Key& key)
  {
    T* element = source_it->second.element();
    source.mark(source_it->first);
    source.unindex(*element, source_it->first);
    this->index(*element, key);
    this->mark(key);
    if (source_it->second.state() == ElementState::added)
    {
      source_it->second.release();
      source.mEntries.erase(source_it);
      source.impl_incr_modification_cnt(-1);
    }
    else
    {
      element->impl_set_sole_owner(false);
      source_it->second.set_state(ElementState::removed);
      source.impl_incr_modification_cnt(1);
    }
    if (&source != this)
      element->impl_change_parent(this);
    const auto it = this->mEntries.try_emplace(key, element, ElementState::added).first;
    this->impl_incr_modification_cnt(1);
    return it;
  }

  void erase_present()
  {
    for (auto it = this->begin(); it != this->end();)
      it = it.removed() ? std::next(it) : static_cast<Derived&>(*this).erase(it);
  }
};

} // namespace flip::detail
