#pragma once

// Run-time attachments of a document value, at most one object per type. They
// are never recorded, compared, undone or sent: code outside the document keeps
// its own state next to a document object here.

#include "flip/detail/Fatal.h"

#include <map>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace flip
{

class Entity
{
public:
  using DestroyFunc = void (*)(void*);
  using CopyFunc = void* (*)(const void*);

  class Bundle
  {
  public:
    Bundle(void* object, DestroyFunc destroy, CopyFunc copy) : mObject(object), mDestroy(destroy), mCopy(copy) {}
    Bundle(const Bundle& other) : mObject(other.mCopy(other.mObject)), mDestroy(other.mDestroy), mCopy(other.mCopy) {}
    Bundle(Bundle&& other) noexcept
        : mObject(std::exchange(other.mObject, nullptr)), mDestroy(other.mDestroy), mCopy(other.mCopy)
    {
    }
    Bundle& operator=(const Bundle& other)
    {
      if (this == &other)
        return *this;
      void* copy = other.mCopy(other.mObject);
      release();
      mObject = copy;
      mDestroy = other.mDestroy;
      mCopy = other.mCopy;
      return *this;
    }
    ~Bundle() { release(); }

    void* object() const { return mObject; }

  private:
    void release()
    {
      if (mObject != nullptr)
        mDestroy(std::exchange(mObject, nullptr));
    }

    void* mObject;
    DestroyFunc mDestroy;
    CopyFunc mCopy;
  };

  template <class T>
  static void delete_func(void* object)
  {
    delete static_cast<T*>(object);
  }

  template <class T>
  static void* copy_ctor_func(const void* object)
  {
    if constexpr (std::is_copy_constructible_v<T>)
      return new T(*static_cast<const T*>(object));
    else
      FLIP_FATAL;
  }

  Entity() = default;
  virtual ~Entity() = default;
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  Entity(Entity&& other) noexcept : mBundles(std::move(other.mBundles)) { other.mBundles.clear(); }
  Entity& operator=(Entity&& other) noexcept
  {
    if (this != &other)
    {
      impl_clear();
      mBundles = std::move(other.mBundles);
      other.mBundles.clear();
    }
    return *this;
  }

  // T must not be attached yet.
  template <class T, class... Args>
  T& emplace(Args&&... args)
  {
    if (mBundles.count(typeid(T)) != 0)
      FLIP_FATAL;
    T* object = new T(std::forward<Args>(args)...);
    mBundles.emplace(std::type_index(typeid(T)), Bundle(object, &delete_func<T>, &copy_ctor_func<T>));
    return *object;
  }

  // T must be attached.
  template <class T>
  T& use()
  {
    const auto it = mBundles.find(typeid(T));
    if (it == mBundles.end() || it->second.object() == nullptr)
      FLIP_FATAL;
    return *static_cast<T*>(it->second.object());
  }

  template <class T>
  const T& use() const
  {
    const auto it = mBundles.find(typeid(T));
    if (it == mBundles.end() || it->second.object() == nullptr)
      FLIP_FATAL;
    return *static_cast<const T*>(it->second.object());
  }

  template <class T>
  bool has() const
  {
    const auto it = mBundles.find(typeid(T));
    return it != mBundles.end() && it->second.object() != nullptr;
  }

  // T must be attached.
  template <class T>
  void erase()
  {
    const auto it = mBundles.find(typeid(T));
    if (it == mBundles.end())
      FLIP_FATAL;
    mBundles.erase(it);
  }

  void impl_clear() { mBundles.clear(); }

private:
  std::map<std::type_index, Bundle> mBundles;
};

} // namespace flip
