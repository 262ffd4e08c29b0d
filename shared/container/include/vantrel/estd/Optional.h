#pragma once

// The engine's optional value: empty, or holding one value in place, without
// allocating. Copying an empty optional gives an empty one; copying an engaged
// one copies the value (when that copy throws, the new optional stays empty and
// the exception passes on). It prints the value's own form, or "<nullopt>".

#include <concepts>
#include <memory>
#include <optional>
#include <ostream>
#include <type_traits>
#include <utility>

namespace vantrel::estd
{

using nullopt_t = std::nullopt_t;
inline constexpr nullopt_t nullopt = std::nullopt;

template <typename T>
class optional
{
public:
  using value_type = T;

  constexpr optional() noexcept {}
  constexpr optional(nullopt_t) noexcept {}
  // Explicit where U converts to T only explicitly, so that, say, a std::optional
  // never turns silently into an engaged optional through its operator bool.
  template <typename U = T>
  requires(std::constructible_from<T, U&&> && !std::same_as<std::remove_cvref_t<U>, optional>
           && !std::same_as<std::remove_cvref_t<U>, nullopt_t>)
  constexpr explicit(!std::is_convertible_v<U&&, T>) optional(U&& value)
  {
    emplace(std::forward<U>(value));
  }
  constexpr optional(const optional& other)
  {
    if (other.mEngaged)
      emplace(other.mValue);
  }
  constexpr optional(optional&& other) noexcept(std::is_nothrow_move_constructible_v<T>)
  {
    if (other.mEngaged)
      emplace(std::move(other.mValue));
  }
  constexpr ~optional() { reset(); }

  constexpr optional& operator=(nullopt_t) noexcept
  {
    reset();
    return *this;
  }
  constexpr optional& operator=(const optional& other)
  {
    if (!other.mEngaged)
      reset();
    else if (mEngaged)
      mValue = other.mValue;
    else
      emplace(other.mValue);
    return *this;
  }
  constexpr optional&
  operator=(optional&& other) noexcept(std::is_nothrow_move_constructible_v<T>&& std::is_nothrow_move_assignable_v<T>)
  {
    if (!other.mEngaged)
      reset();
    else if (mEngaged)
      mValue = std::move(other.mValue);
    else
      emplace(std::move(other.mValue));
    return *this;
  }

  template <typename... Args>
  constexpr T& emplace(Args&&... args)
  {
    reset();
    std::construct_at(std::addressof(mValue), std::forward<Args>(args)...);
    mEngaged = true;
    return mValue;
  }
  constexpr void reset() noexcept
  {
    if (mEngaged)
    {
      mEngaged = false;
      std::destroy_at(std::addressof(mValue));
    }
  }

  constexpr bool has_value() const noexcept { return mEngaged; }
  constexpr explicit operator bool() const noexcept { return mEngaged; }

  constexpr T& operator*() & { return mValue; }
  constexpr const T& operator*() const& { return mValue; }
  constexpr T* operator->() { return std::addressof(mValue); }
  constexpr const T* operator->() const { return std::addressof(mValue); }
  // Throws std::bad_optional_access when empty.
  constexpr const T& value() const
  {
    if (!mEngaged)
      throw std::bad_optional_access();
    return mValue;
  }
  constexpr T& value()
  {
    if (!mEngaged)
      throw std::bad_optional_access();
    return mValue;
  }
  template <typename U>
  constexpr T value_or(U&& fallback) const
  {
    return mEngaged ? mValue : static_cast<T>(std::forward<U>(fallback));
  }

  friend constexpr bool operator==(const optional& a, const optional& b)
  {
    if (a.mEngaged != b.mEngaged)
      return false;
    return !a.mEngaged || a.mValue == b.mValue;
  }
  friend constexpr bool operator==(const optional& a, nullopt_t) noexcept { return !a.mEngaged; }

  friend std::ostream& operator<<(std::ostream& os, const optional& o)
  {
    if (o.mEngaged)
      return os << o.mValue;
    return os << "<nullopt>";
  }

private:
  union
  {
    char mNone = 0;
    T mValue;
  };
  bool mEngaged = false;
};

template <typename T>
optional(T) -> optional<T>;

} // namespace vantrel::estd
