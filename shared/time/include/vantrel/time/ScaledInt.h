#pragma once

// A fixed-point number: one integer count of 1/Scale units. Sums, differences and
// comparisons are exact integer operations on the counts; a real number becomes a
// count only through the quantizer, which fixes the rounding rule.

#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <ostream>

namespace vantrel::time
{

namespace detail
{
// Nearest beat tick, halves away from zero. The half tick is added in beats,
// before scaling, as one fused multiply-add.
struct BeatQuantizer
{
  static constexpr std::int64_t kTicksPerBeat = 3843840;

  template <std::int64_t Scale>
  static std::int64_t quantize(double beats)
  {
    static_assert(Scale == kTicksPerBeat, "the beat quantizer works on beat ticks only");
    constexpr double kTick = 1.0 / double(kTicksPerBeat);
    const double sign = beats >= 0.0 ? 1.0 : -1.0;
    const double shifted = std::fma(sign * 0.5, kTick, beats);
    return static_cast<std::int64_t>(sign * std::floor(std::fabs(shifted) * double(kTicksPerBeat)));
  }
};

// Nearest count, halves to the even neighbour.
template <typename Rep>
struct ScaledIntDefaultQuantizer
{
  template <Rep Scale>
  static Rep quantize(double x)
  {
    return static_cast<Rep>(std::nearbyint(x * double(Scale)));
  }
};
} // namespace detail

template <typename Rep, Rep Scale, typename Quantizer>
class ScaledInt
{
public:
  using rep = Rep;
  static constexpr Rep kScale = Scale;

  constexpr ScaledInt() = default;

  static constexpr ScaledInt fromCount(Rep count)
  {
    ScaledInt result;
    result.mCount = count;
    return result;
  }
  // The count nearest to `x` units, by the quantizer's rule.
  static ScaledInt fromReal(double x) { return fromCount(Quantizer::template quantize<Scale>(x)); }

  constexpr Rep count() const { return mCount; }
  constexpr double toDouble() const { return double(mCount) / double(Scale); }

  constexpr ScaledInt operator-() const { return fromCount(-mCount); }
  constexpr ScaledInt& operator+=(ScaledInt other)
  {
    mCount += other.mCount;
    return *this;
  }
  constexpr ScaledInt& operator-=(ScaledInt other)
  {
    mCount -= other.mCount;
    return *this;
  }
  friend constexpr ScaledInt operator+(ScaledInt a, ScaledInt b) { return a += b; }
  friend constexpr ScaledInt operator-(ScaledInt a, ScaledInt b) { return a -= b; }
  template <std::integral I>
  friend constexpr ScaledInt operator*(ScaledInt a, I factor)
  {
    return fromCount(static_cast<Rep>(a.mCount * factor));
  }
  template <std::integral I>
  friend constexpr ScaledInt operator*(I factor, ScaledInt a)
  {
    return fromCount(static_cast<Rep>(a.mCount * factor));
  }
  // How many times `b` fits into `a`.
  friend constexpr double operator/(ScaledInt a, ScaledInt b) { return double(a.mCount) / double(b.mCount); }

  friend constexpr auto operator<=>(const ScaledInt&, const ScaledInt&) = default;
  friend constexpr bool operator==(const ScaledInt&, const ScaledInt&) = default;

  // "1.5 (5765760 / 3843840)": the real value, then the count over the scale.
  friend std::ostream& operator<<(std::ostream& os, const ScaledInt& s)
  {
    return os << s.toDouble() << " (" << s.mCount << " / " << Scale << ")";
  }

private:
  Rep mCount = 0;
};

} // namespace vantrel::time
