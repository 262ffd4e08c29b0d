#pragma once

// Sample-and-hold rates as note lengths: an exponent v of two shows as
// "1 / 2^-v" below zero and as 2^v from zero on ("1 / 16" for -4). Typed text
// is never read. Values outside the leaf's range show its nearest end.

#include "vantrel/devicekit/Properties.h"

#include <algorithm>
#include <string>

namespace vantrel::devices::auto_filter2
{

class SyncedRateStringConverter
{
public:
  using DisplayValue = int;

  SyncedRateStringConverter(int minimum, int maximum) : mMinimum(minimum), mMaximum(maximum) {}
  explicit SyncedRateStringConverter(const devicekit::UserValueProperty<int>& property)
      : SyncedRateStringConverter(property.min, property.max)
  {
  }

  std::string toDisplayString(int exponent) const
  {
    // Powers of two up to 2^30 fit an int.
    const int clamped = std::clamp(std::clamp(exponent, mMinimum, mMaximum), -30, 30);
    if (clamped < 0)
      return "1 / " + std::to_string(1 << -clamped);
    return std::to_string(1 << clamped);
  }

private:
  int mMinimum;
  int mMaximum;
};

} // namespace vantrel::devices::auto_filter2
