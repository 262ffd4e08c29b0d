#include "vantrel/flip_model/FParameter.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FParameter::FParameter(flip::Default&) {}

void FParameter::declare()
{
  flip::Class<FParameter>::declare()
      .name("sorn.Parameter")
      .member<flip::String, &FParameter::mId>("mId")
      .member<flip::Float, &FParameter::mManualValue>("mManualValue")
      .member<flip::Float, &FParameter::mPresetValue>("mPresetValue")
      .member<FMessage<std::variant<FSetIsGestureActiveMessage, FSetIsAutomationEnabledMessage>>,
              &FParameter::mEngineMessage>("mEngineMessage");
}

} // namespace vantrel::flip_model
