#pragma once

// The kind of signal a device or a device chain takes in and gives out. The
// values are stored in songs; the document declares this enum under the name
// "FSignalType" with the enumerator texts "none", "audio" and "MIDI".

#include <cstdint>
#include <ostream>

namespace vantrel::flip_model
{

enum class FSignalType : std::int32_t
{
  kNone = 0,
  kAudio = 1,
  kMidi = 2,
};

inline std::ostream& operator<<(std::ostream& os, FSignalType type)
{
  switch (type)
  {
  case FSignalType::kNone: return os << "kNone";
  case FSignalType::kAudio: return os << "kAudio";
  case FSignalType::kMidi: return os << "kMidi";
  }
  return os << "FSignalType(" << static_cast<std::int32_t>(type) << ")";
}

} // namespace vantrel::flip_model
