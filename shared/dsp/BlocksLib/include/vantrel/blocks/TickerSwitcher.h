#pragma once

// A block's table of compile-time specialised per-sample functions.
//
// The block writes its per-sample code once, as the member template
// `tickInternal` over a fixed list of flags (bools and small enumerations).
// The switcher holds one `dsp::Function` per combination of flag values and a
// copy of the one that matches the block's present settings; a settings change
// selects anew (a few shifts and one copy), and the tick is then one indirect
// call into code without mode branches.
//
// Slot index: the flags packed as bit fields, the first flag in the most
// significant field. A bool takes one bit, an enumeration of N values as many
// bits as N - 1 needs; slots whose enumeration field holds N or more stay empty.
// An enumeration used as a flag declares N by specialising kFlagValueCount.
//
// Filled slots hold only the block's address, so filling, selecting, copying
// and destroying never allocate, lock or throw. A copied switcher still drives
// the block that filled it until its new owner fills it again.

#include "vantrel/dsp/Function.h"

#include <array>
#include <bit>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace vantrel::blocks
{

// Number of values of an enumeration used as a flag (0 .. N - 1).
template <typename E>
inline constexpr std::size_t kFlagValueCount = 0;
template <>
inline constexpr std::size_t kFlagValueCount<bool> = 2;

namespace detail
{
template <typename Flag>
constexpr std::size_t flagWidth()
{
  static_assert(kFlagValueCount<Flag> >= 2, "declare the flag's number of values with kFlagValueCount");
  return static_cast<std::size_t>(std::bit_width(kFlagValueCount<Flag> - 1));
}

template <typename Flag>
constexpr std::size_t flagValue(Flag value)
{
  return static_cast<std::size_t>(value);
}

// Calls f once per value of the sequence, in order, each as a compile-time constant.
template <typename T, T... Values, typename F>
constexpr void forSequence(std::integer_sequence<T, Values...>, F&& f)
{
  (f(std::integral_constant<T, Values>{}), ...);
}

template <typename Switcher, typename Block, typename... Remaining>
struct PackEnumerator;
} // namespace detail

template <typename Signature, typename... Flags>
class TickerSwitcher;

template <typename R, typename... Args, typename... Flags>
class TickerSwitcher<R(Args...), Flags...>
{
public:
  using Tick = dsp::Function<R(Args...), sizeof(void*)>;

  static constexpr std::size_t kBitCount = (detail::flagWidth<Flags>() + ... + 0);
  static constexpr std::size_t kSlotCount = std::size_t(1) << kBitCount;

  TickerSwitcher() = default;
  TickerSwitcher(const TickerSwitcher&) = default;
  TickerSwitcher& operator=(const TickerSwitcher&) = default;

  ~TickerSwitcher()
  {
    for (std::size_t i = kSlotCount; i-- > 0;)
      mTable[i].release();
    mCurrent.release();
  }

  // The slot of a combination; kSlotCount when a value is outside its flag's range.
  static constexpr std::size_t indexOf(Flags... values)
  {
    std::size_t index = 0;
    bool inRange = true;
    ((inRange = inRange && detail::flagValue(values) < kFlagValueCount<Flags>,
      index = (index << detail::flagWidth<Flags>()) | (detail::flagValue(values) & ((std::size_t(1) << detail::flagWidth<Flags>()) - 1))),
     ...);
    return inRange ? index : kSlotCount;
  }

  // Fills every in-range slot with a function bound to `block`, in ascending index order.
  template <typename Block>
  void fill(Block* block)
  {
    detail::PackEnumerator<TickerSwitcher, Block, Flags...>::template expand<>(this, block);
  }

  // Puts into the slot of `Values` a function that calls block->tickInternal<Values...>.
  template <typename Block, auto... Values>
  void initTableEntry(Block* block)
  {
    static_assert(sizeof...(Values) == sizeof...(Flags), "one value per flag");
    constexpr std::size_t index = indexOf(static_cast<Flags>(Values)...);
    static_assert(index < kSlotCount);
    mTable[index] = Bound<Block, Values...>{block};
  }

  // Makes the slot of these values current; an empty slot or an out-of-range
  // value leaves the switcher empty.
  void select(Flags... values)
  {
    mCurrent.release();
    const std::size_t index = indexOf(values...);
    if (index < kSlotCount)
      mCurrent = mTable[index];
  }

  // Runs the current function; the switcher must not be empty.
  R operator()(Args... args) const { return mCurrent(std::forward<Args>(args)...); }

  bool isEmpty() const { return !mCurrent; }
  bool isSlotFilled(std::size_t index) const { return static_cast<bool>(mTable[index]); }
  std::size_t filledSlotCount() const
  {
    std::size_t count = 0;
    for (const auto& slot : mTable)
      count += slot ? 1 : 0;
    return count;
  }
  const Tick& current() const { return mCurrent; }
  const Tick& slot(std::size_t index) const { return mTable[index]; }

private:
  template <typename Block, auto... Values>
  struct Bound
  {
    Block* block;
    R operator()(Args... args) const { return block->template tickInternal<Values...>(std::forward<Args>(args)...); }
  };

  Tick mCurrent;
  std::array<Tick, kSlotCount> mTable;
};

namespace detail
{
template <typename Switcher, typename Block>
struct PackEnumerator<Switcher, Block>
{
  template <auto... Chosen>
  static void expand(Switcher* switcher, Block* block)
  {
    switcher->template initTableEntry<Block, Chosen...>(block);
  }
};

template <typename Switcher, typename Block, typename First, typename... Rest>
struct PackEnumerator<Switcher, Block, First, Rest...>
{
  template <auto... Chosen>
  static void expand(Switcher* switcher, Block* block)
  {
    using Next = PackEnumerator<Switcher, Block, Rest...>;
    if constexpr (std::is_same_v<First, bool>)
    {
      Next::template expand<Chosen..., false>(switcher, block);
      Next::template expand<Chosen..., true>(switcher, block);
    }
    else
    {
      forSequence(std::make_index_sequence<kFlagValueCount<First>>{}, [&](auto value) {
        Next::template expand<Chosen..., static_cast<First>(decltype(value)::value)>(switcher, block);
      });
    }
  }
};
} // namespace detail

} // namespace vantrel::blocks
