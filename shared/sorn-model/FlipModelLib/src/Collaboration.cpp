#include "vantrel/flip_model/Collaboration.h"

#include "SessionToken.h"
#include "flip/CarrierTransportSocketTcp.h"
#include "flip/DocumentServer.h"
#include "flip/PortTransportServerTcp.h"
#include "vantrel/flip_model/ModelAssert.h"

#include <poll.h>
#include <random>
#include <stdexcept>

namespace vantrel::flip_model
{

namespace
{
constexpr const char* kLoopback = "127.0.0.1";

std::string where(const std::string& host, std::uint16_t port)
{
  return host + ":" + std::to_string(port);
}
} // namespace

Collaboration::Collaboration(flip::DocumentBase& document) : mSessionNumber(std::random_device()()), mDocument(document)
{
}

Collaboration::~Collaboration()
{
  destroySession();
}

void Collaboration::destroySession()
{
  if (mCarrier)
    mDocument.listen_refusal(nullptr);
  mCarrier.reset();
  mServerPort.reset();
  mServer.reset();
  if (!mTokenPath.empty())
    detail::removeSessionToken(mTokenPath);
  mTokenPath.clear();
}

void Collaboration::stop()
{
  mPort = 0;
  destroySession();
}

void Collaboration::startSession(std::uint16_t port)
{
  stop();
  mPort = port;
  mServer = std::make_unique<flip::DocumentServer>(mDocument.data_model(), mValidator, mSessionNumber);
  mServerPort = std::make_unique<flip::PortTransportServerTcp>(*mServer, port, kLoopback);
  mPort = mServerPort->bound_port();
  try
  {
    const std::string token = detail::drawSessionToken();
    mTokenPath = detail::sessionTokenPath(mPort);
    detail::writeSessionToken(mTokenPath, token);
    mServer->set_token(token);
    makeOrRebindCarrier(kLoopback, mPort, token);

    flip::BackEndIR tree = mDocument.write();
    mServer->read(tree);
    mServer->commit_no_tx();

    waitForSession(kLoopback, mPort);
  }
  catch (...)
  {
    stop();
    throw;
  }
  mDocument.pull();
}

void Collaboration::joinSession(const std::string& host, std::uint16_t port)
{
  // The token file of a session is only at hand on the machine that hosts it.
  if (host != kLoopback)
    throw std::runtime_error("only sessions on " + std::string(kLoopback) + " can be joined, not " + host);
  const std::string token = detail::readSessionToken(detail::sessionTokenPath(port));
  mPort = port;
  if (mCarrier)
    mDocument.pull();
  makeOrRebindCarrier(host, port, token);
  waitForSession(host, port);
  mDocument.pull();
}

void Collaboration::makeOrRebindCarrier(const std::string& host, std::uint16_t port, const std::string& token)
{
  if (mCarrier)
  {
    mCarrier->set_metadata(token);
    mCarrier->rebind(host, port);
    return;
  }
  mCarrier = std::make_unique<flip::CarrierTransportSocketTcp>(mDocument, mSessionNumber, token, host, port);
  mDocument.listen_refusal([this](const flip::DocumentBase::Refusal&) { onRefusal(); });
}

void Collaboration::onRefusal()
{
  // The document kept its state; a new connection's session realigns it.
  if (mCarrier && !mCarrier->is_idle())
    mCarrier->disconnect(flip::CarrierTransportSocketTcp::invalid_stream);
}

void Collaboration::waitForSession(const std::string& host, std::uint16_t port)
{
  const auto deadline = std::chrono::steady_clock::now() + mWaitLimit;
  while (mDocument.pull_stack().empty())
  {
    processServer();
    mCarrier->process();
    if (!mDocument.pull_stack().empty())
      break;
    if (mCarrier->is_refused())
      throw std::runtime_error("the session at " + where(host, port) + " refused this document");
    if (std::chrono::steady_clock::now() >= deadline)
      throw std::runtime_error("no session from " + where(host, port) + " within "
                               + std::to_string(mWaitLimit.count()) + " ms");
    // A short sleep between polls rather than a busy loop.
    ::poll(nullptr, 0, 1);
  }
}

void Collaboration::processServer()
{
  if (mServerPort)
    mServerPort->process();
}

void Collaboration::process()
{
  VANTREL_MODEL_ASSERT(!mDocument.is_observing());
  processServer();
  if (!mCarrier)
    return;
  mCarrier->process();
  try
  {
    mDocument.pull();
  }
  catch (const std::exception&)
  {
    // What the server sent did not read into the document, which stays as
    // it was; the next connection starts over with a fresh session.
    onRefusal();
  }
}

std::int32_t Collaboration::connectionState() const
{
  if (mServerPort)
    return kHosting;
  if (mCarrier && mCarrier->is_connected())
    return kJoined;
  return kNone;
}

std::uint16_t Collaboration::connectedPort() const
{
  if (mServerPort || (mCarrier && mCarrier->is_connected()))
    return mPort;
  return 0;
}

} // namespace vantrel::flip_model
