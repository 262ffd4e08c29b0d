#include "detail/CodecWebSocket.h"

#include "detail/BigEndian.h"
#include "detail/Sha1.h"
#include "flip/BackEndMlCodec.h"
#include "flip/detail/Fatal.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace flip
{

namespace
{
constexpr const char* kRefusedRequest =
    "static std::vector<uint8_t> flip::CodecWebSocket::parse_handshake(std::vector<uint8_t> &)";
constexpr const char* kRefusedFrame =
    "static CodecWebSocket::Message flip::CodecWebSocket::parse_frame(std::vector<uint8_t> &, size_t)";

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kRequestEnd = "\r\n\r\n";
constexpr std::string_view kAcceptSuffix = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

constexpr uint8_t kFin = 0x80;
constexpr uint8_t kReserved = 0x70;
constexpr uint8_t kOpcode = 0x0F;
constexpr uint8_t kMask = 0x80;
constexpr uint8_t kLength = 0x7F;
constexpr uint8_t kLength16 = 126;
constexpr uint8_t kLength64 = 127;
constexpr size_t kMaxControlPayload = 125;
constexpr size_t kMaskSize = 4;

enum Opcode : uint8_t
{
  continuation = 0x0,
  binary = 0x2,
  close = 0x8,
  ping = 0x9,
  pong = 0xA,
};

// The text from `name` to the end of its line, or none when the name or the
// line end is missing.
std::optional<std::string_view> header_value(std::string_view block, std::string_view name)
{
  const size_t start = block.find(name);
  if (start == std::string_view::npos)
    return std::nullopt;
  const size_t end = block.find(kLineEnd, start + name.size());
  if (end == std::string_view::npos)
    return std::nullopt;
  return block.substr(start + name.size(), end - start - name.size());
}

// One received frame's header: what it is and where its payload lies.
struct Frame
{
  uint8_t opcode = 0;
  bool fin = false;
  size_t payload = 0; // offset of the payload in the buffer
  size_t length = 0;
  std::array<uint8_t, kMaskSize> key{};

  size_t end() const { return payload + length; }
};

void unmask(const std::vector<uint8_t>& data, const Frame& frame, std::vector<uint8_t>& out)
{
  const size_t start = out.size();
  out.resize(start + frame.length);
  for (size_t i = 0; i < frame.length; ++i)
    out[start + i] = data[frame.payload + i] ^ frame.key[i % kMaskSize];
}

CodecWebSocket::Kind control_kind(uint8_t opcode)
{
  switch (opcode)
  {
  case close:
    return CodecWebSocket::Kind::close;
  case ping:
    return CodecWebSocket::Kind::ping;
  case pong:
    return CodecWebSocket::Kind::pong;
  default:
    detail::refuse(kRefusedFrame);
  }
}
} // namespace

std::vector<uint8_t> CodecWebSocket::parse_handshake(std::vector<uint8_t>& data)
{
  // Only the first `max_request_size` bytes may hold the request.
  const std::string_view head(reinterpret_cast<const char*>(data.data()), std::min(data.size(), max_request_size));
  const size_t end = head.find(kRequestEnd);
  if (end == std::string_view::npos)
  {
    if (data.size() >= max_request_size)
      detail::refuse(kRefusedRequest);
    return {};
  }
  // Headers count only inside the request, never in the frames after it.
  const std::string_view block = head.substr(0, end + kRequestEnd.size());
  const auto connection = header_value(block, "Connection: ");
  const auto key = header_value(block, "Sec-WebSocket-Key: ");
  if (!block.starts_with("GET / HTTP/1.1\r\n") || block.find("Upgrade: websocket\r\n") == std::string_view::npos
      || !connection || connection->find("Upgrade") == std::string_view::npos
      || block.find("Sec-WebSocket-Protocol: binary\r\n") == std::string_view::npos || !key || key->empty())
    detail::refuse(kRefusedRequest);

  std::vector<uint8_t> result(key->begin(), key->end());
  data.erase(data.begin(), data.begin() + static_cast<ptrdiff_t>(block.size()));
  return result;
}

std::vector<uint8_t> CodecWebSocket::make_handshake_reply(const std::vector<uint8_t>& key)
{
  Sha1 sha1;
  sha1.push(key);
  sha1.push(reinterpret_cast<const uint8_t*>(kAcceptSuffix.data()), kAcceptSuffix.size());
  const Sha1::Digest digest = sha1.finalize();
  const std::string accept = BackEndMlCodec::encode_base64_bare(std::vector<uint8_t>(digest.begin(), digest.end()));
  return to_data("HTTP/1.1 101 Switching Protocols\r\n"
                 "Upgrade: websocket\r\n"
                 "Connection: Upgrade\r\n"
                 "Sec-WebSocket-Protocol: binary\r\n"
                 "Sec-WebSocket-Accept: "
                 + accept + "\r\n\r\n");
}

CodecWebSocket::Message CodecWebSocket::parse_frame(std::vector<uint8_t>& data, size_t max_size)
{
  // Headers first, payloads only once the whole message is there, so a
  // message that arrives in many pieces is not unmasked again each time. The
  // cap counts the headers too: empty fragments cannot pile up without end.
  std::vector<Frame> fragments;
  size_t payload_size = 0;
  for (size_t offset = 0;;)
  {
    if (data.size() - offset < 2)
      return {};
    Frame frame;
    const uint8_t first = data[offset];
    const uint8_t second = data[offset + 1];
    frame.fin = (first & kFin) != 0;
    frame.opcode = first & kOpcode;
    const bool control = (frame.opcode & 0x8) != 0;
    const bool starts = frame.opcode == binary && fragments.empty();
    const bool continues = frame.opcode == continuation && !fragments.empty();
    if ((second & kMask) == 0 || (first & kReserved) != 0 || !(control || starts || continues))
      detail::refuse(kRefusedFrame);
    if (control && (!frame.fin || (second & kLength) > kMaxControlPayload))
      detail::refuse(kRefusedFrame);
    const Kind kind = control ? control_kind(frame.opcode) : Kind::binary;

    size_t header = 2;
    uint64_t length = second & kLength;
    if (length == kLength16)
    {
      if (data.size() - offset < header + 2)
        return {};
      length = detail::load_big_endian<uint16_t>(data.data() + offset + header);
      header += 2;
    }
    else if (length == kLength64)
    {
      if (data.size() - offset < header + 8)
        return {};
      length = detail::load_big_endian<uint64_t>(data.data() + offset + header);
      header += 8;
      if (length > max_frame_size)
        detail::refuse(kRefusedFrame);
    }
    const size_t before_payload = offset + header + kMaskSize;
    if (!control && (before_payload > max_size || length > max_size - before_payload))
      detail::refuse(kRefusedFrame);

    frame.length = static_cast<size_t>(length);
    frame.payload = before_payload;
    if (data.size() < frame.end())
      return {};
    std::copy_n(data.begin() + static_cast<ptrdiff_t>(offset + header), kMaskSize, frame.key.begin());

    if (control)
    {
      Message message{kind, {}};
      unmask(data, frame, message.payload);
      data.erase(data.begin() + static_cast<ptrdiff_t>(offset), data.begin() + static_cast<ptrdiff_t>(frame.end()));
      return message;
    }
    fragments.push_back(frame);
    payload_size += frame.length;
    if (frame.fin)
    {
      Message message{kind, {}};
      message.payload.reserve(payload_size);
      for (const Frame& fragment : fragments)
        unmask(data, fragment, message.payload);
      data.erase(data.begin(), data.begin() + static_cast<ptrdiff_t>(frame.end()));
      return message;
    }
    offset = frame.end();
  }
}

std::vector<uint8_t> CodecWebSocket::make_frame_reply(const std::vector<uint8_t>& payload, Kind kind)
{
  uint8_t opcode = binary;
  switch (kind)
  {
  case Kind::none:
    FLIP_FATAL;
  case Kind::binary:
    break;
  case Kind::close:
    opcode = close;
    break;
  case Kind::ping:
    opcode = ping;
    break;
  case Kind::pong:
    opcode = pong;
    break;
  }
  FLIP_CHECK(kind == Kind::binary || payload.size() <= kMaxControlPayload);

  std::vector<uint8_t> frame{static_cast<uint8_t>(kFin | opcode)};
  if (payload.size() <= kMaxControlPayload)
    frame.push_back(static_cast<uint8_t>(payload.size()));
  else if (payload.size() <= 0xFFFF)
  {
    frame.resize(4);
    frame[1] = kLength16;
    detail::store_big_endian(frame.data() + 2, static_cast<uint16_t>(payload.size()));
  }
  else
  {
    frame.resize(10);
    frame[1] = kLength64;
    detail::store_big_endian(frame.data() + 2, static_cast<uint64_t>(payload.size()));
  }
  frame.insert(frame.end(), payload.begin(), payload.end());
  return frame;
}

std::vector<uint8_t> CodecWebSocket::to_data(const std::string& text)
{
  return std::vector<uint8_t>(text.begin(), text.end());
}

} // namespace flip
