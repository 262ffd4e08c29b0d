#include "vantrel/flip_model/FPlayingState.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

void FPlayingState::declare()
{
  flip::EnumClass<Mode>::declare()
      .name("sorn.PlayingState.Mode")
      .enumerator<Mode::kArrangement>("arrangement")
      .enumerator<Mode::kClipSlot>("clipSlot")
      .enumerator<Mode::kStopped>("stopped");

  flip::Class<FPlayingState>::declare()
      .name("sorn.PlayingState")
      .member<flip::Enum<Mode>, &FPlayingState::mMode>("mMode")
      .member<flip::ObjectRef<FClipSlot>, &FPlayingState::mPlayingClipSlot>("mPlayingClipSlot")
      .member<flip::Float, &FPlayingState::mSessionClipStartTime>("mSessionClipStartTime");
}

} // namespace vantrel::flip_model
