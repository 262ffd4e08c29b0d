#pragma once

// A member that holds zero or one object of class T (or of a subclass). It is
// a collection: a replacement is the erase of the old element and the insert
// of the new one under a new key. Validation refuses a commit that leaves more
// than one current element.

#include "flip/Collection.h"
#include "flip/detail/SingleElement.h"

namespace flip
{

template <class T>
class Optional : public Collection<T>
{
public:
  Optional() = default;

  bool empty() const { return detail::current_element(*this) == nullptr; }

  // Empty, one element, or a committed element being replaced by a new one.
  bool is_valid() const
  {
    const auto counts = detail::count_entries(*this);
    if (counts.resident == 1)
      return counts.added == 0 && counts.removed == 0;
    return counts.resident == 0 && counts.added <= 1 && counts.removed <= 1;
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

  template <class U = T, class... Args>
  U& reset(Args&&... args)
  {
    if (!this->can_change())
      FLIP_FATAL;
    this->erase_present();
    return dynamic_cast<U&>(*this->template emplace<U>(std::forward<Args>(args)...));
  }

  Optional& operator=(T&& value)
  {
    if (!this->can_change())
      FLIP_FATAL;
    this->erase_present();
    this->template emplace<T>(std::move(value));
    return *this;
  }

  bool impl_validate() override { return Collection<T>::impl_validate() && is_valid(); }

private:
  T& access(bool read_only) const
  {
    T* element = is_valid() ? detail::current_element(*this) : nullptr;
    if (element == nullptr)
      throw std::runtime_error(detail::conversion_text<T>("Optional", read_only));
    return *element;
  }
};

} // namespace flip
