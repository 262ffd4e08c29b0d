#pragma once

// Unordered container of objects of class T or of its subclasses. Every
// element that comes in through a client operation gets a freshly drawn
// random key, so keys made on different copies of a document do not collide;
// iteration follows the keys, not the order of insertion.

#include "flip/detail/SequenceContainer.h"

#include <memory>
#include <typeinfo>

namespace flip
{

template <class T>
class Collection : public detail::SequenceContainer<CollectionBase, T, Collection<T>>
{
  using Impl = detail::SequenceContainer<CollectionBase, T, Collection<T>>;

public:
  using typename Impl::const_iterator;
  using typename Impl::iterator;

  static constexpr const char* kReadSignature = "virtual void flip::Collection::impl_read(const BackEndIR::Type &)";

  Collection() = default;
  Collection(const Collection& other) : Impl() { assign(other); }
  Collection(Collection&& other) : Impl()
  {
    BasicType::operator=(std::move(other));
    this->take_entries(other, false, this->placer(), [](const KeyRandom&) { return KeyRandom(); });
  }
  Collection& operator=(const Collection& other)
  {
    assign(other);
    return *this;
  }

  template <class U = T, class... Args>
  iterator emplace(Args&&... args)
  {
    static_assert(std::is_base_of_v<T, U>);
    if (!this->can_change())
      FLIP_FATAL;
    auto wrapper = make_wrapper<U>(std::forward<Args>(args)...);
    wrapper.element()->impl_set_class(Class<U>::use());
    return iterator(this->internal_insert(KeyRandom(), ObjectWrapper<T>(wrapper.release(), ElementState::added)));
  }

  template <class U>
  iterator insert(std::unique_ptr<U>&& element)
  {
    static_assert(std::is_base_of_v<T, U>);
    if (!this->can_change())
      FLIP_FATAL;
    ObjectWrapper<T> wrapper(element.release(), ElementState::added);
    const ClassBase& cls = detail::registered_class_of(wrapper.element());
    if (cls.abstract())
      FLIP_FATAL;
    wrapper.element()->impl_set_class(cls);
    return iterator(this->internal_insert(KeyRandom(), std::move(wrapper)));
  }

  iterator erase(iterator it)
  {
    if (!this->can_change())
      FLIP_FATAL;
    return iterator(this->erase_entry(it.impl_it(), true));
  }

  // Moves the element at `it` of `source` here under a fresh key.
  iterator splice(Collection& source, iterator it)
  {
    if (!this->can_change())
      FLIP_FATAL;
    if (&source == this)
      return it;
    return iterator(this->move_in(source, it.impl_it(), KeyRandom()));
  }

  void assign(const Type& other) override
  {
    if (&other.get_class() != &this->get_class())
      FLIP_FATAL;
    this->erase_present();
    const auto& from = dynamic_cast<const Collection&>(other);
    this->assign_copies(from, this->placer(), [](const KeyRandom&) { return KeyRandom(); });
  }

  void impl_move_assign(Type&& other) override
  {
    if (&other.get_class() != &this->get_class())
      FLIP_FATAL;
    if (other.is_bound())
      FLIP_FATAL;
    this->erase_present();
    auto& from = dynamic_cast<Collection&>(other);
    this->take_entries(from, true, this->placer(), [](const KeyRandom& key) { return key; });
  }

  static void push_insert(Transaction& tx, const Ref& ref, uint8_t flags, const Opcode::KeyRandom& key,
                          uint32_t type_id, const Ref& elem_ref)
  {
    tx.push_collection_insert(ref, flags, key, type_id, elem_ref);
  }
  static void push_erase(Transaction& tx, const Ref& ref, uint8_t flags, const Opcode::KeyRandom& key, uint32_t type_id,
                         const Ref& elem_ref)
  {
    tx.push_collection_erase(ref, flags, key, type_id, elem_ref);
  }
  static void push_move(Transaction& tx, const Ref& ref, uint8_t flags, const Opcode::KeyRandom& key,
                        const Ref& src_ref, const Opcode::KeyRandom& src_key)
  {
    tx.push_collection_move(ref, flags, key, src_ref, src_key);
  }
  static const BackEndIR::Type::Collection& node_elements(const BackEndIR::Type& node) { return node.collection; }
};

} // namespace flip
