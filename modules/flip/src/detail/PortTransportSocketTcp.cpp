#include "detail/PortTransportSocketTcp.h"

#include "detail/CodecWebSocket.h"

#include <algorithm>
#include <exception>

namespace flip
{

namespace
{
// What one step reads at most, so one busy client cannot hold the server.
constexpr size_t kReceiveLimit = 1 << 20;
} // namespace

PortTransportSocketTcp::PortTransportSocketTcp(Socket::Id id, uint64_t packet_cap)
    : mId(id), mPacketCap(std::min(packet_cap, PacketStreamReceiver::max_size))
{
  mReceiver.set_max_size(std::min(greeting_cap, mPacketCap));
  mReceiver.bind_receive(
      [this](const uint8_t* data, size_t size)
      {
        // One greeting, then nothing until the server admits the client.
        if (!impl_is_active() && mGreeted)
          return false;
        mGreeted = true;
        try
        {
          receive(data, size);
        }
        catch (const std::exception&)
        {
          return false;
        }
        if (impl_is_active())
          mReceiver.set_max_size(mPacketCap);
        return true;
      });
}

PortTransportSocketTcp::~PortTransportSocketTcp()
{
  Socket::release(mId);
}

void PortTransportSocketTcp::process()
{
  if (mId == Socket::invalid_id)
    return;
  send_pending();
  if (mId == Socket::invalid_id)
    return;
  recv_pending();
  if (mId == Socket::invalid_id)
    return;
  if (mMode == Mode::undecided && mSniff.size() >= 4)
  {
    if (mSniff[0] == 'G' && mSniff[1] == 'E' && mSniff[2] == 'T')
    {
      mMode = Mode::websocket_request;
      mWebSocketIn.insert(mWebSocketIn.end(), mSniff.begin(), mSniff.end());
    }
    else
    {
      mMode = Mode::raw;
      mReceiver.push(mSniff);
    }
    mSniff.clear();
  }
  if (!mWebSocketIn.empty())
  {
    if (mMode == Mode::websocket_request)
      process_websocket_handshake();
    if (mMode == Mode::websocket)
      process_websocket_frames();
  }
  if (mId == Socket::invalid_id)
    return;
  if (!mReceiver.process())
  {
    disconnect();
    return;
  }
  if (mPeerClosed)
  {
    disconnect();
    return;
  }
  // What the step queued goes out now; a refused client is then let go.
  send_pending();
  if (mId != Socket::invalid_id && mCloseAfterSend && mSender.empty() && mWebSocketOut.empty())
    disconnect();
}

void PortTransportSocketTcp::disconnect()
{
  Socket::release(mId);
  mMode = Mode::undecided;
  mSniff.clear();
  mSender.reset();
  mReceiver.reset();
  mWebSocketOut.clear();
  mWebSocketIn.clear();
}

void PortTransportSocketTcp::send(const std::vector<uint8_t>& data)
{
  if (mId == Socket::invalid_id)
    return;
  mSender.push(data);
  if (mMode == Mode::websocket)
  {
    const std::vector<uint8_t> frame = CodecWebSocket::make_frame_reply(mSender.data());
    mSender.reset();
    mWebSocketOut.insert(mWebSocketOut.end(), frame.begin(), frame.end());
  }
}

void PortTransportSocketTcp::send_pending()
{
  std::vector<uint8_t>* pending = nullptr;
  if (mMode == Mode::websocket)
    pending = &mWebSocketOut;
  else if (mMode == Mode::raw)
    pending = &mSender.data();
  if (pending == nullptr || pending->empty())
    return;
  bool error = false;
  Socket::send(*pending, error, mId);
  if (error)
    disconnect();
}

void PortTransportSocketTcp::recv_pending()
{
  if (!Socket::poll_receive(mId))
    return;
  bool closed = false;
  bool error = false;
  const std::vector<uint8_t> data = Socket::receive(closed, error, mId, kReceiveLimit);
  // What came before a close is still handled in this step.
  mPeerClosed = closed;
  mLastHeard = Clock::now();
  switch (mMode)
  {
  case Mode::undecided:
    mSniff.insert(mSniff.end(), data.begin(), data.end());
    break;
  case Mode::raw:
    mReceiver.push(data);
    break;
  case Mode::websocket_request:
  case Mode::websocket:
    mWebSocketIn.insert(mWebSocketIn.end(), data.begin(), data.end());
    break;
  }
}

void PortTransportSocketTcp::process_websocket_handshake()
{
  try
  {
    const std::vector<uint8_t> key = CodecWebSocket::parse_handshake(mWebSocketIn);
    if (key.empty())
      return;
    mWebSocketOut = CodecWebSocket::make_handshake_reply(key);
    mMode = Mode::websocket;
  }
  catch (const std::exception&)
  {
    disconnect();
  }
}

void PortTransportSocketTcp::process_websocket_frames()
{
  try
  {
    for (;;)
    {
      CodecWebSocket::Message message =
          CodecWebSocket::parse_frame(mWebSocketIn, CodecWebSocket::max_message_size(mReceiver.get_max_size()));
      switch (message.kind)
      {
      case CodecWebSocket::Kind::none:
        return;
      case CodecWebSocket::Kind::binary:
        mReceiver.push(message.payload);
        break;
      case CodecWebSocket::Kind::close:
      {
        const std::vector<uint8_t> reply = CodecWebSocket::make_frame_reply({}, CodecWebSocket::Kind::close);
        mWebSocketOut.insert(mWebSocketOut.end(), reply.begin(), reply.end());
        mCloseAfterSend = true;
        mWebSocketIn.clear();
        return;
      }
      case CodecWebSocket::Kind::ping:
      {
        const std::vector<uint8_t> reply =
            CodecWebSocket::make_frame_reply(message.payload, CodecWebSocket::Kind::pong);
        mWebSocketOut.insert(mWebSocketOut.end(), reply.begin(), reply.end());
        break;
      }
      case CodecWebSocket::Kind::pong:
        break;
      }
    }
  }
  catch (const std::exception&)
  {
    disconnect();
  }
}

} // namespace flip
