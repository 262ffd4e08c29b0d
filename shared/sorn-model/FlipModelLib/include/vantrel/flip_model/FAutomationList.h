#pragma once

// The automation curves of a track, one per automated parameter.

#include "flip/Array.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FAutomation.h"

namespace vantrel::flip_model
{

class FAutomationList : public flip::Object
{
public:
  static void declare();

  FAutomationList() = default;

private:
  flip::Array<FAutomation> mAutomations;
};

} // namespace vantrel::flip_model
