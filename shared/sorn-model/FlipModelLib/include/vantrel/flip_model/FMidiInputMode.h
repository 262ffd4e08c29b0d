#pragma once

// Which MIDI inputs feed a track: automatic, or a fixed set of endpoints.
// Stored as a flag and a 128-flag set; the automatic mode keeps the set
// empty, so switching between automatic and an empty fixed set changes only
// the flag.

#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FBitset.h"
#include "vantrel/flip_model/Validation.h"

#include <bitset>
#include <variant>

namespace vantrel::flip_model
{

// The track takes MIDI input automatically; the engine picks the endpoints.
struct AutoMidiInputMode
{
  friend bool operator==(const AutoMidiInputMode&, const AutoMidiInputMode&) = default;
};

// The track takes input from exactly the endpoints (0 to 127) whose flags are set.
struct FixedMidiInputMode
{
  std::bitset<128> mEndpoints;

  friend bool operator==(const FixedMidiInputMode&, const FixedMidiInputMode&) = default;
};

using MidiInputMode = std::variant<AutoMidiInputMode, FixedMidiInputMode>;

class FMidiInputMode : public flip::Object, public IValidatable
{
public:
  static void declare();

  explicit FMidiInputMode(flip::Default& tag);

  // Automatic when the flag is set, else the fixed set of the stored bytes.
  MidiInputMode get() const;
  // Automatic: the flag and 16 zero bytes; fixed: no flag and the set's bytes.
  void set(const MidiInputMode& mode);

  // The endpoint set has the size of 128 flags: a peer or a stored document
  // may send other bytes, which read as the empty set.
  void validate() const override;

private:
  flip::Bool mAutoMode;
  FBitset<128> mEndpoints;
};

} // namespace vantrel::flip_model
