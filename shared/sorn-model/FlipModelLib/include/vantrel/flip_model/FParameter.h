#pragma once

// One settable value of the song: a parameter of a device, a mixer, a send,
// the transport or an audio clip. The document keeps what belongs to this
// instance: its id, the value the user set (the manual value, in user units),
// the value a preset set, and a channel of control messages to the engine.
// Everything that describes the kind of value (type, range, default, names,
// conversions, smoothing) belongs to its definition, a `ParameterInfo` of the
// device registry: given at construction, or asked once of the nearest
// enclosing `IParameterInfoProvider` and kept.
//
// Beside the stored values a parameter carries four observable values that are
// never stored, undone or sent to peers: the value as shown (it follows the
// manual value when the change is observed, and the engine writes the value it
// plays), whether a touch gesture is in progress, whether automation is
// enabled, and what the engine reports driving it.
//
// Main thread only (the document's thread). Broken rules: a value outside the
// definition is a model requirement; asking a definition that no provider
// gives, and preset access where the definition allows none, are failed
// assertions; `validate` refuses, without stopping, a changed value outside
// the definition or a parameter whose definition is unknown.

#include "flip/Blob.h"
#include "flip/Class.h"
#include "flip/Float.h"
#include "flip/Object.h"
#include "vantrel/device_definitions/ParameterInfo.h"
#include "vantrel/flip_model/EngineProperty.h"
#include "vantrel/flip_model/FMessage.h"
#include "vantrel/flip_model/FParameterMessages.h"
#include "vantrel/flip_model/NameWithAbbreviation.h"
#include "vantrel/flip_model/ParameterState.h"
#include "vantrel/flip_model/ScopedFlipObserver.h"
#include "vantrel/flip_model/Validation.h"
#include "vantrel/flip_model/ValueType.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vantrel::flip_model
{

class FParameter : public flip::Object, public ISelfObserver, public IValidatable
{
public:
  using EngineMessage = std::variant<FSetIsGestureActiveMessage, FSetIsAutomationEnabledMessage>;

  static void declare();

  // A new parameter of the definition: its id, and its default as manual,
  // preset and shown value. Requires a definition (model requirement "pInfo");
  // when a hook lets a null one go on, the parameter is empty and asks its
  // provider later.
  explicit FParameter(const device_definitions::ParameterInfo* pInfo);
  // For reading a document: empty id, 0.0 everywhere, no definition yet.
  explicit FParameter(flip::Default& tag);
  // For reading a document where the definition is known: like the previous
  // one, with the definition kept (model requirement "pInfo").
  FParameter(flip::Default& tag, const device_definitions::ParameterInfo* pInfo);
  // Moves every member; the observable values keep their values, not their connections.
  FParameter(FParameter&& other);
  FParameter(const FParameter&) = delete;
  FParameter& operator=(const FParameter&) = delete;
  ~FParameter() override;

  // The definition: the kept one, else the provider's answer, then kept. No
  // provider, or a null answer, is a failed assertion.
  const device_definitions::ParameterInfo& parameterInfo() const;
  // The same without failing: null when no definition is known (data from outside).
  const device_definitions::ParameterInfo* findParameterInfo() const;

  // What the definition says.
  ValueType valueType() const { return parameterInfo().valueType(); }
  bool canBeAutomated() const { return parameterInfo().canBeAutomated(); }
  bool shouldBeSerialized() const { return parameterInfo().shouldBeSerialized(); }
  bool canHavePresetValue() const { return parameterInfo().canHavePresetValue(); }
  double minValue() const { return parameterInfo().minValue(); }
  double maxValue() const { return parameterInfo().maxValue(); }
  double defaultValue() const { return parameterInfo().defaultValue(); }
  const device_definitions::IValueConverter& valueConverter() const { return parameterInfo().valueConverter(); }
  const std::vector<std::string>& enumStrings() const { return parameterInfo().enumStrings(); }
  device_definitions::Seconds smoothingInSeconds() const { return parameterInfo().smoothingInSeconds(); }
  std::string toDisplayString(double value) const { return parameterInfo().toDisplayString(value); }
  std::string toShortDisplayString(double value) const { return parameterInfo().toShortDisplayString(value); }
  // Empty when the text is not a value.
  std::optional<double> fromString(const std::string& text) const { return parameterInfo().fromString(text); }
  // Between user units and the linear 0..1 scale of controls; the argument must lie in its range.
  double userToLinear(double userValue) const { return parameterInfo().userToLinear(userValue); }
  double linearToUser(double linearValue) const { return parameterInfo().linearToUser(linearValue); }

  // The parameter this one stands for: itself (a macro answers its target).
  virtual const FParameter& mappedParameter() const;
  virtual FParameter& mappedParameter();
  // A copy of the definition's display name.
  virtual NameWithAbbreviation displayName() const;

  const std::string& id() const { return mId.value(); }

  // The value as shown, in user units; the engine side writes the played value through `valueRef`.
  double value() const { return mValue.value(); }
  EngineProperty<double>& valueRef() { return mValue; }

  // Checks `value` against the definition (model requirements; never clamps)
  // and makes it the manual value. The shown value follows once the change is observed.
  void setValue(double value);
  double manualValue() const { return mManualValue.value(); }
  flip::Float& manualValueRef() { return mManualValue; }
  const flip::Float& manualValueRef() const { return mManualValue; }

  // Only where the definition allows a preset value (failed assertion otherwise).
  void setPresetValue(double value);
  double presetValue() const;

  // A change sends its message to the engine, then sets the flag and notifies;
  // setting the flag it holds does nothing.
  void setIsGestureActive(bool isActive);
  bool isGestureActive() const { return mIsGestureActive.value(); }
  EngineProperty<bool>& isGestureActiveRef() { return mIsGestureActive; }
  void setIsAutomationEnabled(bool isEnabled);
  bool isAutomationEnabled() const { return mIsAutomationEnabled.value(); }
  EngineProperty<bool>& isAutomationEnabledRef() { return mIsAutomationEnabled; }

  // The messages of the change in progress, for the engine layers.
  const FMessage<EngineMessage>& engineMessage() const { return mEngineMessage; }

  // Written by the engine's parameter-state reader only.
  ParameterState engineState() const { return mEngineState.value(); }
  EngineProperty<ParameterState>& engineStateRef() { return mEngineState; }

  // The self-observer pass after a change: a changed manual value becomes the shown value.
  void observe() override;

  // After a change of the id, the manual or the preset value (or when the
  // parameter is new): the definition must be known, be the definition of the
  // id, and the changed values must be valid for it.
  void validate() const override;

private:
  flip::String mId;
  flip::Float mManualValue;
  flip::Float mPresetValue;
  FMessage<EngineMessage> mEngineMessage;

  // Definitions belong to the registry, which lives as long as the process.
  mutable const device_definitions::ParameterInfo* mpParameterInfo = nullptr;
  EngineProperty<double> mValue;
  EngineProperty<bool> mIsGestureActive{false};
  EngineProperty<bool> mIsAutomationEnabled{true};
  EngineProperty<ParameterState> mEngineState{ParameterState::notAutomated};
};

} // namespace vantrel::flip_model
