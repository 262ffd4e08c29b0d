#include "vantrel/devicekit/conversion/StringConverters.h"

#include "conversion/NumberText.h"
#include "vantrel/dsp/FastDb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <locale>
#include <sstream>

namespace vantrel::devicekit::conversion
{
namespace detail
{
std::string formatWithUnit(float x, const StringConversionParameters& choice)
{
  const float factor = std::pow(10.0f, static_cast<float>(-choice.unitExponent));
  return fixedText(factor * x, choice.decimals) + " " + choice.unit;
}

std::string formatWithoutUnit(float x, const StringConversionParameters& choice, int baseExponent)
{
  const float factor = std::pow(10.0f, static_cast<float>(-baseExponent));
  return fixedText(factor * x, std::max(baseExponent + choice.decimals - choice.unitExponent, 0));
}
} // namespace detail

namespace
{
constexpr float kAmpToDbFloor = -140.0f;
constexpr float kSmallestNormalFloat = 1.1754944e-38f;

// One decimal below 9.95 in magnitude, none from there on (where one decimal would round to a third digit).
std::string shortNumberText(float value)
{
  return detail::fixedText(value, std::fabs(value) < 9.95f ? 1 : 0);
}

struct UnitRow
{
  float below; // magnitudes below this use the row
  detail::StringConversionParameters choice;
};

// Each threshold lies half a last shown digit below the next decade.
const detail::StringConversionParameters& choiceFor(const std::array<UnitRow, 5>& rows, float magnitude)
{
  for (const auto& row : rows)
    if (magnitude < row.below)
      return row.choice;
  return rows.back().choice;
}

const std::array<UnitRow, 5>& timeRows()
{
  static const std::array<UnitRow, 5> sRows{{
      {0.009995f, {-3, "ms", 2}},
      {0.09995f, {-3, "ms", 1}},
      {0.9995f, {-3, "ms", 0}},
      {9.995f, {0, "s", 2}},
      {std::numeric_limits<float>::infinity(), {0, "s", 1}},
  }};
  return sRows;
}

const std::array<UnitRow, 5>& frequencyRows()
{
  static const std::array<UnitRow, 5> sRows{{
      {9.995f, {0, "Hz", 2}},
      {99.95f, {0, "Hz", 1}},
      {999.5f, {0, "Hz", 0}},
      {9995.0f, {3, "kHz", 2}},
      {std::numeric_limits<float>::infinity(), {3, "kHz", 1}},
  }};
  return sRows;
}

// The typed number and the unit word after it, the number brought to the base
// unit when the word names the larger unit (seconds for times, kilohertz for frequencies).
estd::optional<float> readWithUnit(const std::string& text, std::string_view largerUnit, float factor)
{
  const auto read = detail::readFloat(text);
  if (!read)
    return estd::nullopt;
  return detail::equalsIgnoringCase(detail::nextWord(read->rest), largerUnit) ? read->value * factor : read->value;
}

// The decibel display's "-inf", typed back.
bool isMinusInfinity(const std::string& text)
{
  const auto trimmed = detail::trimmed(text);
  return trimmed.size() >= 4 && detail::equalsIgnoringCase(trimmed.substr(0, 4), "-inf")
         && detail::nextWord(trimmed.substr(1)).size() == 3;
}
} // namespace

// ---- Float

FloatStringConverter::FloatStringConverter(std::string unit, float minimum, float maximum, float displayScale,
                                           FloatDisplayWidthMode widthMode, int digits)
    : mUnit(std::move(unit)), mMinimum(minimum), mMaximum(maximum), mDisplayScale(displayScale), mWidthMode(widthMode),
      mDigits(digits)
{
}

FloatStringConverter::FloatStringConverter(UserValueProperty<float> property)
    : FloatStringConverter(std::move(property.unit), property.min, property.max, property.displayScale,
                           property.widthMode, property.digits)
{
}

std::pair<float, int> FloatStringConverter::displayValueAndDecimalPlaces(float scaled) const
{
  switch (mWidthMode)
  {
  case FloatDisplayWidthMode::DecimalPlaces:
    // Tiny values show as positive zero, never "-0.00".
    if (std::fabs(scaled) < std::pow(10.0f, static_cast<float>(-mDigits)))
      return {0.0f, mDigits};
    return {scaled, mDigits};
  case FloatDisplayWidthMode::SignificantDigits:
  {
    // The second pass gives one decimal fewer to a value that rounding carries into the next decade.
    const double magnitude = std::fabs(static_cast<double>(scaled));
    const int e1 = static_cast<int>(std::max(std::log10(magnitude), 0.0));
    const double power = std::pow(10.0, mDigits - 1 - e1);
    const double rounded = std::round(magnitude * power) / power;
    const int e2 = static_cast<int>(std::max(std::log10(rounded), 0.0));
    return {scaled, std::max(mDigits - 1 - e2, 0)};
  }
  }
  return {0.0f, 0};
}

std::string FloatStringConverter::toEditString(float value) const
{
  const auto [number, decimals] = displayValueAndDecimalPlaces(value * mDisplayScale);
  return detail::fixedText(number, decimals);
}

std::string FloatStringConverter::toDisplayString(float value) const
{
  return toEditString(value) + " " + mUnit;
}

float FloatStringConverter::clampToRange(float value) const
{
  if (value < mMinimum)
    return mMinimum;
  if (value > mMaximum)
    return mMaximum;
  return value;
}

estd::optional<float> FloatStringConverter::fromStringScaled(const std::string& text, float scale) const
{
  const auto read = detail::readFloat(text);
  if (!read)
    return estd::nullopt;
  return clampToRange(read->value / scale);
}

estd::optional<float> FloatStringConverter::fromString(const std::string& text) const
{
  return fromStringScaled(text, mDisplayScale);
}

estd::optional<float> FloatStringConverter::readUnscaled(const std::string& text) const
{
  return fromStringScaled(text, 1.0f);
}

// ---- Db

DbStringConverter::DbStringConverter(float minimum, float maximum, float displayScale, FloatDisplayWidthMode widthMode,
                                     int digits, float floor)
    : FloatStringConverter("dB", minimum, maximum, displayScale, widthMode, digits), mFloor(floor)
{
}

DbStringConverter::DbStringConverter(UserValueProperty<float> property)
    : FloatStringConverter(std::move(property)), mFloor(kAmpToDbFloor)
{
}

std::string DbStringConverter::toEditString(float value) const
{
  if (value <= mFloor)
    return detail::defaultText(mFloor);
  return shortNumberText(value);
}

std::string DbStringConverter::toDisplayString(float value) const
{
  return (value <= mFloor ? std::string("-inf") : toEditString(value)) + " dB";
}

estd::optional<float> DbStringConverter::fromString(const std::string& text) const
{
  if (isMinusInfinity(text))
    return clampToRange(mFloor);
  // The display shows the level unscaled, so typed levels are read unscaled too.
  return readUnscaled(text);
}

// ---- AmpToDb

AmpToDbStringConverter::AmpToDbStringConverter(float minimum, float maximum, float displayScale,
                                               FloatDisplayWidthMode widthMode, int digits)
    : mDb(minimum, maximum, displayScale, widthMode, digits, kAmpToDbFloor)
{
}

AmpToDbStringConverter::AmpToDbStringConverter(UserValueProperty<float> property) : mDb(std::move(property)) {}

std::string AmpToDbStringConverter::toDisplayString(float amplitude) const
{
  return mDb.toDisplayString(dsp::fastAmpToDb(std::max(amplitude, kSmallestNormalFloat)));
}

std::string AmpToDbStringConverter::toEditString(float amplitude) const
{
  return mDb.toEditString(dsp::fastAmpToDb(std::max(amplitude, kSmallestNormalFloat)));
}

estd::optional<float> AmpToDbStringConverter::fromString(const std::string& text) const
{
  if (isMinusInfinity(text))
    return mDb.clampToRange(0.0f);
  const auto read = detail::readFloat(text);
  if (!read)
    return estd::nullopt;
  const float amplitude = read->value < kAmpToDbFloor ? 0.0f : dsp::fastDbToAmp(read->value);
  return mDb.clampToRange(amplitude);
}

// ---- Pan

PanStringConverter::PanStringConverter(float minimum, float maximum)
    : FloatStringConverter("", minimum, maximum, 1.0f, FloatDisplayWidthMode::DecimalPlaces, 2)
{
}

PanStringConverter::PanStringConverter(UserValueProperty<float> property)
    : PanStringConverter(property.min, property.max)
{
}

namespace
{
int panSteps(float value, float maximum)
{
  return static_cast<int>(std::round(value * 50.0f / maximum));
}
} // namespace

std::string PanStringConverter::toDisplayString(float value) const
{
  const int n = panSteps(value, mMaximum);
  if (n >= 1)
    return std::to_string(n) + "R";
  if (n < 0)
    return std::to_string(-n) + "L";
  return "C";
}

std::string PanStringConverter::toEditString(float value) const
{
  return std::to_string(panSteps(value, mMaximum));
}

estd::optional<float> PanStringConverter::fromString(const std::string& text) const
{
  if (detail::equalsIgnoringCase(detail::trimmed(text), "C"))
    return clampToRange(0.0f);
  const auto read = detail::readFloat(text);
  if (!read)
    return estd::nullopt;
  const auto side = detail::nextWord(read->rest);
  float steps = read->value;
  if (detail::equalsIgnoringCase(side, "L"))
    steps = -std::fabs(steps);
  else if (detail::equalsIgnoringCase(side, "R"))
    steps = std::fabs(steps);
  return clampToRange(steps / (50.0f / mMaximum));
}

// ---- Time

TimeStringConverter::TimeStringConverter(float minimum, float maximum)
    : FloatStringConverter("", minimum, maximum, 1.0f, FloatDisplayWidthMode::DecimalPlaces, 2)
{
}

TimeStringConverter::TimeStringConverter(UserValueProperty<float> property) : FloatStringConverter(std::move(property))
{
}

std::string TimeStringConverter::toDisplayString(float value) const
{
  const float t = value * mDisplayScale;
  return detail::formatWithUnit(t, choiceFor(timeRows(), std::fabs(t)));
}

std::string TimeStringConverter::toEditString(float value) const
{
  const float t = value * mDisplayScale;
  return detail::formatWithoutUnit(t, choiceFor(timeRows(), std::fabs(t)), -3);
}

estd::optional<float> TimeStringConverter::fromString(const std::string& text) const
{
  const auto milliseconds = readWithUnit(text, "s", 1000.0f);
  if (!milliseconds)
    return estd::nullopt;
  return clampToRange(*milliseconds / (mDisplayScale * 1000.0f));
}

// ---- Frequency

FrequencyStringConverter::FrequencyStringConverter(UserValueProperty<float> property)
    : FloatStringConverter(std::move(property))
{
}

std::string FrequencyStringConverter::toDisplayString(float value) const
{
  return detail::formatWithUnit(value, choiceFor(frequencyRows(), std::fabs(value)));
}

std::string FrequencyStringConverter::toEditString(float value) const
{
  return detail::formatWithoutUnit(value, choiceFor(frequencyRows(), std::fabs(value)), 0);
}

estd::optional<float> FrequencyStringConverter::fromString(const std::string& text) const
{
  const auto hertz = readWithUnit(text, "kHz", 1000.0f);
  if (!hertz)
    return estd::nullopt;
  return clampToRange(*hertz);
}

// ---- Percent

PercentStringConverter::PercentStringConverter(UserValueProperty<float> property)
    : FloatStringConverter(std::move(property))
{
}

std::string PercentStringConverter::toEditString(float value) const
{
  return shortNumberText(value * 100.0f * mDisplayScale);
}

std::string PercentStringConverter::toDisplayString(float value) const
{
  return toEditString(value) + " %";
}

estd::optional<float> PercentStringConverter::fromString(const std::string& text) const
{
  return fromStringScaled(text, mDisplayScale * 100.0f);
}

// ---- Degree

DegreeStringConverter::DegreeStringConverter(UserValueProperty<float> property)
    : FloatStringConverter(std::move(property))
{
}

std::string DegreeStringConverter::toEditString(float value) const
{
  return shortNumberText(value);
}

std::string DegreeStringConverter::toDisplayString(float value) const
{
  return toEditString(value) + "\u00B0";
}

estd::optional<float> DegreeStringConverter::fromString(const std::string& text) const
{
  return readUnscaled(text);
}

// ---- Int

IntStringConverter::IntStringConverter(std::string unit, int minimum, int maximum)
    : mUnit(std::move(unit)), mMinimum(minimum), mMaximum(maximum)
{
}

IntStringConverter::IntStringConverter(UserValueProperty<int> property)
    : IntStringConverter(std::move(property.unit), property.min, property.max)
{
}

int IntStringConverter::clampToRange(int value) const
{
  if (value < mMinimum)
    return mMinimum;
  if (value > mMaximum)
    return mMaximum;
  return value;
}

std::string IntStringConverter::toEditString(int value) const
{
  return std::to_string(value);
}

std::string IntStringConverter::toDisplayString(int value) const
{
  return toEditString(value) + " " + mUnit;
}

estd::optional<int> IntStringConverter::fromString(const std::string& text) const
{
  const auto read = detail::readInteger(text);
  if (!read)
    return estd::nullopt;
  return clampToRange(read->value);
}

// ---- PowerOfTwo

PowerOfTwoStringConverter::PowerOfTwoStringConverter(std::string unit, int minimum, int maximum)
    : IntStringConverter(std::move(unit), minimum, maximum)
{
}

PowerOfTwoStringConverter::PowerOfTwoStringConverter(UserValueProperty<int> property)
    : IntStringConverter(std::move(property))
{
}

std::string PowerOfTwoStringConverter::toEditString(int exponent) const
{
  return std::to_string(static_cast<long long>(std::exp2(exponent)));
}

std::string PowerOfTwoStringConverter::toDisplayString(int exponent) const
{
  return toEditString(exponent) + " " + mUnit;
}

estd::optional<int> PowerOfTwoStringConverter::fromString(const std::string& text) const
{
  const auto read = detail::readInteger(text);
  if (!read || read->value < 1)
    return estd::nullopt;
  return clampToRange(static_cast<int>(std::log2(static_cast<double>(read->value))));
}

// ---- Bool

BoolStringConverter::BoolStringConverter(std::string falseText, std::string trueText)
    : mFalseText(std::move(falseText)), mTrueText(std::move(trueText))
{
}

BoolStringConverter::BoolStringConverter(UserValueProperty<bool> property)
    : BoolStringConverter(std::move(property.offText), std::move(property.onText))
{
}

const std::string& BoolStringConverter::toDisplayString(bool value) const
{
  return value ? mTrueText : mFalseText;
}

std::string BoolStringConverter::toEditString(bool value) const
{
  return value ? "1" : "0";
}

estd::optional<bool> BoolStringConverter::fromString(const std::string& text) const
{
  const auto trimmed = detail::trimmed(text);
  if (!trimmed.empty() && trimmed == mTrueText)
    return true;
  if (!trimmed.empty() && trimmed == mFalseText)
    return false;
  const auto read = detail::readInteger(text);
  if (!read)
    return estd::nullopt;
  return read->value != 0;
}

namespace detail
{
std::string syncedRateText(std::int32_t numerator, std::int32_t denominator)
{
  if (numerator < denominator)
    return std::to_string(numerator) + "/" + std::to_string(denominator);
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << static_cast<float>(numerator) / static_cast<float>(denominator);
  return text.str();
}
} // namespace detail

} // namespace vantrel::devicekit::conversion
