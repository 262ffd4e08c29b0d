#pragma once

// Keyed container: objects of class T under byte-string keys the caller
// chooses, one current element per key. Between two commits a key may hold
// its committed element as removed followed by one new element, so a
// replacement is recorded as an erase and an insert under the same key.
// Map elements never move and are never shared.

#include "flip/detail/ContainerEntries.h"

#include <map>

namespace flip
{

template <class T>
class Map : public detail::ContainerEntries<MapBase, T, std::multimap<KeyBlob, ObjectWrapper<T>>>
{
  using Holder = detail::ContainerEntries<MapBase, T, std::multimap<KeyBlob, ObjectWrapper<T>>>;

public:
  using typename Holder::const_iterator;
  using typename Holder::Entries;
  using typename Holder::iterator;

  static constexpr const char* kReadSignature = "virtual void flip::Map::impl_read(const BackEndIR::Type &)";

  Map() = default;
  Map(const Map& other) : Holder() { assign(other); }
  Map(Map&& other) : Holder()
  {
    BasicType::operator=(std::move(other));
    this->take_entries(other, false, placer(), [](const KeyBlob& key) { return key; });
  }
  Map& operator=(const Map& other)
  {
    assign(other);
    return *this;
  }

  // Makes a new T the current element of `key`, replacing the one there.
  template <class... Args>
  iterator emplace(const KeyBlob& key, Args&&... args)
  {
    if (!this->can_change())
      FLIP_FATAL;
    auto wrapper = make_wrapper<T>(std::forward<Args>(args)...);
    wrapper.element()->impl_set_class(Class<T>::use());
    return iterator(place(key, std::move(wrapper)));
  }

  // Erases the current element of `key`; answers how many were erased.
  size_t erase(const KeyBlob& key)
  {
    const auto it = current_of(key);
    if (it == this->mEntries.end())
      return 0;
    check_can_change();
    this->erase_entry(it, true);
    return 1;
  }

  void clear()
  {
    for (auto it = this->begin(); it != this->end();)
    {
      if (it.removed())
      {
        ++it;
        continue;
      }
      check_can_change();
      it = iterator(this->erase_entry(it.impl_it(), true));
    }
  }

  void assign(const Type& other) override
  {
    if (&other.get_class() != &this->get_class())
      FLIP_FATAL;
    clear();
    const auto& from = dynamic_cast<const Map&>(other);
    this->assign_copies(from, placer(), [](const KeyBlob& key) { return key; });
  }

  void impl_move_assign(Type&& other) override
  {
    if (&other.get_class() != &this->get_class())
      FLIP_FATAL;
    if (other.is_bound())
      FLIP_FATAL;
    clear();
    auto& from = dynamic_cast<Map&>(other);
    this->take_entries(from, true, placer(), [](const KeyBlob& key) { return key; });
  }

  MapKeyStateRef impl_get_key_state_ref(const KeyBlob& key) const override
  {
    MapKeyStateRef answer;
    auto [it, last] = this->mEntries.equal_range(key);
    if (it == last)
      return answer;
    answer.primary = {detail::key_state_of(it->second.state()), it->second.element()->ref()};
    if (it->second.state() == ElementState::removed && ++it != last)
      answer.secondary = {KeyState::added, it->second.element()->ref()};
    return answer;
  }

  void impl_insert(const KeyBlob& key, uint32_t type_id, const Ref& ref) override
  {
    place(key, ObjectWrapper<T>(detail::create_as<T>(this->document(), type_id, ref), ElementState::added));
  }

  void impl_reinsert(const KeyBlob& key, const Ref&) override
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

  Object& impl_emplace(const KeyBlob& key, const ClassBase& cls) override
  {
    return *place(key, ObjectWrapper<T>(detail::construct_as<T>(cls), ElementState::added))->second.element();
  }

  void impl_erase(const KeyBlob& key, const Ref&) override { this->erase_entry(current_of(key), true); }

  void impl_reset() override { clear(); }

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
                         const uint32_t type_id = element.get_class().type_id(model);
                         if (wrapper.state() == ElementState::added)
                           tx.push_map_insert(this->ref(), flags, detail::to_opcode_key(key), type_id, element.ref());
                         Type::ImplUndoRedoMode element_mode = own_mode;
                         if (own_mode != Type::excluded && wrapper.state() != ElementState::resident)
                           element_mode = Type::forced;
                         if (element.changed())
                           element.impl_make(tx, element_mode, info);
                         if (wrapper.state() == ElementState::removed)
                           tx.push_map_erase(this->ref(), flags, detail::to_opcode_key(key), type_id, element.ref());
                         return std::next(it);
                       });
  }

  void impl_check_read(const BackEndIR::Type& node) const override { this->check_read(node, kReadSignature, node.map); }

  void impl_read(const BackEndIR::Type& node) override { this->read(node, kReadSignature, node.map, placer()); }

private:
  void check_can_change() const
  {
    if (!this->can_change())
      FLIP_FATAL;
  }

  // The added or resident entry of `key`, or the end.
  typename Entries::iterator current_of(const KeyBlob& key)
  {
    auto [it, last] = this->mEntries.equal_range(key);
    for (; it != last; ++it)
      if (it->second.state() != ElementState::removed)
        return it;
    return this->mEntries.end();
  }

  // Makes the element the current one of `key`: an element already current
  // there is erased first, and the new entry follows the key's others.
  typename Entries::iterator place(const KeyBlob& key, ObjectWrapper<T>&& wrapper)
  {
    const auto current = current_of(key);
    if (current != this->mEntries.end())
      this->erase_entry(current, true);
    return this->internal_insert(key, std::move(wrapper));
  }

  auto placer()
  {
    return [this](const KeyBlob& key, ObjectWrapper<T>&& wrapper) { return place(key, std::move(wrapper)); };
  }
};

} // namespace flip
