#pragma once

// Base of the audio and MIDI content of clips.

#include "flip/Float.h"
#include "flip/Object.h"

namespace vantrel::flip_model
{

class FClipContent : public flip::Object
{
public:
  static void declare();

  ~FClipContent() override = 0;

private:
  flip::Float mStepEditorScrollPosition;
};

} // namespace vantrel::flip_model
