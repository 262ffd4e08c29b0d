#include "vantrel/flip_model/FTransportMessages.h"

namespace vantrel::flip_model
{

void FSetTimeMessage::write(flip::StreamBinOut& stream) const
{
  stream << mTime.value();
}

void FSetTimeMessage::read(flip::StreamBinIn& stream)
{
  double time = 0.0;
  stream >> time;
  mTime = time::Beats(time);
}

void FPlayFromMessage::write(flip::StreamBinOut& stream) const
{
  stream << mTime.value() << mCountInDuration.value() << mForceTielSessionSync;
}

// Read aside first: a message that fails to read stays as it was.
void FPlayFromMessage::read(flip::StreamBinIn& stream)
{
  flip::StreamBinIn::Rollback rollback(stream);
  double time = 0.0;
  double countIn = 0.0;
  bool force = false;
  stream >> time >> countIn >> force;
  *this = FPlayFromMessage(time::Beats(time), time::Beats(countIn), force);
  rollback.commit();
}

} // namespace vantrel::flip_model
