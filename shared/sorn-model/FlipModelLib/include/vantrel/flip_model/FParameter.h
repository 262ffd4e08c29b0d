#pragma once

// One device parameter: its id, its values and its engine messages.

#include "flip/Blob.h"
#include "flip/Class.h"
#include "flip/Float.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FMessage.h"
#include "vantrel/flip_model/FParameterMessages.h"

#include <variant>

namespace vantrel::flip_model
{

class FParameter : public flip::Object
{
public:
  static void declare();

  explicit FParameter(flip::Default& tag);

private:
  flip::String mId;
  flip::Float mManualValue;
  flip::Float mPresetValue;
  FMessage<std::variant<FSetIsGestureActiveMessage, FSetIsAutomationEnabledMessage>> mEngineMessage;
};

} // namespace vantrel::flip_model
