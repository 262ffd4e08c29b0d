#pragma once

// A time signature: beats per bar over the note value of a beat.

#include "KRVSharedTypesExport.h"

namespace vantrel::app
{

class KRVSHAREDTYPES_EXPORT TimeSignature
{
public:
  static constexpr int kMaximumNumerator = 99;

  // Never fails: a numerator outside 1...99, or else a denominator other than 1, 2,
  // 4, 8 or 16, is logged as an error and gives 4/4.
  TimeSignature(int numerator, int denominator);

  int numerator() const { return mNumerator; }
  int denominator() const { return mDenominator; }

  // These throw std::invalid_argument, keeping the time signature as it was, for a
  // value the constructor would not take.
  void setNumerator(int numerator);
  void setDenominator(int denominator);

  // Quarter-note beats in one bar: numerator × 4 ÷ denominator.
  double numberOfBeatsPerBar() const;

  friend bool operator==(const TimeSignature&, const TimeSignature&) = default;

private:
  int mNumerator = 4;
  int mDenominator = 4;
};

} // namespace vantrel::app
