#pragma once

// Ordered container of objects of class T or of its subclasses. The order is
// carried by position keys made between the neighbours at the insertion point,
// so an insertion or a move never renumbers the other elements. Erased entries
// stay, removed, until the commit and still count as neighbours.

#include "flip/detail/SequenceContainer.h"

#include <memory>
#include <typeinfo>

namespace flip
{

template <class T>
class Array : public detail::SequenceContainer<ArrayBase, T, Array<T>>
{
  using Impl = detail::SequenceContainer<ArrayBase, T, Array<T>>;

public:
  using typename Impl::const_iterator;
  using typename Impl::iterator;

  static constexpr const char* kReadSignature = "virtual void flip::Array::impl_read(const BackEndIR::Type &)";

  Array() = default;
  Array(const Array& other) : Impl() { assign(other); }
  Array(Array&& other) : Impl()
  {
    BasicType::operator=(std::move(other));
    this->take_entries(other, false, this->placer(), [this](const KeyFloat&) { return make_key(this->end()); });
  }
  Array& operator=(const Array& other)
  {
    assign(other);
    return *this;
  }

  template <class U = T, class... Args>
  iterator emplace(iterator position, Args&&... args)
  {
    static_assert(std::is_base_of_v<T, U>);
    if (!this->can_change())
      FLIP_FATAL;
    auto wrapper = make_wrapper<U>(std::forward<Args>(args)...);
    wrapper.element()->impl_set_class(Class<U>::use());
    return insert_wrapper(position, ObjectWrapper<T>(wrapper.release(), ElementState::added));
  }

  template <class U>
  iterator insert(iterator position, std::unique_ptr<U>&& element)
  {
    static_assert(std::is_base_of_v<T, U>);
    if (!this->can_change())
      FLIP_FATAL;
    ObjectWrapper<T> wrapper(element.release(), ElementState::added);
    const ClassBase& cls = detail::registered_class_of(wrapper.element());
    if (cls.abstract())
      FLIP_FATAL;
    wrapper.element()->impl_set_class(cls);
    return insert_wrapper(position, std::move(wrapper));
  }

  iterator erase(iterator position)
  {
    if (!this->can_change())
      FLIP_FATAL;
    return iterator(this->erase_entry(position.impl_it(), true));
  }

  // Moves the element at `it` of `source` (which may be this array) before `position`.
  iterator splice(iterator position, Array& source, iterator it)
  {
    if (!this->can_change())
      FLIP_FATAL;
    if (&source == this && (it == position || std::next(it) == position))
      return it;
    const KeyFloat key = make_key(position);
    return iterator(this->move_in(source, it.impl_it(), key));
  }

  void assign(const Type& other) override
  {
    if (&other.get_class() != &this->get_class())
      FLIP_FATAL;
    this->erase_present();
    const auto& from = dynamic_cast<const Array&>(other);
    this->assign_copies(from, this->placer(), [this](const KeyFloat&) { return make_key(this->end()); });
  }

  void impl_move_assign(Type&& other) override
  {
    if (&other.get_class() != &this->get_class())
      FLIP_FATAL;
    if (other.is_bound())
      FLIP_FATAL;
    this->erase_present();
    auto& from = dynamic_cast<Array&>(other);
    this->take_entries(from, true, this->placer(), [](const KeyFloat& key) { return key; });
  }

  // A key for an element inserted before `position`; removed entries are neighbours too.
  KeyFloat make_key(iterator position) const
  {
    const auto it = position.impl_it();
    const KeyFloat& right = it == this->mEntries.end() ? KeyFloat::one : it->first;
    if (it == this->mEntries.begin())
      return KeyFloat::generate(KeyFloat::zero, right);
    return KeyFloat::generate(std::prev(it)->first, right);
  }

  static void push_insert(Transaction& tx, const Ref& ref, uint8_t flags, const Opcode::KeyFloat& key, uint32_t type_id,
                          const Ref& elem_ref)
  {
    tx.push_array_insert(ref, flags, key, type_id, elem_ref);
  }
  static void push_erase(Transaction& tx, const Ref& ref, uint8_t flags, const Opcode::KeyFloat& key, uint32_t type_id,
                         const Ref& elem_ref)
  {
    tx.push_array_erase(ref, flags, key, type_id, elem_ref);
  }
  static void push_move(Transaction& tx, const Ref& ref, uint8_t flags, const Opcode::KeyFloat& key, const Ref& src_ref,
                        const Opcode::KeyFloat& src_key)
  {
    tx.push_array_move(ref, flags, key, src_ref, src_key);
  }
  static const BackEndIR::Type::Array& node_elements(const BackEndIR::Type& node) { return node.array; }

private:
  iterator insert_wrapper(iterator position, ObjectWrapper<T>&& wrapper)
  {
    return iterator(this->internal_insert(make_key(position), std::move(wrapper)));
  }
};

} // namespace flip
