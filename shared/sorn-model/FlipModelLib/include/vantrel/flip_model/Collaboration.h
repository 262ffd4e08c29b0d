#pragma once

// A document's connection to a collaboration session. This form holds what a
// document support object needs while no session runs: the session number
// drawn at construction, no port and no connection. Sessions themselves
// (hosting, joining, processing) come with the collaboration transport.
// Main thread only.

#include "flip/detail/DocumentBase.h"

#include <cstdint>

namespace vantrel::flip_model
{

class Collaboration
{
public:
  // What `connectionState` answers.
  enum ConnectionState : std::int32_t
  {
    kNone = 0,    // no session
    kHosting = 1, // a server of this document runs
    kJoined = 2,  // connected to a session elsewhere
  };

  // Draws the session number from the platform's random source.
  explicit Collaboration(flip::DocumentBase& document);
  Collaboration(const Collaboration&) = delete;
  Collaboration& operator=(const Collaboration&) = delete;

  // Ends any session; the port reads 0 afterwards.
  void stop() { mPort = 0; }

  std::int32_t connectionState() const { return kNone; }
  std::uint16_t connectedPort() const { return 0; }
  // The port of the current session; 0 when there is none.
  std::uint16_t port() const { return mPort; }
  // A 32-bit number: the server's actor and the session of this side's greetings.
  std::uint64_t sessionNumber() const { return mSessionNumber; }
  flip::DocumentBase& document() const { return mDocument; }

private:
  std::uint64_t mSessionNumber;
  flip::DocumentBase& mDocument;
  std::uint16_t mPort = 0;
};

} // namespace vantrel::flip_model
