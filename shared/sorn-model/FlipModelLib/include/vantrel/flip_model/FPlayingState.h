#pragma once

// What a track plays: the arrangement, a clip slot or nothing.

#include "flip/Enum.h"
#include "flip/Float.h"
#include "flip/Object.h"
#include "flip/ObjectRef.h"
#include "vantrel/flip_model/FClipSlot.h"

namespace vantrel::flip_model
{

class FPlayingState : public flip::Object
{
public:
  enum class Mode : std::int32_t
  {
    kArrangement = 0,
    kClipSlot = 1,
    kStopped = 2,
  };

  static void declare();

  FPlayingState() = default;

private:
  flip::Enum<Mode> mMode;
  flip::ObjectRef<FClipSlot> mPlayingClipSlot;
  flip::Float mSessionClipStartTime;
};

} // namespace vantrel::flip_model
