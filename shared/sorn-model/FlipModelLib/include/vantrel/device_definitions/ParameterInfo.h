#pragma once

// The definition of one parameter of a device, a mixer or another owner: id,
// value kind, names, range, default, how values are shown and parsed, how user
// values map to the linear scale of controls, enum strings and smoothing.
//
// Records are built once, while the device definitions are made (the builder
// steps `withEnumStrings`, `withSmoothing`, `withGainSmoothing` and
// `setDeviceClassId` belong to that phase), and only read afterwards, from any
// thread. A record never owns its converters: they are process-wide immutable
// objects, shared and compared by identity. `userToLinear` and `linearToUser`
// neither allocate nor lock; values from outside (songs, presets, peers, MIDI)
// must pass `validateValue` or be clamped before they reach them.
//
// Broken rules: builder misuse and out-of-range conversions are assertions
// (the process ends); inconsistent ranges, kinds and converters are model
// requirements; `validateValue` throws `flip_model::ValidationException`.

#include "vantrel/device_definitions/CanBeAutomated.h"
#include "vantrel/device_definitions/ShouldBeSerialized.h"
#include "vantrel/flip_model/NameWithAbbreviation.h"
#include "vantrel/flip_model/ValueType.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::device_definitions
{

using Seconds = std::chrono::duration<double>;

// Shows and parses user values.
class IStringConverter
{
public:
  virtual ~IStringConverter() = default;

  virtual std::string toDisplayString(double value) const = 0;
  // The display string unless a converter has a shorter form.
  virtual std::string toShortDisplayString(double value) const { return toDisplayString(value); }
  // Empty when the text is not a value.
  virtual std::optional<double> fromString(const std::string& text) const = 0;
};

// Maps user values to linear values and back.
class IValueConverter
{
public:
  virtual ~IValueConverter() = default;

  virtual double userToLinear(double userValue) const = 0;
  virtual double linearToUser(double linearValue) const = 0;
};

// Stand-ins for records that must never convert: any use is a failed assertion.
class AssertingStringConverter final : public IStringConverter
{
public:
  std::string toDisplayString(double value) const override;
  std::string toShortDisplayString(double value) const override;
  std::optional<double> fromString(const std::string& text) const override;
};

class AssertingValueConverter final : public IValueConverter
{
public:
  double userToLinear(double userValue) const override;
  double linearToUser(double linearValue) const override;
};

const AssertingStringConverter& assertingStringConverter();
const AssertingValueConverter& assertingValueConverter();

class ParameterInfo
{
public:
  // Checks minimum, maximum and default against range and kind, then the
  // converter's mapping of the range ends (model requirements).
  ParameterInfo(std::string id, flip_model::ValueType valueType, flip_model::NameWithAbbreviation displayName,
                ShouldBeSerialized shouldBeSerialized, CanBeAutomated canBeAutomated, double minValue,
                double maxValue, double defaultValue, const IStringConverter& stringConverter,
                const IValueConverter& valueConverter);

  // Builder steps, while a definition is put together.
  ParameterInfo& withEnumStrings(std::vector<std::string> enumStrings); // once, kEnum with range 0..count - 1
  ParameterInfo& withSmoothing(Seconds durationInSeconds);               // once (0 may be replaced), kFloat only
  ParameterInfo& withGainSmoothing();                                    // 0.004 s
  void setDeviceClassId(const std::string& deviceClassId);               // once

  const std::string& id() const { return mId; }
  flip_model::ValueType valueType() const { return mValueType; }
  const flip_model::NameWithAbbreviation& displayName() const { return mDisplayName; }
  bool shouldBeSerialized() const { return mShouldBeSerialized; }
  bool canBeAutomated() const { return mCanBeAutomated; }
  double minValue() const { return mMinValue; }
  double maxValue() const { return mMaxValue; }
  double defaultValue() const { return mDefaultValue; }
  const IValueConverter& valueConverter() const { return *mpValueConverter; }
  const IStringConverter& stringConverter() const { return *mpStringConverter; }
  Seconds smoothingInSeconds() const { return mSmoothingInSeconds; }

  bool isInsideDevice() const { return moDeviceClassId.has_value(); }
  const std::string& deviceClassId() const; // asserts a stamped id
  const std::vector<std::string>& enumStrings() const; // asserts strings

  // 0 and 1 for kFloat; the user range otherwise.
  double minLinearValue() const;
  double maxLinearValue() const;

  // Not for records outside a device nor for the track, return, master and output mixers.
  bool canHavePresetValue() const;

  std::string toDisplayString(double value) const { return mpStringConverter->toDisplayString(value); }
  std::string toShortDisplayString(double value) const { return mpStringConverter->toShortDisplayString(value); }
  std::optional<double> fromString(const std::string& text) const { return mpStringConverter->fromString(text); }

  // Asserts the argument's range; the result is clamped to the other range.
  double userToLinear(double userValue) const;
  double linearToUser(double linearValue) const;

  void checkValue(double value) const;    // model requirements
  void validateValue(double value) const; // throws flip_model::ValidationException
  void checkValues() const;
  void checkValueConverter() const;

  friend bool operator==(const ParameterInfo& lhs, const ParameterInfo& rhs);

private:
  bool areEffectivelyEqual(double lhs, double rhs) const;

  std::string mId;
  std::optional<std::string> moDeviceClassId;
  flip_model::ValueType mValueType;
  flip_model::NameWithAbbreviation mDisplayName;
  bool mShouldBeSerialized;
  bool mCanBeAutomated;
  double mMinValue;
  double mMaxValue;
  double mDefaultValue;
  std::vector<std::string> mEnumStrings;
  Seconds mSmoothingInSeconds{0.0};
  const IStringConverter* mpStringConverter;
  const IValueConverter* mpValueConverter;
};

std::ostream& operator<<(std::ostream& os, const ParameterInfo& info);

} // namespace vantrel::device_definitions
