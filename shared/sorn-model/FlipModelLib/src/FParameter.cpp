#include "vantrel/flip_model/FParameter.h"

#include "flip/Class.h"
#include "vantrel/flip_model/Ancestor.h"
#include "vantrel/flip_model/IParameterInfoProvider.h"
#include "vantrel/flip_model/ModelAssert.h"
#include "vantrel/flip_model/ModelRequire.h"

namespace vantrel::flip_model
{

using device_definitions::ParameterInfo;

FParameter::FParameter(const ParameterInfo* pInfo) : mpParameterInfo(pInfo)
{
  VANTREL_MODEL_REQUIRE(pInfo);
  if (pInfo == nullptr)
    return;
  mId = pInfo->id();
  mManualValue = pInfo->defaultValue();
  mPresetValue = pInfo->defaultValue();
  mValue.setValue(pInfo->defaultValue());
}

FParameter::FParameter(flip::Default&) {}

FParameter::FParameter(flip::Default&, const ParameterInfo* pInfo) : mpParameterInfo(pInfo)
{
  VANTREL_MODEL_REQUIRE(pInfo);
}

FParameter::FParameter(FParameter&& other)
    : flip::Object(std::move(other)), mId(std::move(other.mId)), mManualValue(std::move(other.mManualValue)),
      mPresetValue(std::move(other.mPresetValue)), mEngineMessage(std::move(other.mEngineMessage)),
      mpParameterInfo(other.mpParameterInfo), mValue(other.mValue.value()),
      mIsGestureActive(other.mIsGestureActive.value()), mIsAutomationEnabled(other.mIsAutomationEnabled.value()),
      mEngineState(other.mEngineState.value())
{
}

FParameter::~FParameter() = default;

const ParameterInfo& FParameter::parameterInfo() const
{
  if (mpParameterInfo != nullptr)
    return *mpParameterInfo;
  const auto& provider = ancestor<IParameterInfoProvider>(*this);
  mpParameterInfo = provider.getParameterInfo(*this);
  VANTREL_MODEL_ASSERT(mpParameterInfo);
  return *mpParameterInfo;
}

const ParameterInfo* FParameter::findParameterInfo() const
{
  if (mpParameterInfo != nullptr)
    return mpParameterInfo;
  const auto* provider = ancestorPtr<IParameterInfoProvider>(*this);
  if (provider == nullptr)
    return nullptr;
  mpParameterInfo = provider->findParameterInfo(*this);
  return mpParameterInfo;
}

const FParameter& FParameter::mappedParameter() const
{
  return *this;
}

FParameter& FParameter::mappedParameter()
{
  return *this;
}

NameWithAbbreviation FParameter::displayName() const
{
  return parameterInfo().displayName();
}

void FParameter::setValue(double value)
{
  parameterInfo().checkValue(value);
  mManualValue = value;
}

void FParameter::setPresetValue(double value)
{
  VANTREL_MODEL_ASSERT(canHavePresetValue());
  parameterInfo().checkValue(value);
  mPresetValue = value;
}

double FParameter::presetValue() const
{
  VANTREL_MODEL_ASSERT(canHavePresetValue());
  return mPresetValue.value();
}

void FParameter::setIsGestureActive(bool isActive)
{
  if (isActive == mIsGestureActive.value())
    return;
  mEngineMessage.send(EngineMessage(FSetIsGestureActiveMessage(isActive)));
  mIsGestureActive.setValue(isActive);
}

void FParameter::setIsAutomationEnabled(bool isEnabled)
{
  if (isEnabled == mIsAutomationEnabled.value())
    return;
  mEngineMessage.send(EngineMessage(FSetIsAutomationEnabledMessage(isEnabled)));
  mIsAutomationEnabled.setValue(isEnabled);
}

void FParameter::observe()
{
  // A parameter read from a document takes its first shown value here.
  if (added() || mManualValue.changed())
    mValue.setValue(mManualValue.value());
}

void FParameter::validate() const
{
  const bool isNew = added();
  const bool idChanged = isNew || mId.changed();
  const bool manualChanged = isNew || mManualValue.changed();
  const bool presetChanged = isNew || mPresetValue.changed();
  if (!idChanged && !manualChanged && !presetChanged)
    return;
  const ParameterInfo* info = findParameterInfo();
  if (info == nullptr)
    detail::validation_failed("No definition for parameter \"" + id() + "\"", __FILE__, __LINE__);
  // A set's order and lookups go by id: a kept definition must be the one of this id.
  if (idChanged)
    VANTREL_VALIDATE(id() == info->id());
  if (manualChanged)
    info->validateValue(mManualValue.value());
  // A preset value is neither read nor written where the definition allows none.
  if (presetChanged && info->canHavePresetValue())
    info->validateValue(mPresetValue.value());
}

void FParameter::declare()
{
  flip::Class<FParameter>::declare()
      .name("sorn.Parameter")
      .member<flip::String, &FParameter::mId>("mId")
      .member<flip::Float, &FParameter::mManualValue>("mManualValue")
      .member<flip::Float, &FParameter::mPresetValue>("mPresetValue")
      .member<FMessage<EngineMessage>, &FParameter::mEngineMessage>("mEngineMessage");
}

} // namespace vantrel::flip_model
