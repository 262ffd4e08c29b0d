#include "vantrel/flip_model/FClipContent.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FClipContent::~FClipContent() = default;

void FClipContent::declare()
{
  flip::Class<FClipContent>::declare()
      .name("sorn.ClipContent")
      .member<flip::Float, &FClipContent::mStepEditorScrollPosition>("mStepEditorScrollPosition");
}

} // namespace vantrel::flip_model
