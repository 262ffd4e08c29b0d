#include "vantrel/flip_model/FStepArrangementMessages.h"

namespace vantrel::flip_model
{

void FTriggerStepArrangementMessage::write(flip::StreamBinOut& stream) const
{
  mStepRef.write(stream);
  stream << mActivateAllTracks;
}

void FTriggerStepArrangementMessage::read(flip::StreamBinIn& stream)
{
  flip::StreamBinIn::Rollback rollback(stream);
  flip::Ref stepRef;
  bool activateAllTracks = true;
  stepRef.read(stream);
  stream >> activateAllTracks;
  mStepRef = stepRef;
  mActivateAllTracks = activateAllTracks;
  rollback.commit();
}

} // namespace vantrel::flip_model
