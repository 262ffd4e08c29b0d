#include "vantrel/flip_model/FWarpMarker.h"

#include "TickGrid.h"
#include "vantrel/flip_model/ModelRequire.h"

namespace vantrel::flip_model
{

FWarpMarker::FWarpMarker(time::Seconds seconds, time::Beats beats) : mSeconds(seconds), mBeats(beats)
{
  VANTREL_MODEL_REQUIRE_TEXT(seconds >= time::Seconds(0.0), "seconds >= 0.0_s");
  VANTREL_MODEL_REQUIRE_TEXT(detail::isOnTickGrid(beats), "isQuantized(beats)");
}

void FWarpMarker::write(flip::StreamBinOut& stream) const
{
  stream << mSeconds.value() << mBeats.value();
}

void FWarpMarker::read(flip::StreamBinIn& stream)
{
  flip::StreamBinIn::Rollback rollback(stream);
  double seconds = 0.0;
  double beats = 0.0;
  stream >> seconds >> beats;
  mSeconds = time::Seconds(seconds);
  mBeats = time::Beats(beats);
  rollback.commit();
}

std::ostream& operator<<(std::ostream& os, const FWarpMarker& marker)
{
  return os << "(" << marker.beats() << ", " << marker.seconds() << ")";
}

} // namespace vantrel::flip_model
