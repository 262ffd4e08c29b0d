#pragma once

// Memory that the audio thread may let go of without freeing it.
//
// Objects the audio thread can hold are owned through SharedPtr or UniquePtr,
// made by a Collector. When the last owner lets go, on whatever thread, the
// object is handed to its collector with one lock-free push (no allocation, no
// lock, no system call); a thread that may free memory later calls `cleanup`,
// which destroys everything handed over, in the order it was handed over.
//
// The engine calls `cleanup` on the main thread; never call it on the audio
// thread. An object destroyed by `cleanup` that drops the last reference to
// another object destroys that one at once, whichever collector made it.

#include "vantrel/debugging/Assert.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace vantrel::realtime
{

class Collector;
template <typename T>
class SharedPtr;
template <typename T>
class UniquePtr;

namespace detail
{

class Collectable
{
public:
  explicit Collectable(Collector& collector);
  virtual ~Collectable();

  Collectable(const Collectable&) = delete;
  Collectable& operator=(const Collectable&) = delete;

private:
  friend class vantrel::realtime::Collector;
  template <typename T>
  friend class vantrel::realtime::SharedPtr;
  template <typename T>
  friend class vantrel::realtime::UniquePtr;

  Collector* mCollector;
  Collectable* mNext = nullptr;
  std::atomic<int32_t> mRefCount{0};
};

template <typename T>
class ControlBlock final : public Collectable
{
public:
  template <typename... Args>
  explicit ControlBlock(Collector& collector, Args&&... args)
      : Collectable(collector), mValue(std::forward<Args>(args)...)
  {
  }

  T* value() { return &mValue; }

private:
  T mValue;
};

} // namespace detail

class Collector
{
public:
  Collector() = default;
  // Cleans up until nothing is left, then requires that nothing made here lives.
  ~Collector()
  {
    while (cleanup())
    {
    }
    VANTREL_ASSERT(mNumLiveCollectables == 0);
  }

  Collector(const Collector&) = delete;
  Collector& operator=(const Collector&) = delete;

  // Allocates; not for the audio thread. When T's constructor throws, nothing
  // is left behind and the exception passes on.
  template <typename T, typename... Args>
  SharedPtr<T> makeShared(Args&&... args);
  template <typename T, typename... Args>
  UniquePtr<T> makeUnique(Args&&... args);

  // Hands `collectable` over for the next cleanup. Any thread, the audio thread
  // included; lock-free.
  void dispose(detail::Collectable& collectable) noexcept;

  // Destroys and frees everything handed over so far; true when it destroyed
  // anything. Only on threads that may free memory.
  bool cleanup();

  // Objects made here and not yet destroyed (handed over ones included).
  int64_t numLiveCollectables() const { return mNumLiveCollectables.load(); }

private:
  friend class detail::Collectable;

  std::atomic<detail::Collectable*> mHead{nullptr};
  std::atomic<int64_t> mNumLiveCollectables{0};
};

namespace detail
{
inline Collectable::Collectable(Collector& collector) : mCollector(&collector)
{
  mCollector->mNumLiveCollectables.fetch_add(1);
}

inline Collectable::~Collectable()
{
  mCollector->mNumLiveCollectables.fetch_sub(1);
}
} // namespace detail

// Shares one object among owners on any threads. The last owner to let go
// hands it to its collector. SharedPtr<Derived> converts to SharedPtr<Base> and
// SharedPtr<T> to SharedPtr<const T>.
template <typename T>
class SharedPtr
{
public:
  SharedPtr() = default;
  SharedPtr(std::nullptr_t) {}

  SharedPtr(const SharedPtr& other) noexcept : mBlock(other.mBlock), mValue(other.mValue) { retain(); }

  SharedPtr(SharedPtr&& other) noexcept
      : mBlock(std::exchange(other.mBlock, nullptr)), mValue(std::exchange(other.mValue, nullptr))
  {
  }

  template <typename U>
  requires std::is_convertible_v<U*, T*> SharedPtr(const SharedPtr<U>& other)
  noexcept : mBlock(other.mBlock), mValue(other.mValue) { retain(); }

  template <typename U>
  requires std::is_convertible_v<U*, T*> SharedPtr(SharedPtr<U>&& other)
  noexcept : mBlock(std::exchange(other.mBlock, nullptr)), mValue(std::exchange(other.mValue, nullptr)) {}

  ~SharedPtr() { release(); }

  SharedPtr& operator=(SharedPtr other) noexcept
  {
    swap(other);
    return *this;
  }

  void reset() noexcept
  {
    release();
    mBlock = nullptr;
    mValue = nullptr;
  }

  void swap(SharedPtr& other) noexcept
  {
    std::swap(mBlock, other.mBlock);
    std::swap(mValue, other.mValue);
  }

  T* get() const noexcept { return mValue; }
  T& operator*() const noexcept { return *mValue; }
  T* operator->() const noexcept { return mValue; }
  explicit operator bool() const noexcept { return mValue != nullptr; }

  // The number of owners (0 when empty); a snapshot when other threads share it.
  int32_t useCount() const noexcept { return mBlock ? mBlock->mRefCount.load(std::memory_order_relaxed) : 0; }

  friend bool operator==(const SharedPtr& a, const SharedPtr& b) noexcept { return a.mValue == b.mValue; }
  friend bool operator==(const SharedPtr& a, std::nullptr_t) noexcept { return a.mValue == nullptr; }

private:
  friend class Collector;
  template <typename U>
  friend class SharedPtr;

  // Becomes the first owner of a new block, which no other thread can see yet.
  SharedPtr(detail::Collectable* block, T* value) noexcept : mBlock(block), mValue(value)
  {
    mBlock->mRefCount.store(1, std::memory_order_relaxed);
  }

  void retain() noexcept
  {
    if (mBlock)
      mBlock->mRefCount.fetch_add(1, std::memory_order_relaxed);
  }

  void release() noexcept
  {
    if (mBlock && mBlock->mRefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
      mBlock->mCollector->dispose(*mBlock);
  }

  detail::Collectable* mBlock = nullptr;
  T* mValue = nullptr;
};

// Sole owner of one object; destroying it hands the object to its collector.
template <typename T>
class UniquePtr
{
public:
  UniquePtr() = default;
  UniquePtr(std::nullptr_t) {}

  UniquePtr(UniquePtr&& other) noexcept : mBlock(std::exchange(other.mBlock, nullptr)) {}

  UniquePtr& operator=(UniquePtr&& other) noexcept
  {
    UniquePtr(std::move(other)).swap(*this);
    return *this;
  }

  UniquePtr(const UniquePtr&) = delete;
  UniquePtr& operator=(const UniquePtr&) = delete;

  ~UniquePtr() { reset(); }

  void reset() noexcept
  {
    if (auto* block = std::exchange(mBlock, nullptr))
      block->mCollector->dispose(*block);
  }

  void swap(UniquePtr& other) noexcept { std::swap(mBlock, other.mBlock); }

  T* get() const noexcept { return mBlock ? mBlock->value() : nullptr; }
  T& operator*() const noexcept { return *get(); }
  T* operator->() const noexcept { return get(); }
  explicit operator bool() const noexcept { return mBlock != nullptr; }

private:
  friend class Collector;

  explicit UniquePtr(detail::ControlBlock<T>* block) noexcept : mBlock(block) {}

  detail::ControlBlock<T>* mBlock = nullptr;
};

template <typename T, typename... Args>
SharedPtr<T> Collector::makeShared(Args&&... args)
{
  auto* block = new detail::ControlBlock<T>(*this, std::forward<Args>(args)...);
  return SharedPtr<T>(block, block->value());
}

template <typename T, typename... Args>
UniquePtr<T> Collector::makeUnique(Args&&... args)
{
  return UniquePtr<T>(new detail::ControlBlock<T>(*this, std::forward<Args>(args)...));
}

} // namespace vantrel::realtime
