#include "vantrel/flip_model/FAutomationList.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

void FAutomationList::declare()
{
  flip::Class<FAutomationList>::declare()
      .name("sorn.AutomationList")
      .member<flip::Array<FAutomation>, &FAutomationList::mAutomations>("mAutomations");
}

} // namespace vantrel::flip_model
