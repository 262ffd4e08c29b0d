#pragma once

// A member that holds exactly one object whose class is T or a subclass of T,
// replaceable by an object of another subclass. It is a collection: a
// replacement is the erase of the old element and the insert of the new one
// under a new key. Validation refuses a commit that leaves it without exactly
// one current element.

#include "flip/Collection.h"
#include "flip/detail/SingleElement.h"

#include <memory>
#include <typeinfo>

namespace flip
{

template <class T>
class Variant : public Collection<T>
{
public:
  Variant() = default;

  // The committed element untouched, or one new element replacing at most one.
  bool is_valid() const
  {
    const auto counts = detail::count_entries(*this);
    if (counts.resident == 1)
      return counts.added == 0 && counts.removed == 0;
    return counts.resident == 0 && counts.added == 1 && counts.removed <= 1;
  }

  // Whether the current element's class is exactly U.
  template <class U>
  bool is() const
  {
    if (detail::member_removed(*this))
      FLIP_FATAL;
    T* element = is_valid() ? detail::current_element(*this) : nullptr;
    if (element == nullptr)
      throw std::runtime_error("bool flip::Variant<" + detail::qualified_name<T>() + ">::is() const [T = "
                               + detail::qualified_name<T>() + ", U = " + detail::qualified_name<U>() + "]");
    return typeid(*element) == typeid(U);
  }

  operator T&()
  {
    if (detail::member_removed(*this))
      FLIP_FATAL;
    return access(false);
  }

  operator const T&() const
  {
    if (detail::member_removed(*this))
      FLIP_FATAL;
    return access(true);
  }

  template <class U = T>
  U& reset()
  {
    if (!this->can_change())
      FLIP_FATAL;
    this->erase_present();
    auto& element = *this->template emplace<U>();
    return dynamic_cast<U&>(element);
  }

  template <class U>
  Variant& operator=(std::unique_ptr<U>&& element)
  {
    if (!this->can_change())
      FLIP_FATAL;
    this->erase_present();
    this->insert(std::move(element));
    return *this;
  }

  bool impl_validate() override { return Collection<T>::impl_validate() && is_valid(); }

private:
  T& access(bool read_only) const
  {
    T* element = is_valid() ? detail::current_element(*this) : nullptr;
    if (element == nullptr)
      throw std::runtime_error(detail::conversion_text<T>("Variant", read_only));
    return *element;
  }
};

} // namespace flip
