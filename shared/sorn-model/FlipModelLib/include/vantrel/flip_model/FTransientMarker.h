#pragma once

// A transient of a sample: its time, whether it is volatile and its energy.
// Stored in a `flip::Vector` as 17-byte records: the time (big-endian double),
// the volatility (one byte) and the energy (big-endian double).

#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "vantrel/time/TimeUnits.h"

#include <cstdint>
#include <limits>
#include <ostream>

namespace vantrel::flip_model
{

class FTransientMarker
{
public:
  enum class Volatility : std::uint8_t
  {
    kVolatile = 0,
    kNonVolatile = 1,
  };

  FTransientMarker() = default;
  FTransientMarker(time::Seconds sampleTime, Volatility volatility, double energy)
      : mSampleTime(sampleTime), mVolatility(volatility), mEnergy(energy)
  {
  }

  time::Seconds sampleTime() const { return mSampleTime; }
  Volatility volatility() const { return mVolatility; }
  double energy() const { return mEnergy; }

  friend bool operator==(const FTransientMarker& a, const FTransientMarker& b)
  {
    return a.mSampleTime == b.mSampleTime && a.mVolatility == b.mVolatility && a.mEnergy == b.mEnergy;
  }
  friend bool operator!=(const FTransientMarker& a, const FTransientMarker& b) { return !(a == b); }
  // By time; at one time volatile first; then by energy.
  friend bool operator<(const FTransientMarker& a, const FTransientMarker& b);
  friend bool operator<=(const FTransientMarker& a, const FTransientMarker& b) { return a < b || a == b; }

  void write(flip::StreamBinOut& stream) const;
  // A NaN, a volatility byte above 1 or bytes that end early throw; the
  // marker and the stream then stay as they were.
  void read(flip::StreamBinIn& stream);

private:
  time::Seconds mSampleTime;
  Volatility mVolatility = Volatility::kNonVolatile;
  double mEnergy = std::numeric_limits<double>::lowest();
};

// "(sample-time: <time> s, volatile|non-volatile, energy: <energy>)".
std::ostream& operator<<(std::ostream& os, const FTransientMarker& marker);

} // namespace vantrel::flip_model
