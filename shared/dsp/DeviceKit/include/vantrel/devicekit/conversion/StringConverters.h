#pragma once

// Parameter values as text: the display string shown next to a control, the
// edit string put into a field for typing, and typed text read back. One
// converter kind per kind of quantity. Converters are plain values, built when
// device definitions are made and then only read; they allocate strings and
// serve the interface, never the audio thread.
//
// Reading takes the leading number of the text (white space first, then a
// decimal or hexadecimal number in the "C" format); a text without a number,
// with an infinite or out-of-range number, gives no value. The number is then
// clamped to the parameter's range. Text after the number is ignored except
// where a converter's own display string puts meaning there: the L, R and C of
// a pan position, the units "ms"/"s" of times and "Hz"/"kHz" of frequencies,
// "-inf" of decibels and the on/off texts of switches, so that every display
// string reads back as the value it shows.

#include "vantrel/blocks/modulation/SyncedRates.h"
#include "vantrel/devicekit/FloatDisplayWidthMode.h"
#include "vantrel/devicekit/Properties.h"
#include "vantrel/estd/Optional.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <type_traits>
#include <utility>

namespace vantrel::devicekit::conversion
{
namespace detail
{
// One unit choice of the time and frequency converters.
struct StringConversionParameters
{
  int unitExponent = 0; // the unit's power of ten relative to the base unit: -3 for "ms", 3 for "kHz"
  std::string unit;
  int decimals = 0;
};

// 10^-unitExponent * x with the choice's decimals, a blank and the unit.
std::string formatWithUnit(float x, const StringConversionParameters& choice);
// x in the base unit (10^-baseExponent * x), with as many decimals as the choice shows, no unit.
std::string formatWithoutUnit(float x, const StringConversionParameters& choice, int baseExponent);
} // namespace detail

class FloatStringConverter
{
public:
  FloatStringConverter(std::string unit, float minimum, float maximum, float displayScale,
                       FloatDisplayWidthMode widthMode, int digits);
  explicit FloatStringConverter(UserValueProperty<float> property);

  // The edit string, a blank and the unit (the blank also when the unit is empty).
  std::string toDisplayString(float value) const;
  // value * displayScale with the decimals of the width mode.
  std::string toEditString(float value) const;
  estd::optional<float> fromString(const std::string& text) const;

  // The number to print and its decimals, for a number already scaled.
  std::pair<float, int> displayValueAndDecimalPlaces(float scaled) const;
  // Reads like fromString, dividing by `scale` instead of the display scale.
  estd::optional<float> fromStringScaled(const std::string& text, float scale) const;

  const std::string& unit() const { return mUnit; }
  float minimum() const { return mMinimum; }
  float maximum() const { return mMaximum; }
  float displayScale() const { return mDisplayScale; }
  FloatDisplayWidthMode widthMode() const { return mWidthMode; }
  int digits() const { return mDigits; }

  // Below the minimum gives the minimum, above the maximum the maximum.
  float clampToRange(float value) const;

protected:
  // The typed number without scaling, clamped.
  estd::optional<float> readUnscaled(const std::string& text) const;

  std::string mUnit;
  float mMinimum;
  float mMaximum;
  float mDisplayScale;
  FloatDisplayWidthMode mWidthMode;
  int mDigits;
};

// Levels in dB; the display scale is not applied. Values at or below the floor read "-inf".
class DbStringConverter : public FloatStringConverter
{
public:
  DbStringConverter(float minimum, float maximum, float displayScale, FloatDisplayWidthMode widthMode, int digits,
                    float floor);
  explicit DbStringConverter(UserValueProperty<float> property);

  std::string toDisplayString(float value) const;
  std::string toEditString(float value) const;
  estd::optional<float> fromString(const std::string& text) const;

  float floor() const { return mFloor; }

private:
  float mFloor;
};

// Amplitudes shown as levels in dB (floor -140); minimum and maximum are amplitudes.
class AmpToDbStringConverter
{
public:
  AmpToDbStringConverter(float minimum, float maximum, float displayScale, FloatDisplayWidthMode widthMode, int digits);
  explicit AmpToDbStringConverter(UserValueProperty<float> property);

  std::string toDisplayString(float amplitude) const;
  std::string toEditString(float amplitude) const;
  estd::optional<float> fromString(const std::string& text) const;

  const DbStringConverter& dbConverter() const { return mDb; }

private:
  DbStringConverter mDb;
};

// Pan positions from -maximum to maximum shown as 50L .. C .. 50R.
class PanStringConverter : public FloatStringConverter
{
public:
  PanStringConverter(float minimum, float maximum);
  explicit PanStringConverter(UserValueProperty<float> property);

  std::string toDisplayString(float value) const;
  std::string toEditString(float value) const;
  // "25L" is 25 to the left, "25R" and "25" to the right, "C" the centre.
  estd::optional<float> fromString(const std::string& text) const;
};

// Times in seconds, shown in ms or s; edited in milliseconds.
class TimeStringConverter : public FloatStringConverter
{
public:
  TimeStringConverter(float minimum, float maximum);
  explicit TimeStringConverter(UserValueProperty<float> property);

