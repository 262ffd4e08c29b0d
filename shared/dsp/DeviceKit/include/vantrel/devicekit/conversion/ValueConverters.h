#pragma once

// Mappings between a parameter's value and its linear position, the scale that
// controls and automation work on. Float values map onto 0..1; whole-number and
// switch values keep their value as position and round back from it. All of
// them are plain immutable values, computed in single precision, allocation
// free: safe on the audio thread.

#include "vantrel/devicekit/Properties.h"

#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>

namespace vantrel::devicekit::conversion
{

template <typename T, typename Enable = void>
class LinearConverter;

// v -> (v - minimum) / span, x -> x * span + minimum.
template <>
class LinearConverter<float>
{
public:
  LinearConverter(float minimum, float span, std::optional<float> auxiliary1 = std::nullopt,
                  std::optional<float> auxiliary2 = std::nullopt)
      : mMinimum(minimum), mSpan(span), mAuxiliary1(auxiliary1), mAuxiliary2(auxiliary2)
  {
  }
  explicit LinearConverter(const UserValueProperty<float>& property)
      : LinearConverter(property.min, property.max - property.min, property.auxiliary1, property.auxiliary2)
  {
  }

  float userToLinear(float value) const { return (value - mMinimum) / mSpan; }
  // One rounding, so that the top of the range comes back as the maximum.
  float linearToUser(float position) const { return std::fma(position, mSpan, mMinimum); }

  float minimum() const { return mMinimum; }
  float span() const { return mSpan; }
  // Carried for the device's own use; the mapping ignores them.
  const std::optional<float>& auxiliary1() const { return mAuxiliary1; }
  const std::optional<float>& auxiliary2() const { return mAuxiliary2; }

private:
  float mMinimum;
  float mSpan;
  std::optional<float> mAuxiliary1;
  std::optional<float> mAuxiliary2;
};

// A switch: off is 0, on is 1, and the position is the value; a position of
// 0.5 or more reads back as on.
template <>
class LinearConverter<bool>
{
public:
  LinearConverter() = default;
  explicit LinearConverter(const UserValueProperty<bool>&) {}

  float userToLinear(float value) const { return value; }
  float linearToUser(float position) const { return position >= 0.5f ? 1.0f : 0.0f; }
};

namespace detail
{
// Nearest whole number, halves away from zero.
inline float roundToWhole(float position) { return std::round(position); }

// A range carried for the device's own use; the whole-number mappings ignore it.
class WholeNumberRange
{
public:
  WholeNumberRange(float minimum, float span) : mMinimum(minimum), mSpan(span) {}

  float minimum() const { return mMinimum; }
  float span() const { return mSpan; }

private:
  float mMinimum;
  float mSpan;
};
} // namespace detail

// Whole numbers: the position is the value and rounds back to the nearest
// whole number, halves away from zero.
template <>
class LinearConverter<int> : public detail::WholeNumberRange
{
public:
  LinearConverter(float minimum, float span) : WholeNumberRange(minimum, span) {}
  explicit LinearConverter(const UserValueProperty<int>& property)
      : WholeNumberRange(static_cast<float>(property.min), static_cast<float>(property.max - property.min))
  {
  }

  float userToLinear(float value) const { return value; }
  float linearToUser(float position) const { return detail::roundToWhole(position); }
};

// Enumerations map like whole numbers over 0 .. N - 1.
template <typename E>
class LinearConverter<E, std::enable_if_t<std::is_enum_v<E>>> : public detail::WholeNumberRange
{
public:
  static_assert(kEnumeratorCount<E> > 0, "declare the enumeration's number of values with blocks::kFlagValueCount");

  LinearConverter() : WholeNumberRange(0.0f, static_cast<float>(kEnumeratorCount<E>) - 1.0f) {}
  explicit LinearConverter(const UserValueProperty<E>&) : LinearConverter() {}

  float userToLinear(float value) const { return value; }
  float linearToUser(float position) const { return detail::roundToWhole(position); }
};

// Base-2 logarithmic: equal ratios take equal travel.
class Log2Converter
{
public:
  Log2Converter(float minimum, float maximum)
      : mOffset(std::log2(minimum)), mSpan(std::log2(maximum) - std::log2(minimum))
  {
  }
  explicit Log2Converter(const UserValueProperty<float>& property) : Log2Converter(property.min, property.max) {}

  float userToLinear(float value) const { return (std::log2(value) - mOffset) / mSpan; }
  float linearToUser(float position) const { return std::exp2(position * mSpan + mOffset); }

  float offset() const { return mOffset; }
  float span() const { return mSpan; }

private:
  float mOffset;
  float mSpan;
};

// Base-10 logarithmic.
class Log10Converter
{
public:
  Log10Converter(float minimum, float maximum)
      : mOffset(std::log10(minimum)), mSpan(std::log10(maximum) - std::log10(minimum))
  {
  }
  explicit Log10Converter(const UserValueProperty<float>& property) : Log10Converter(property.min, property.max) {}

  float userToLinear(float value) const { return (std::log10(value) - mOffset) / mSpan; }
  float linearToUser(float position) const { return std::pow(10.0f, mOffset + position * mSpan); }

  float offset() const { return mOffset; }
  float span() const { return mSpan; }

private:
  float mOffset;
  float mSpan;
};

// A power curve: position = ((value - minimum) / span)^(1 / exponent); the
// exponent 1 is the straight line.
class ExpConverter
{
public:
  ExpConverter(float minimum, float span, float exponent) : mMinimum(minimum), mSpan(span), mExponent(exponent) {}
  explicit ExpConverter(const UserValueProperty<float>& property)
      : ExpConverter(property.min, property.max - property.min, property.exponent)
  {
  }

  float userToLinear(float value) const { return std::pow((value - mMinimum) / mSpan, 1.0f / mExponent); }
  float linearToUser(float position) const { return mMinimum + mSpan * std::pow(position, mExponent); }

  float minimum() const { return mMinimum; }
  float span() const { return mSpan; }
  float exponent() const { return mExponent; }

private:
  float mMinimum;
  float mSpan;
  float mExponent;
};

// A gain (an amplitude factor) mapped by the inner converter; the mapping is
// the inner one's, the kind tells controls that the value is a gain.
template <typename Inner>
class GainConverter
{
public:
  template <typename... Args>
    requires std::is_constructible_v<Inner, Args...>
  explicit GainConverter(Args&&... args) : mInner(std::forward<Args>(args)...)
  {
  }

  float userToLinear(float value) const { return mInner.userToLinear(value); }
  float linearToUser(float position) const { return mInner.linearToUser(position); }

  const Inner& inner() const { return mInner; }

private:
  Inner mInner;
};

// Transpositions in whole semitones: the position is the value itself and
// rounds back to the nearest semitone, halves away from zero. Minimum and span
// describe the range for the device's own use.
class SemitoneConverter
{
public:
  SemitoneConverter(float minimum, float span) : mMinimum(minimum), mSpan(span) {}
  explicit SemitoneConverter(const UserValueProperty<int>& property)
      : SemitoneConverter(static_cast<float>(property.min), static_cast<float>(property.max - property.min))
  {
  }

  float userToLinear(float value) const { return value; }
  float linearToUser(float position) const { return std::round(position); }

  float minimum() const { return mMinimum; }
  float span() const { return mSpan; }

private:
  float mMinimum;
  float mSpan;
};

} // namespace vantrel::devicekit::conversion
