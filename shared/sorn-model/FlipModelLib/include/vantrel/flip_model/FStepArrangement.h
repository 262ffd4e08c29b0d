#pragma once

// The steps of a song's step arrangement and its engine commands.

#include "flip/Array.h"
#include "flip/Object.h"
#include "vantrel/flip_model/ContainableOptional.h"
#include "vantrel/flip_model/FArrangementStep.h"
#include "vantrel/flip_model/FMessage.h"
#include "vantrel/flip_model/FStepArrangementMessages.h"

#include <variant>

namespace vantrel::flip_model
{

class FStepArrangement : public flip::Object
{
public:
  static void declare();

  FStepArrangement() = default;

private:
  flip::Array<ContainableOptional<FArrangementStep>> mSteps;
  FMessage<std::variant<FTriggerStepArrangementMessage, FEnableAllStepArrangementMessage, FStopStepArrangementMessage>>
      mEngineMessage;
};

} // namespace vantrel::flip_model
