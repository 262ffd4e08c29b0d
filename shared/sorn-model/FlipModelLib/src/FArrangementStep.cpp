#include "vantrel/flip_model/FArrangementStep.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FArrangementStep::FArrangementStep(flip::Default&) {}

void FArrangementStep::declare()
{
  flip::Class<FArrangementStep>::declare()
      .name("sorn.ArrangementStep")
      .member<flip::Float, &FArrangementStep::mLength>("mLength");
}

} // namespace vantrel::flip_model
