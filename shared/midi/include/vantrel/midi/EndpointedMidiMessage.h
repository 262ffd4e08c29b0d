#pragma once

#include "vantrel/midi/MidiMessage.h"

#include <ostream>

namespace vantrel::midi
{

// Endpoints -2 and -1 are accepted in a message but are not user endpoints.
inline constexpr int kMinEndpoint = -2;
inline constexpr int kMaxEndpoint = 127;
inline constexpr int kMaxUserEndpoint = 127;

// Whether `endpoint` is one a user can pick: 0 to 127.
constexpr bool isValidUserEndpoint(int endpoint)
{
  return endpoint >= 0 && endpoint <= kMaxUserEndpoint;
}

// A MIDI message with the endpoint it came from or goes to.
class EndpointedMidiMessage
{
public:
  // Endpoint 0 and a note-on of note 0, velocity 0, without an id.
  EndpointedMidiMessage() = default;
  // The endpoint must lie from kMinEndpoint to kMaxEndpoint.
  EndpointedMidiMessage(int endpoint, MidiMessage message);

  int endpoint() const { return mEndpoint; }
  const MidiMessage& message() const { return mMessage; }
  MidiMessage& message() { return mMessage; }

  friend bool operator==(const EndpointedMidiMessage&, const EndpointedMidiMessage&) = default;
  friend std::ostream& operator<<(std::ostream& os, const EndpointedMidiMessage& m);

private:
  int mEndpoint = 0;
  MidiMessage mMessage;
};

} // namespace vantrel::midi
