#pragma once

// The arpeggiator of a MIDI track: on or off, the rate at which held notes
// repeat and the order in which they play. Every enumerator is a valid
// setting, so there is nothing to validate. Main thread only.

#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/Enum.h"
#include "flip/Object.h"
#include "vantrel/flip_model/Enums.h"

#include <ostream>
#include <string>

namespace vantrel::flip_model
{

// 9 and 4.
int numArpeggiatorRateEntries();
int numArpeggiatorStyleEntries();

// The declared names ("1/4t", "chordRepeat"); a value that is no enumerator fails the enum's lookup.
std::string arpeggiatorRateName(ArpeggiatorRate rate);
std::string arpeggiatorStyleName(ArpeggiatorStyle style);

// Notes per beat at the rate (1.0 for "1/4", 1.5 for "1/4t"); another value is a failed assertion.
double arpeggiatorRateInGridTicksPerBeat(ArpeggiatorRate rate);

// The declared name.
std::ostream& operator<<(std::ostream& os, ArpeggiatorRate rate);
std::ostream& operator<<(std::ostream& os, ArpeggiatorStyle style);

class FArpeggiator : public flip::Object
{
public:
  static void declare();

  // A new arpeggiator: off, "1/16", "chordRepeat".
  FArpeggiator();
  // For reading a document: off, "1/4", "chordRepeat" until the stored values arrive.
  explicit FArpeggiator(flip::Default& tag);

  bool isEnabled() const { return mIsEnabled; }
  void setIsEnabled(bool isEnabled) { mIsEnabled = isEnabled; }
  flip::Bool& isEnabledRef() { return mIsEnabled; }
  const flip::Bool& isEnabledRef() const { return mIsEnabled; }

  ArpeggiatorRate rate() const { return mRate; }
  void setRate(ArpeggiatorRate rate) { mRate = rate; }
  flip::Enum<ArpeggiatorRate>& rateRef() { return mRate; }
  const flip::Enum<ArpeggiatorRate>& rateRef() const { return mRate; }

  ArpeggiatorStyle style() const { return mStyle; }
  void setStyle(ArpeggiatorStyle style) { mStyle = style; }
  flip::Enum<ArpeggiatorStyle>& styleRef() { return mStyle; }
  const flip::Enum<ArpeggiatorStyle>& styleRef() const { return mStyle; }

private:
  flip::Bool mIsEnabled;
  flip::Enum<ArpeggiatorRate> mRate;
  flip::Enum<ArpeggiatorStyle> mStyle;
};

} // namespace vantrel::flip_model
