#pragma once

// A span of beats that loops or not: a clip region's loop and the song's loop.
// Built and changed on the main thread, inside a transaction once it belongs
// to a document. Start and end are beat distances; nothing is asked of the
// grid or the sign, only that the span is not empty.

#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/Float.h"
#include "flip/Object.h"
#include "vantrel/flip_model/Validation.h"
#include "vantrel/time/TimeUnits.h"

#include <ostream>

namespace vantrel::flip_model
{

class FLoop : public flip::Object, public IValidatable
{
public:
  // A loop as a plain value.
  struct Values
  {
    Values() = default;
    Values(time::Beats start, time::Beats end, bool isEnabled) : mStart(start), mEnd(end), mIsEnabled(isEnabled) {}

    time::Beats mStart;
    time::Beats mEnd;
    bool mIsEnabled = false;

    friend bool operator==(const Values&, const Values&) = default;
  };

  static void declare();

  // For a document read: 0 to 0, off, until the stored values arrive.
  explicit FLoop(flip::Default& tag);
  // Stores the values, then requires (model requirement) that they are valid.
  explicit FLoop(const Values& values);

  Values get() const;
  // Model requirement: valid values. A hook that returns lets them be stored.
  void set(const Values& values);

  // The span is not empty.
  void validate() const override;

private:
  flip::Float mStart;
  flip::Float mEnd;
  flip::Bool mIsEnabled;
};

// Start strictly before end, whether looping is on or off.
bool isValid(const FLoop::Values& values);

// Start and end moved to the nearest beat tick, halves away from zero.
FLoop::Values quantize(const FLoop::Values& values);

// "{ <start> beats, <end> beats, true|false }".
std::ostream& operator<<(std::ostream& os, const FLoop::Values& values);

} // namespace vantrel::flip_model
