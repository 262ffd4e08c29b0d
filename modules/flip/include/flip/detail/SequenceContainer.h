#pragma once

// The entries of arrays and collections: one per key, in key order, with the
// opcode execution, the transaction building and the moves between containers
// that both share.

#include "flip/detail/ContainerEntries.h"

#include <cstdint>
#include <map>

namespace flip::detail
{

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
