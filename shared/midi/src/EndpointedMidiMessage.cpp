#include "vantrel/midi/EndpointedMidiMessage.h"

#include "vantrel/debugging/Assert.h"

#include <utility>

namespace vantrel::midi
{

EndpointedMidiMessage::EndpointedMidiMessage(int endpoint, MidiMessage message)
    : mEndpoint(endpoint), mMessage(std::move(message))
{
  VANTREL_ASSERT(mEndpoint >= kMinEndpoint && mEndpoint <= kMaxEndpoint);
}

std::ostream& operator<<(std::ostream& os, const EndpointedMidiMessage& m)
{
  return os << "Endpointed MIDI { endpoint: " << m.mEndpoint << ", message: " << m.mMessage << " }";
}

} // namespace vantrel::midi
