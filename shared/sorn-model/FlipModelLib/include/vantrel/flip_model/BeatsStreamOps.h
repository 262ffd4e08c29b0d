#pragma once

// Beat distances on the framework's binary streams: the double, big-endian,
// 8 bytes. Lets a `flip::Vector` hold beat times.

#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "vantrel/time/TimeUnits.h"

namespace flip
{

inline StreamBinOut& operator<<(StreamBinOut& stream, const vantrel::time::Beats& beats)
{
  return stream << beats.value();
}

// A NaN throws, as for any double the stream reads.
inline StreamBinIn& operator>>(StreamBinIn& stream, vantrel::time::Beats& beats)
{
  double value = 0.0;
  stream >> value;
  beats = vantrel::time::Beats(value);
  return stream;
}

} // namespace flip
