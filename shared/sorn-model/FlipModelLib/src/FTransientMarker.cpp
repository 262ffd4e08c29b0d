#include "vantrel/flip_model/FTransientMarker.h"

namespace vantrel::flip_model
{

bool operator<(const FTransientMarker& a, const FTransientMarker& b)
{
  if (a.mSampleTime != b.mSampleTime)
    return a.mSampleTime < b.mSampleTime;
  if (a.mVolatility != b.mVolatility)
    return a.mVolatility == FTransientMarker::Volatility::kVolatile;
  return a.mEnergy < b.mEnergy;
}

void FTransientMarker::write(flip::StreamBinOut& stream) const
{
  stream << mSampleTime.value() << (mVolatility == Volatility::kNonVolatile) << mEnergy;
}

void FTransientMarker::read(flip::StreamBinIn& stream)
{
  flip::StreamBinIn::Rollback rollback(stream);
  double sampleTime = 0.0;
  bool nonVolatile = true;
  double energy = 0.0;
  stream >> sampleTime >> nonVolatile >> energy;
  mSampleTime = time::Seconds(sampleTime);
  mVolatility = nonVolatile ? Volatility::kNonVolatile : Volatility::kVolatile;
  mEnergy = energy;
  rollback.commit();
}

std::ostream& operator<<(std::ostream& os, const FTransientMarker& marker)
{
  return os << "(sample-time: " << marker.sampleTime() << ", "
            << (marker.volatility() == FTransientMarker::Volatility::kVolatile ? "volatile" : "non-volatile")
            << ", energy: " << marker.energy() << ")";
}

} // namespace vantrel::flip_model
