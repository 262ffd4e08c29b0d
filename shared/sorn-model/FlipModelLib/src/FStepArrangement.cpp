#include "vantrel/flip_model/FStepArrangement.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

void FStepArrangement::declare()
{
  flip::Class<FStepArrangement>::declare()
      .name("sorn.StepArrangement")
      .member<flip::Array<ContainableOptional<FArrangementStep>>, &FStepArrangement::mSteps>("mSteps")
      .member<FMessage<std::variant<FTriggerStepArrangementMessage, FEnableAllStepArrangementMessage,
                                    FStopStepArrangementMessage>>,
              &FStepArrangement::mEngineMessage>("mEngineMessage");
}

} // namespace vantrel::flip_model
