#pragma once

// A callable held entirely in a few bytes of inline storage, never on the heap,
// so it can be made, copied, assigned and destroyed on the audio thread. A
// callable that does not fit the capacity (or needs a stricter alignment) is a
// compile error.
//
// Three fields: the invoker (calls the callable in the storage), the storage,
// and the manager (copies or destroys the callable in a storage). A function
// is empty when its manager is null; calling an empty function is not allowed.

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace vantrel::dsp
{

namespace detail
{
enum class ManageOpCode : int
{
  Copy = 0,    // copy the callable from the source storage into the destination storage
  Destroy = 1, // destroy the callable in the destination storage (no source)
};

template <typename Signature, typename Callable>
struct InvokeFunctionFactory;

template <typename R, typename... Args, typename Callable>
struct InvokeFunctionFactory<R(Args...), Callable>
{
  static R invoke(void* storage, Args... args)
  {
    return (*static_cast<Callable*>(storage))(std::forward<Args>(args)...);
  }
};

template <typename Callable>
struct ManageFunctionFactory
{
  static void manage(void* destination, const void* source, ManageOpCode op)
  {
    if constexpr (std::is_empty_v<Callable> && std::is_trivially_copyable_v<Callable>)
      return; // a capture-less lambda: nothing to copy or destroy
    else if constexpr (std::is_trivially_copyable_v<Callable> && std::is_trivially_destructible_v<Callable>)
    {
      // Plain data (a pointer, a capture-less lambda): copying is a byte copy, destroying nothing.
      if (op == ManageOpCode::Copy)
        std::memcpy(destination, source, sizeof(Callable));
    }
    else if (op == ManageOpCode::Copy)
      ::new (destination) Callable(*static_cast<const Callable*>(source));
    else if (op == ManageOpCode::Destroy)
      static_cast<Callable*>(destination)->~Callable();
  }
};
} // namespace detail

template <typename Signature, std::size_t Capacity = 8>
class Function;

template <typename R, typename... Args, std::size_t Capacity>
class Function<R(Args...), Capacity>
{
public:
  using Invoker = R (*)(void*, Args...);
  using Manager = void (*)(void*, const void*, detail::ManageOpCode);

  static constexpr std::size_t capacity = Capacity;

  Function() = default;

  template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, Function> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
  Function(F&& callable) // NOLINT: implicit, like std::function
  {
    store(std::forward<F>(callable));
  }

  Function(const Function& other) { copyFrom(other); }

  Function& operator=(const Function& other)
  {
    if (this != &other)
    {
      release();
      copyFrom(other);
    }
    return *this;
  }

  template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, Function> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
  Function& operator=(F&& callable)
  {
    release();
    store(std::forward<F>(callable));
    return *this;
  }

  ~Function() { release(); }

  explicit operator bool() const { return mManager != nullptr; }

  R operator()(Args... args) const { return mInvoker(mStorage, std::forward<Args>(args)...); }

  // Destroys the held callable and leaves the function empty.
  void release()
  {
    if (mManager != nullptr)
      mManager(mStorage, nullptr, detail::ManageOpCode::Destroy);
    mInvoker = nullptr;
    mManager = nullptr;
  }

private:
  template <typename F>
  void store(F&& callable)
  {
    using Callable = std::decay_t<F>;
    static_assert(sizeof(Callable) <= Capacity, "the callable does not fit the function's inline storage");
    static_assert(alignof(Callable) <= kStorageAlignment, "the callable needs a stricter alignment");
    ::new (static_cast<void*>(mStorage)) Callable(std::forward<F>(callable));
    mInvoker = &detail::InvokeFunctionFactory<R(Args...), Callable>::invoke;
    mManager = &detail::ManageFunctionFactory<Callable>::manage;
  }

  void copyFrom(const Function& other)
  {
    if (other.mManager == nullptr)
      return;
    mInvoker = other.mInvoker;
    mManager = other.mManager;
    mManager(mStorage, other.mStorage, detail::ManageOpCode::Copy);
  }

  static constexpr std::size_t kStorageAlignment = alignof(void*);

  Invoker mInvoker = nullptr;
  alignas(kStorageAlignment) mutable std::byte mStorage[Capacity];
  Manager mManager = nullptr;
};

} // namespace vantrel::dsp
