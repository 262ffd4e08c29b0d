#include "vantrel/flip_model/FAutomation.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FAutomation::FAutomation(flip::Default&) {}

void FAutomation::declare()
{
  flip::Class<FAutomation>::declare()
      .name("sorn.Automation")
      .member<flip::ObjectRef<FParameter>, &FAutomation::mpParameter>("mpParameter")
      .member<flip::Vector<FBreakpoint>, &FAutomation::mBreakpoints>("mBreakpoints");
}

} // namespace vantrel::flip_model
