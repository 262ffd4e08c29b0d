#include "flip/CarrierTransportSocketTcp.h"

#include "contrib/Dns.h"
#include "contrib/Socket.h"
#include "detail/PacketStream.h"

#include <algorithm>
#include <exception>

namespace flip
{

// The socket and both packet streams; the socket state follows from the id
// and the carrier's state.
struct CarrierTransportSocketTcp::Wire
{
  enum class State
  {
    closed,
    connecting,
    connected,
  };

  void reset()
  {
    Socket::release(id);
    sender.reset();
    receiver.reset();
    state = State::closed;
  }

  State state = State::closed;
  Socket::Id id = Socket::invalid_id;
  PacketStreamSender sender;
  PacketStreamReceiver receiver;
};

CarrierTransportSocketTcp::CarrierTransportSocketTcp(CarrierListener& listener, uint64_t session, std::string metadata,
                                                     std::string host, uint16_t port)
    : CarrierTransportBase(listener, session, std::move(metadata)), mHost(std::move(host)), mPort(port),
      mWire(std::make_unique<Wire>())
{
  mWire->receiver.bind_peek([this](const uint8_t* data, size_t available, size_t total)
                            { peek(data, available, total); });
  mWire->receiver.bind_receive(
      [this](const uint8_t* data, size_t size)
      {
        try
        {
          recv(data, size);
          return true;
        }
        catch (const std::exception&)
        {
          return false;
        }
      });
  listen_client_error([this](const ClientError&) { mRefused = true; });
}

CarrierTransportSocketTcp::~CarrierTransportSocketTcp()
{
  if (mWire->state != Wire::State::closed)
    disconnect(orderly);
}

void CarrierTransportSocketTcp::process()
{
  if (mWire->state == Wire::State::closed)
  {
    if (mRefused || Clock::now() < mNextAttempt)
      return;
    connect();
  }
  if (mWire->state == Wire::State::connecting)
    check_connect();
  if (mWire->state == Wire::State::connected)
  {
    const Clock::time_point now = Clock::now();
    if (now >= mNextPing)
    {
      mNextPing = now + ping_interval;
      mWire->sender.push(nullptr, 0);
    }
    send_pending();
    if (mWire->state == Wire::State::connected)
    {
      recv_pending();
      if (mWire->state == Wire::State::connected && !mWire->receiver.process())
        close(invalid_stream);
    }
  }
  if (mWire->state != Wire::State::closed && mRefused)
    close(orderly);
}

void CarrierTransportSocketTcp::rebind(std::string host, uint16_t port)
{
  if (mWire->state != Wire::State::closed)
    close(orderly);
  mHost = std::move(host);
  mPort = port;
  mRefused = false;
  mRetryDelay = first_retry_delay;
  mNextAttempt = Clock::time_point();
}

void CarrierTransportSocketTcp::disconnect(int code)
{
  close(code);
}

void CarrierTransportSocketTcp::close(int code)
{
  mWire->reset();
  // The next attempt waits: a server that drops every connection (a
  // duplicate user, say) is not hammered.
  mNextAttempt = Clock::now() + mRetryDelay;
  mRetryDelay = std::min(mRetryDelay * 2, last_retry_delay);
  notify_disconnected(code);
}

void CarrierTransportSocketTcp::send(const std::vector<uint8_t>& data)
{
  if (mWire->state != Wire::State::closed)
    mWire->sender.push(data);
}

void CarrierTransportSocketTcp::connect()
{
  mWire->state = Wire::State::connecting;
  notify_connecting();
  Dns::Host host;
  try
  {
    host = Dns::get_host(mHost);
  }
  catch (const std::exception&)
  {
    close(resolve_failed);
    return;
  }
  try
  {
    mWire->id = Socket::create_tcp_connect(host, mPort);
  }
  catch (const std::exception&)
  {
    close(connect_failed);
  }
}

void CarrierTransportSocketTcp::check_connect()
{
  bool done = false;
  bool failed = false;
  Socket::check_connect(done, failed, mWire->id);
  if (!done)
    return;
  if (failed)
  {
    close(connect_failed);
    return;
  }
  mWire->state = Wire::State::connected;
  notify_connected();
  mNextPing = Clock::now() + ping_interval;
}

void CarrierTransportSocketTcp::send_pending()
{
  if (mWire->sender.empty())
    return;
  bool error = false;
  Socket::send(mWire->sender.data(), error, mWire->id);
  if (error)
    close(transfer_failed);
}

void CarrierTransportSocketTcp::recv_pending()
{
  if (!Socket::poll_receive(mWire->id))
    return;
  bool closed = false;
  bool error = false;
  std::vector<uint8_t> data = Socket::receive(closed, error, mWire->id);
  mWire->receiver.push(data);
  if (!closed)
    return;
  // What came before the close still counts: a refusal is often the last word.
  const bool valid = mWire->receiver.process();
  close(mRefused ? orderly : !valid ? invalid_stream : error ? transfer_failed : orderly);
}

void CarrierTransportSocketTcp::received_session()
{
  mRetryDelay = first_retry_delay;
}

} // namespace flip
