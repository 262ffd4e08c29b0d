#include "vantrel/flip_model/FBreakpoint.h"

namespace vantrel::flip_model
{

void FBreakpoint::write(flip::StreamBinOut& stream) const
{
  stream << mBeatTime.value() << mValue;
}

void FBreakpoint::read(flip::StreamBinIn& stream)
{
  flip::StreamBinIn::Rollback rollback(stream);
  double beatTime = 0.0;
  double value = 0.0;
  stream >> beatTime >> value;
  mBeatTime = time::Beats(beatTime);
  mValue = value;
  rollback.commit();
}

std::ostream& operator<<(std::ostream& os, const FBreakpoint& breakpoint)
{
  return os << "(" << breakpoint.beatTime() << ", " << breakpoint.value() << ")";
}

} // namespace vantrel::flip_model
