#pragma once

// A document's share in a collaboration session over TCP. A document can host
// a session (a document server on a local port, seeded with the document,
// which the document then joins over the loop-back address) or join a session
// that another process of the same user hosts on this machine.
//
// Only clients holding the session's token get in: hosting draws one and
// writes it to a file named by the port that only this user can read (see
// SessionToken.h); joining reads it and greets with it. The server listens on
// 127.0.0.1.
//
// Nothing runs by itself: a session advances while `startSession` and
// `joinSession` wait for the document's session and whenever the owner calls
// `process`. Their waits end at the wait limit, or at once when the server
// refuses the document, with std::runtime_error naming host, port and what
// was missing. Connection failures while joined never reach the owner: the
// carrier reconnects on later `process` calls. An event from the server that
// does not apply to the document drops the connection (code -4); the session
// of the next connection brings the document back in line.
//
// Main thread only (the document's thread).

#include "flip/Object.h"
#include "flip/detail/DocumentBase.h"
#include "vantrel/flip_model/FDocumentValidator.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace flip
{
class CarrierTransportSocketTcp;
class DocumentServer;
class PortTransportServerTcp;
} // namespace flip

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

  static constexpr std::chrono::milliseconds kDefaultWaitLimit{10000};

  // Draws the session number from the platform's random source.
  explicit Collaboration(flip::DocumentBase& document);
  ~Collaboration();
  Collaboration(const Collaboration&) = delete;
  Collaboration& operator=(const Collaboration&) = delete;

  // Ends any session, then hosts one on `port` (0: a free port, then
  // reported by `connectedPort`) and waits for the document's own session.
  // A port that cannot be bound throws the socket error; the server stays.
  void startSession(std::uint16_t port);
  // Joins the session on 127.0.0.1 at `port` and waits for its session; a
  // server this collaboration hosts keeps running.
  void joinSession(const std::string& host, std::uint16_t port);
  // Ends any session: the carrier, then the server port, then the server;
  // the port reads 0 afterwards and the token file is gone.
  void stop();
  // One step of the session: the server's connections, then the carrier's,
  // then a pull of what arrived. Not while observers run.
  void process();

  std::int32_t connectionState() const;
  // The port while hosting or while connected; else 0.
  std::uint16_t connectedPort() const;
  // The port of the current session; 0 when there is none.
  std::uint16_t port() const { return mPort; }
  // A 32-bit number: the server's actor and the session of this side's greetings.
  std::uint64_t sessionNumber() const { return mSessionNumber; }
  flip::DocumentBase& document() const { return mDocument; }

  // How long `startSession` and `joinSession` wait for a session.
  void setWaitLimit(std::chrono::milliseconds limit) { mWaitLimit = limit; }
  // The carrier while there is one (hosting or joined), else none.
  flip::CarrierTransportSocketTcp* carrier() const { return mCarrier.get(); }

private:
  void destroySession();
  void processServer();
  void makeOrRebindCarrier(const std::string& host, std::uint16_t port, const std::string& token);
  void waitForSession(const std::string& host, std::uint16_t port);
  void onRefusal();

  std::uint64_t mSessionNumber;
  flip::DocumentBase& mDocument;
  FDocumentValidator mValidator;
  std::unique_ptr<flip::CarrierTransportSocketTcp> mCarrier;
  std::unique_ptr<flip::DocumentServer> mServer;
  std::unique_ptr<flip::PortTransportServerTcp> mServerPort;
  std::uint16_t mPort = 0;
  std::filesystem::path mTokenPath;
  std::chrono::milliseconds mWaitLimit = kDefaultWaitLimit;
};

} // namespace vantrel::flip_model
