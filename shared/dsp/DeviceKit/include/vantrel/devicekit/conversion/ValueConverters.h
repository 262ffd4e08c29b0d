#pragma once

// Mappings between a parameter's value and its linear position, the scale that
// controls and automation work on. Float values map onto 0..1; whole-number and
// switch values keep their value as position and round back from it. All of
// them are plain immutable values, computed in single precision, allocation
// free: safe on the audio thread.

#include <cmath>
#include <optional>

namespace vantrel::devicekit::conversion
{

template <typename T>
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
  float userToLinear(float value) const { return value; }
  float linearToUser(float position) const { return position >= 0.5f ? 1.0f : 0.0f; }
};

// Transpositions in whole semitones: the position is the value itself and
// rounds back to the nearest semitone, halves away from zero. Minimum and span
// describe the range for the device's own use.
class SemitoneConverter
{
public:
  SemitoneConverter(float minimum, float span) : mMinimum(minimum), mSpan(span) {}

  float userToLinear(float value) const { return value; }
  float linearToUser(float position) const { return std::round(position); }

  float minimum() const { return mMinimum; }
  float span() const { return mSpan; }

private:
  float mMinimum;
  float mSpan;
};

} // namespace vantrel::devicekit::conversion
