#pragma once

// What the collaboration wire's fuzz targets run on each input, shared with
// the test that replays the committed corpus: the packet receiver, the
// message decoders and the WebSocket parsers, all fed bytes as a peer would
// send them. Each answers false when it finds an inconsistency; a crash, a
// leak or an abort is found by the sanitizers.

#include "detail/Codec.h"
#include "detail/CodecWebSocket.h"
#include "detail/PacketStream.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace flip_fuzz
{

using WireBytes = std::vector<uint8_t>;

// The first byte picks a small cap, the second the size of the pieces in
// which the rest arrives.
struct Arrival
{
  Arrival(const uint8_t* data, size_t size)
  {
    if (size >= 2)
    {
      cap = 1 + data[0] * 64u;
      piece = 1 + data[1] % 64u;
      bytes.assign(data + 2, data + size);
    }
  }

  template <class Take>
  void deliver(Take&& take) const
  {
    for (size_t offset = 0; offset < bytes.size(); offset += piece)
      if (!take(bytes.data() + offset, std::min(piece, bytes.size() - offset)))
        return;
  }

  size_t cap = 0;
  size_t piece = 1;
  WireBytes bytes;
};

// The receiver against an independent reading of the same bytes: the same
// packets in the same order, and an invalid stream exactly when a length
// above the cap arrived.
inline bool receive_packets(const uint8_t* data, size_t size)
{
  const Arrival arrival(data, size);
  std::vector<WireBytes> expected;
  bool expectValid = true;
  for (size_t offset = 0; arrival.bytes.size() - offset >= 8;)
  {
    uint64_t length = 0;
    for (size_t i = 0; i < 8; ++i)
      length = (length << 8) | arrival.bytes[offset + i];
    if (length > arrival.cap)
    {
      expectValid = false;
      break;
    }
    if (arrival.bytes.size() - offset - 8 < length)
      break;
    if (length != 0)
      expected.emplace_back(arrival.bytes.begin() + static_cast<ptrdiff_t>(offset + 8),
                            arrival.bytes.begin() + static_cast<ptrdiff_t>(offset + 8 + length));
    offset += 8 + static_cast<size_t>(length);
  }

  flip::PacketStreamReceiver receiver;
  receiver.set_max_size(arrival.cap);
  std::vector<WireBytes> received;
  bool consistent = true;
  receiver.bind_receive(
      [&](const uint8_t* payload, size_t length)
      {
        received.emplace_back(payload, payload + length);
        return true;
      });
  receiver.bind_peek([&](const uint8_t*, size_t available, size_t total)
                     { consistent = consistent && available < total && total <= arrival.cap; });
  bool valid = true;
  arrival.deliver(
      [&](const uint8_t* piece, size_t length)
      {
        receiver.push(piece, length);
        valid = receiver.process();
        return valid;
      });
  return consistent && valid == expectValid && received == expected;
}

template <class Decoded>
bool encodes_back(const uint8_t* data, const flip::StreamBinIn& in, const Decoded& encode)
{
  WireBytes again;
  flip::StreamBinOut out(again);
  encode(out);
  return again == WireBytes(data, data + in.tell());
}

// A packet as a message: refused, or decoded; the kinds with one byte form
// for each value encode back into the bytes they were read from.
inline bool decode_message(const uint8_t* data, size_t size)
{
  using flip::Codec;
  flip::StreamBinIn in(data, size);
  try
  {
    switch (Codec::decode_msg(in))
    {
    case Codec::Msg::greet:
    {
      const Codec::Greet greet = Codec::decode_greet(in);
      return encodes_back(data, in,
                          [&](auto& out)
                          { Codec::encode_greet(out, greet.version, greet.user, greet.session, greet.metadata); });
    }
    case Codec::Msg::session:
      Codec::decode_session(in);
      break;
    case Codec::Msg::backend:
      Codec::decode_backend(in);
      break;
    case Codec::Msg::tx:
      Codec::decode_tx(in);
      break;
    case Codec::Msg::tx_local:
      Codec::decode_tx_local(in);
      break;
    case Codec::Msg::tx_squash:
      Codec::decode_tx_squash(in);
      break;
    case Codec::Msg::tx_ack:
    {
      const flip::TxId id = Codec::decode_tx_ack(in);
      return encodes_back(data, in, [&](auto& out) { Codec::encode_tx_ack(out, id); });
    }
    case Codec::Msg::tx_deny:
    {
      const flip::TxId id = Codec::decode_tx_deny(in);
      return encodes_back(data, in, [&](auto& out) { Codec::encode_tx_deny(out, id); });
    }
    case Codec::Msg::signal:
    {
      const flip::SignalData signal = Codec::decode_signal(in);
      return encodes_back(data, in, [&](auto& out) { Codec::encode_signal(out, signal); });
    }
    case Codec::Msg::client_error:
    {
      const flip::ClientError error = Codec::decode_client_error(in);
      return encodes_back(data, in, [&](auto& out) { Codec::encode_client_error(out, error); });
    }
    }
  }
  catch (const std::runtime_error&)
  {
  }
  return true;
}

// Bytes arriving at a WebSocket port: the request when the input starts with
// "G", then frames. A parse that waits leaves the buffer as it was; one that
// answers consumes bytes; nothing above the caps comes out or stays.
inline bool parse_websocket(const uint8_t* data, size_t size)
{
  using flip::CodecWebSocket;
  const Arrival arrival(data, size);
  WireBytes buffer;
  bool requested = !arrival.bytes.empty() && arrival.bytes[0] != 'G';
  bool consistent = true;
  arrival.deliver(
      [&](const uint8_t* piece, size_t length)
      {
        buffer.insert(buffer.end(), piece, piece + length);
        try
        {
          if (!requested)
          {
            const WireBytes before = buffer;
            const WireBytes key = CodecWebSocket::parse_handshake(buffer);
            if (key.empty())
            {
              consistent = buffer == before && buffer.size() < CodecWebSocket::max_request_size;
              return consistent;
            }
            requested = true;
            consistent = before.size() - buffer.size() <= CodecWebSocket::max_request_size;
          }
          for (;;)
          {
            const WireBytes before = buffer;
            const CodecWebSocket::Message message = CodecWebSocket::parse_frame(buffer, arrival.cap);
            if (message.kind == CodecWebSocket::Kind::none)
            {
              // Waiting: the message's frames so far within the cap, then
              // at most a frame header or a whole control frame.
              consistent = consistent && buffer == before && buffer.size() < arrival.cap + 2 + 4 + 125;
              break;
            }
            const size_t limit = message.kind == CodecWebSocket::Kind::binary ? arrival.cap : 125;
            consistent = consistent && buffer.size() < before.size() && message.payload.size() <= limit;
          }
        }
        catch (const std::runtime_error&)
        {
          return false;
        }
        return consistent;
      });
  return consistent;
}

} // namespace flip_fuzz
