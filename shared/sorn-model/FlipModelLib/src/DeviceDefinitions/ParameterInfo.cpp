#include "vantrel/device_definitions/ParameterInfo.h"

#include "vantrel/debugging/Assert.h"
#include "vantrel/devices/DeviceClassIds.h"
#include "vantrel/flip_model/ModelRequire.h"
#include "vantrel/flip_model/Validation.h"

#include <boost/math/special_functions/next.hpp>

#include <array>
#include <cmath>
#include <ostream>
#include <string_view>

namespace vantrel::device_definitions
{

using namespace std::chrono_literals;

namespace
{
constexpr const char* kFile = "shared/sorn-model/FlipModelLib/src/DeviceDefinitions/ParameterInfo";
constexpr const char* kStringConverterFile = "shared/sorn-model/FlipModelLib/src/DeviceDefinitions/IStringConverter";
constexpr const char* kValueConverterFile = "shared/sorn-model/FlipModelLib/src/DeviceDefinitions/IValueConverter";

// How a broken rule is reported; the rules themselves are written once.
enum class Report
{
  kAssertion,
  kRequirement,
  kValidation,
};

void reportFailure(Report report, const char* expression, int line)
{
  switch (report)
  {
  case Report::kAssertion: debugging::detail::failAssertion(expression, kFile, line);
  case Report::kRequirement: flip_model::detail::modelRequireFailed(expression, kFile, line); return;
  case Report::kValidation: flip_model::detail::validation_failed(expression, kFile, line);
  }
}

bool isInteger(double value) { return std::trunc(value) == value; }

// Float records compare converter results by representable single-precision
// steps, so that a mapping computed in float passes.
constexpr float kMaxFloatSteps = 100.0f;
} // namespace

#define PARAMETER_CHECK(report, condition)                                                                             \
  do                                                                                                                   \
  {                                                                                                                    \
    if (!(condition)) [[unlikely]]                                                                                     \
      reportFailure((report), #condition, __LINE__);                                                                   \
  } while (false)

std::string AssertingStringConverter::toDisplayString(double) const
{
  debugging::detail::failAssertion("false", kStringConverterFile, __LINE__);
}

std::string AssertingStringConverter::toShortDisplayString(double) const
{
  debugging::detail::failAssertion("false", kStringConverterFile, __LINE__);
}

std::optional<double> AssertingStringConverter::fromString(const std::string&) const
{
  debugging::detail::failAssertion("false", kStringConverterFile, __LINE__);
}

double AssertingValueConverter::userToLinear(double) const
{
  debugging::detail::failAssertion("false", kValueConverterFile, __LINE__);
}

double AssertingValueConverter::linearToUser(double) const
{
  debugging::detail::failAssertion("false", kValueConverterFile, __LINE__);
}

const AssertingStringConverter& assertingStringConverter()
{
  static const AssertingStringConverter converter;
  return converter;
}

const AssertingValueConverter& assertingValueConverter()
{
  static const AssertingValueConverter converter;
  return converter;
}

ParameterInfo::ParameterInfo(std::string id, flip_model::ValueType valueType,
                             flip_model::NameWithAbbreviation displayName, ShouldBeSerialized shouldBeSerialized,
                             CanBeAutomated canBeAutomated, double minValue, double maxValue, double defaultValue,
                             const IStringConverter& stringConverter, const IValueConverter& valueConverter)
    : mId(std::move(id)), mValueType(valueType), mDisplayName(std::move(displayName)),
      mShouldBeSerialized(shouldBeSerialized == ShouldBeSerialized::kYes),
      mCanBeAutomated(canBeAutomated == CanBeAutomated::kYes), mMinValue(minValue), mMaxValue(maxValue),
      mDefaultValue(defaultValue), mpStringConverter(&stringConverter), mpValueConverter(&valueConverter)
{
  checkValues();
  checkValueConverter();
}

ParameterInfo& ParameterInfo::withEnumStrings(std::vector<std::string> enumStrings)
{
  PARAMETER_CHECK(Report::kAssertion, mEnumStrings.empty());
  PARAMETER_CHECK(Report::kRequirement, mValueType == flip_model::ValueType::kEnum);
  PARAMETER_CHECK(Report::kRequirement, mMinValue == 0.0);
  PARAMETER_CHECK(Report::kRequirement, mMaxValue == static_cast<double>(enumStrings.size() - 1));
  mEnumStrings = std::move(enumStrings);
  return *this;
}

ParameterInfo& ParameterInfo::withSmoothing(Seconds durationInSeconds)
{
  PARAMETER_CHECK(Report::kAssertion, mSmoothingInSeconds == 0.0s);
  PARAMETER_CHECK(Report::kRequirement, durationInSeconds >= 0.0s);
  PARAMETER_CHECK(Report::kRequirement, valueType() == flip_model::ValueType::kFloat);
  mSmoothingInSeconds = durationInSeconds;
  return *this;
}

ParameterInfo& ParameterInfo::withGainSmoothing() { return withSmoothing(0.004s); }

void ParameterInfo::setDeviceClassId(const std::string& deviceClassId)
{
  PARAMETER_CHECK(Report::kAssertion, !moDeviceClassId.has_value());
  moDeviceClassId = deviceClassId;
}

const std::string& ParameterInfo::deviceClassId() const
{
  PARAMETER_CHECK(Report::kAssertion, moDeviceClassId.has_value());
  return *moDeviceClassId;
}

const std::vector<std::string>& ParameterInfo::enumStrings() const
{
  PARAMETER_CHECK(Report::kAssertion, !mEnumStrings.empty());
  return mEnumStrings;
}

double ParameterInfo::minLinearValue() const { return mValueType == flip_model::ValueType::kFloat ? 0.0 : mMinValue; }

double ParameterInfo::maxLinearValue() const { return mValueType == flip_model::ValueType::kFloat ? 1.0 : mMaxValue; }

bool ParameterInfo::canHavePresetValue() const
{
  if (!moDeviceClassId)
    return false;
  static constexpr std::array<std::string_view, 4> kMixers{devices::kTrackMixer, devices::kReturnMixer,
                                                           devices::kMasterMixer, devices::kOutputMixer};
  for (const std::string_view mixer : kMixers)
    if (*moDeviceClassId == mixer)
      return false;
  return true;
}

namespace
{
// Below the range gives its lower end, above it the upper end; not-a-number passes.
double clampToRange(double value, double low, double high)
{
  if (value < low)
    return low;
  if (value > high)
    return high;
  return value;
}
} // namespace

double ParameterInfo::userToLinear(double userValue) const
{
  PARAMETER_CHECK(Report::kAssertion, userValue >= mMinValue);
  PARAMETER_CHECK(Report::kAssertion, userValue <= mMaxValue);
  return clampToRange(mpValueConverter->userToLinear(userValue), minLinearValue(), maxLinearValue());
}

double ParameterInfo::linearToUser(double linearValue) const
{
  PARAMETER_CHECK(Report::kAssertion, linearValue >= minLinearValue());
  PARAMETER_CHECK(Report::kAssertion, linearValue <= maxLinearValue());
  return clampToRange(mpValueConverter->linearToUser(linearValue), mMinValue, mMaxValue);
}

namespace
{
// The value rules of checkValue and validateValue, reported one way or the other.
void checkValueRules(Report report, double value, double mMinValue, double mMaxValue, flip_model::ValueType type)
{
  PARAMETER_CHECK(report, value >= mMinValue);
  PARAMETER_CHECK(report, value <= mMaxValue);
  if (type == flip_model::ValueType::kBool)
    PARAMETER_CHECK(report, value == 0.0 || value == 1.0);
  if (type == flip_model::ValueType::kInt || type == flip_model::ValueType::kEnum)
    PARAMETER_CHECK(report, isInteger(value));
}
} // namespace

void ParameterInfo::checkValue(double value) const
{
  checkValueRules(Report::kRequirement, value, mMinValue, mMaxValue, mValueType);
}

void ParameterInfo::validateValue(double value) const
{
  checkValueRules(Report::kValidation, value, mMinValue, mMaxValue, mValueType);
}

void ParameterInfo::checkValues() const
{
  checkValue(mMinValue);
  checkValue(mMaxValue);
  checkValue(mDefaultValue);
}

void ParameterInfo::checkValueConverter() const
{
  if (mpValueConverter == &assertingValueConverter())
    return;
  PARAMETER_CHECK(Report::kRequirement, areEffectivelyEqual(mpValueConverter->userToLinear(mMinValue), minLinearValue()));
  PARAMETER_CHECK(Report::kRequirement, areEffectivelyEqual(mpValueConverter->linearToUser(minLinearValue()), mMinValue));
  PARAMETER_CHECK(Report::kRequirement, areEffectivelyEqual(mpValueConverter->userToLinear(mMaxValue), maxLinearValue()));
  PARAMETER_CHECK(Report::kRequirement, areEffectivelyEqual(mpValueConverter->linearToUser(maxLinearValue()), mMaxValue));
}

bool ParameterInfo::areEffectivelyEqual(double lhs, double rhs) const
{
  if (mValueType != flip_model::ValueType::kFloat)
    return lhs == rhs;
  return std::abs(boost::math::float_distance(static_cast<float>(lhs), static_cast<float>(rhs))) <= kMaxFloatSteps;
}

bool operator==(const ParameterInfo& lhs, const ParameterInfo& rhs)
{
  return lhs.mId == rhs.mId && lhs.moDeviceClassId == rhs.moDeviceClassId && lhs.mValueType == rhs.mValueType
         && lhs.mDisplayName == rhs.mDisplayName && lhs.mShouldBeSerialized == rhs.mShouldBeSerialized
         && lhs.mCanBeAutomated == rhs.mCanBeAutomated && lhs.mMinValue == rhs.mMinValue
         && lhs.mMaxValue == rhs.mMaxValue && lhs.mDefaultValue == rhs.mDefaultValue
         && lhs.mEnumStrings == rhs.mEnumStrings && lhs.mSmoothingInSeconds == rhs.mSmoothingInSeconds
         && lhs.mpValueConverter == rhs.mpValueConverter && lhs.mpStringConverter == rhs.mpStringConverter;
}

std::ostream& operator<<(std::ostream& os, const ParameterInfo& info)
{
  os << "ParameterInfo{id: " << info.id() << ", deviceClassId: "
     << (info.isInsideDevice() ? info.deviceClassId() : std::string("<nullopt>")) << ", valueType: "
     << info.valueType() << ", displayName: " << info.displayName() << ", range: " << info.minValue() << ".."
     << info.maxValue() << ", default: " << info.defaultValue() << "}";
  return os;
}

} // namespace vantrel::device_definitions
