#pragma once

// WebSocket (RFC 6455) on the server side of the collaboration transport, for
// clients that carry the packet stream in binary frames under the
// subprotocol "binary": the client's opening request, the server's reply,
// the client's frames cut into messages, and the server's frames.
//
// Nothing keeps state between calls: the caller owns the input buffer, the
// parsers consume from its front what they have used, and an incomplete
// request or message is an empty answer with nothing consumed. The bytes come
// from other processes, so what may wait in the buffer is bounded: a request
// of more than `max_request_size` bytes, a frame announcing more than
// `max_frame_size` in the 64-bit length form, and a message above the
// caller's cap are refused at once. A protocol violation throws
// std::runtime_error; the caller then drops the connection.

#include "detail/PacketStream.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace flip
{

class CodecWebSocket
{
public:
  // The opening request, its closing blank line included.
  static constexpr size_t max_request_size = 8192;
  // A longer frame in the 64-bit length form is refused.
  static constexpr uint64_t max_frame_size = 100000;
  // The longest frame header: two bytes, a 64-bit length and the mask.
  static constexpr uint64_t max_frame_header = 14;

  // The bytes that the frames of one data message may take in the buffer,
  // headers included, for a packet receiver capped at `packet_size`: one
  // such packet with its length, cut into frames of the longest length.
  static constexpr uint64_t max_message_size(uint64_t packet_size)
  {
    const uint64_t payload = packet_size + sizeof(uint64_t);
    return payload + (payload / max_frame_size + 1) * max_frame_header;
  }

  enum class Kind
  {
    none,   // no complete message yet
    binary, // a data message, reassembled from its fragments
    close,  // answer with a close and drop the connection
    ping,   // answer with a pong carrying the same payload
    pong,   // nothing to do
  };

  struct Message
  {
    Kind kind = Kind::none;
    std::vector<uint8_t> payload;

    bool operator==(const Message& other) const = default;
  };

  // The client's key once the request is complete, after erasing the request
  // from `data` (bytes after it stay for `parse_frame`); empty while it is not.
  static std::vector<uint8_t> parse_handshake(std::vector<uint8_t>& data);
  // "101 Switching Protocols" with the accept value of `key`.
  static std::vector<uint8_t> make_handshake_reply(const std::vector<uint8_t>& key);
  // The first complete message, erased from `data`. A control frame that
  // arrives between the fragments of a data message comes out first. Text
  // frames, reserved bits, unmasked and fragmented control frames are
  // refused, and so is a data message whose frames take more than
  // `max_size` bytes, as soon as a frame header shows it.
  static Message parse_frame(std::vector<uint8_t>& data,
                             size_t max_size = max_message_size(PacketStreamReceiver::max_size));
  // One unmasked, unfragmented frame; a control frame carries at most 125 bytes.
  static std::vector<uint8_t> make_frame_reply(const std::vector<uint8_t>& payload, Kind kind = Kind::binary);
  static std::vector<uint8_t> to_data(const std::string& text);
};

} // namespace flip
