#pragma once

// A kind of device, apart from any document: who made it, whether it is an
// instrument, an audio effect or a MIDI effect, its class id and optionally a
// name for the new device. It travels as a device URI, such as
// "device:vantrel:instr:instrumentRack" or "device:vantrel:audiofx:chorus?n=My%20Chorus",
// from the app and the song templates to the code that inserts devices.
//
// Grammar (whole text, case-sensitive): "device:", a vendor of ASCII letters,
// digits and underscores, ":", "audiofx", "midifx" or "instr", ":", a class id
// without "?" and "#", then optionally "?n=" and a name without "#". The class
// id and the name are percent-decoded on reading and percent-encoded on
// writing. Parsing never throws: bad text gives the invalid identifier.

#include "vantrel/flip_model/FSignalType.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace vantrel::flip_model
{

struct DeviceIdentifier
{
  enum class Category : std::int32_t
  {
    kUndefined = 0,
    // "instr": MIDI in, audio out.
    kInstrument = 1,
    // "audiofx": audio in, audio out.
    kAudioEffect = 2,
    // "midifx": MIDI in, MIDI out.
    kMidiEffect = 3,
  };

  std::string vendor;
  // Decoded; the key of the device definitions.
  std::string classId;
  // Decoded; empty when the URI names none.
  std::string name;
  Category category = Category::kUndefined;

  // A vendor, a class id and a category.
  bool isValid() const;
  // The device URI; empty for an invalid identifier.
  std::string to_string() const;

  friend bool operator==(const DeviceIdentifier&, const DeviceIdentifier&) = default;
};

// The identifier a device URI names; the invalid identifier for text that is not one.
DeviceIdentifier makeDeviceIdentifier(std::string_view text);

// What a device of the identifier's category takes in and gives out; kNone for kUndefined.
FSignalType inputSignalType(const DeviceIdentifier& identifier);
FSignalType outputSignalType(const DeviceIdentifier& identifier);

// Writes the device URI.
std::ostream& operator<<(std::ostream& os, const DeviceIdentifier& identifier);

} // namespace vantrel::flip_model
