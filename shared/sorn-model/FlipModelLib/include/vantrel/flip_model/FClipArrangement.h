#pragma once

// The clips of a track's timeline, and those being recorded.

#include "flip/Array.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FArrangementClip.h"

namespace vantrel::flip_model
{

class FClipArrangement : public flip::Object
{
public:
  static void declare();

  FClipArrangement() = default;

private:
  flip::Array<FArrangementClip> mClips;
  flip::Array<FArrangementClip> mRecordingClips;
};

} // namespace vantrel::flip_model