  std::string toDisplayString(float value) const;
  std::string toEditString(float value) const;
  // A number in milliseconds, or in seconds when followed by "s".
  estd::optional<float> fromString(const std::string& text) const;
};

// Frequencies in Hz, shown in Hz or kHz; edited in hertz; the display scale is not applied.
class FrequencyStringConverter : public FloatStringConverter
{
public:
  explicit FrequencyStringConverter(UserValueProperty<float> property);

  std::string toDisplayString(float value) const;
  std::string toEditString(float value) const;
  // A number in hertz, or in kilohertz when followed by "kHz".
  estd::optional<float> fromString(const std::string& text) const;
};

// Fractions shown as percentages.
class PercentStringConverter : public FloatStringConverter
{
public:
  explicit PercentStringConverter(UserValueProperty<float> property);

  std::string toDisplayString(float value) const;
  std::string toEditString(float value) const;
  estd::optional<float> fromString(const std::string& text) const;
};

// Angles in degrees; the display scale is not applied.
class DegreeStringConverter : public FloatStringConverter
{
public:
  explicit DegreeStringConverter(UserValueProperty<float> property);

  std::string toDisplayString(float value) const;
  std::string toEditString(float value) const;
  estd::optional<float> fromString(const std::string& text) const;
};

class IntStringConverter
{
public:
  IntStringConverter(std::string unit, int minimum, int maximum);
  explicit IntStringConverter(UserValueProperty<int> property);

  std::string toDisplayString(int value) const;
  std::string toEditString(int value) const;
  estd::optional<int> fromString(const std::string& text) const;

protected:
  int clampToRange(int value) const;

  std::string mUnit;
  int mMinimum;
  int mMaximum;
};

// Values and bounds are exponents of two (0 to 30); the text shows the power.
class PowerOfTwoStringConverter : public IntStringConverter
{
public:
  PowerOfTwoStringConverter(std::string unit, int minimum, int maximum);
  explicit PowerOfTwoStringConverter(UserValueProperty<int> property);

  std::string toDisplayString(int exponent) const;
  std::string toEditString(int exponent) const;
  // An integer n >= 1 gives the exponent of the largest power of two not above n.
  estd::optional<int> fromString(const std::string& text) const;
};

class BoolStringConverter
{
public:
  BoolStringConverter(std::string falseText, std::string trueText);
  explicit BoolStringConverter(UserValueProperty<bool> property);

  const std::string& toDisplayString(bool value) const;
  std::string toEditString(bool value) const;
  // An integer (non-zero is true), or exactly one of the two display texts.
  estd::optional<bool> fromString(const std::string& text) const;

private:
  std::string mFalseText;
  std::string mTrueText;
};

// Converters of other value types; enumerations below.
template <typename T, typename Enable = void>
class StringConverter;

// Shows an enumerator by its texts; typed text is never read. A value
// without an item (a corrupt stored number) shows as its decimal number.
template <typename E>
class StringConverter<E, std::enable_if_t<std::is_enum_v<E>>>
{
public:
  using DisplayValue = int;

  StringConverter(std::map<E, std::string> valueNames, std::map<E, std::string> displayNames,
                  std::map<E, std::string> shortNames)
      : mValueNames(std::move(valueNames)), mDisplayNames(std::move(displayNames)), mShortNames(std::move(shortNames))
  {
  }
  explicit StringConverter(const UserValueProperty<E>& property)
      : StringConverter(property.valueNames, property.displayNames, property.shortNames)
  {
  }

  // The display text, else the item name.
  std::string toDisplayString(int value) const { return firstOf(value, {&mDisplayNames, &mValueNames}); }
  // The short text, else the display text, else the item name.
  std::string toShortDisplayString(int value) const
  {
    return firstOf(value, {&mShortNames, &mDisplayNames, &mValueNames});
  }

private:
  std::string firstOf(int value, std::initializer_list<const std::map<E, std::string>*> maps) const
  {
    const E key = static_cast<E>(value);
    for (const auto* names : maps)
      if (const auto found = names->find(key); found != names->end())
        return found->second;
    return std::to_string(value);
  }

  std::map<E, std::string> mValueNames;
  std::map<E, std::string> mDisplayNames;
  std::map<E, std::string> mShortNames;
};

namespace detail
{
// Entry (a, b) of the synced-rate table: "a/b" when a < b, else the quotient
// as a default-formatted stream writes a float ("8", "1.5").
std::string syncedRateText(std::int32_t numerator, std::int32_t denominator);
} // namespace detail

// Shows a synced-rate index as its note length; typed text is never read.
// Indices outside the table show its nearest end.
template <blocks::modulation::SyncedRatesOrdering Ordering>
class BeatSyncedRateStringConverter
{
public:
  using DisplayValue = int;

  BeatSyncedRateStringConverter() = default;
  explicit BeatSyncedRateStringConverter(const UserValueProperty<int>&) {}

  std::string toDisplayString(int index) const
  {
    const auto clamped =
        static_cast<std::uint64_t>(std::clamp<std::int64_t>(index, 0, blocks::modulation::kNumSyncedRates - 1));
    const auto& [numerator, denominator] = blocks::modulation::detail::syncedRateAt(clamped, Ordering);
    return detail::syncedRateText(numerator, denominator);
  }
};

} // namespace vantrel::devicekit::conversion
