// The WebSocket side of the server: the opening request and its reply, the
// client's frames reassembled into messages, control frames reported apart,
// the refusals, and the server's frames.

#include "TestModel.h"
#include "detail/CodecWebSocket.h"
#include "vantrel/testing/DeathTest.h"

#include <array>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;
using flip::CodecWebSocket;
using Kind = CodecWebSocket::Kind;

Bytes bytesOf(const std::string& text)
{
  return CodecWebSocket::to_data(text);
}

const std::string kRequest = "GET / HTTP/1.1\r\n"
                             "Host: 127.0.0.1:9090\r\n"
                             "Upgrade: websocket\r\n"
                             "Connection: keep-alive, Upgrade\r\n"
                             "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                             "Sec-WebSocket-Protocol: binary\r\n"
                             "Sec-WebSocket-Version: 13\r\n"
                             "\r\n";

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// A client frame: masked with `key`, in the shortest length form unless `form` is given.
Bytes clientFrame(uint8_t first, const Bytes& payload, int form = 0, std::array<uint8_t, 4> key = {1, 2, 3, 4})
{
  Bytes frame{first};
  const size_t size = payload.size();
  if (form == 64 || (form == 0 && size > 0xFFFF))
  {
    frame.push_back(0x80 | 127);
    for (int shift = 56; shift >= 0; shift -= 8)
      frame.push_back(static_cast<uint8_t>(size >> shift));
  }
  else if (form == 16 || (form == 0 && size > 125))
  {
    frame.push_back(0x80 | 126);
    frame.push_back(static_cast<uint8_t>(size >> 8));
    frame.push_back(static_cast<uint8_t>(size));
  }
  else
    frame.push_back(static_cast<uint8_t>(0x80 | size));
  frame.insert(frame.end(), key.begin(), key.end());
  for (size_t i = 0; i < size; ++i)
    frame.push_back(payload[i] ^ key[i % 4]);
  return frame;
}

Bytes joined(std::initializer_list<Bytes> parts)
{
  Bytes all;
  for (const Bytes& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

template <class Call>
void expectRefusal(Call call, const char* message)
{
  try
  {
    call();
    ADD_FAILURE() << "no error";
  }
  catch (const std::runtime_error& error)
  {
    EXPECT_STREQ(error.what(), message);
  }
}

const char* const kRefusedRequest =
    "static std::vector<uint8_t> flip::CodecWebSocket::parse_handshake(std::vector<uint8_t> &)";
const char* const kRefusedFrame =
    "static CodecWebSocket::Message flip::CodecWebSocket::parse_frame(std::vector<uint8_t> &, size_t)";

TEST(CodecWebSocket, TheSampleKeyGivesTheKnownReply)
{
  const Bytes reply = CodecWebSocket::make_handshake_reply(bytesOf("dGhlIHNhbXBsZSBub25jZQ=="));
  EXPECT_EQ(std::string(reply.begin(), reply.end()), "HTTP/1.1 101 Switching Protocols\r\n"
                                                     "Upgrade: websocket\r\n"
                                                     "Connection: Upgrade\r\n"
                                                     "Sec-WebSocket-Protocol: binary\r\n"
                                                     "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"
                                                     "\r\n");
}

TEST(CodecWebSocket, ACompleteRequestGivesItsKeyAndLeavesTheFramesAfterIt)
{
  const Bytes frame = clientFrame(0x82, {7, 8, 9});
  Bytes data = joined({bytesOf(kRequest), frame});
  EXPECT_EQ(CodecWebSocket::parse_handshake(data), bytesOf("dGhlIHNhbXBsZSBub25jZQ=="));
  EXPECT_EQ(data, frame);
}

TEST(CodecWebSocket, AnIncompleteRequestWaitsUntouched)
{
  Bytes data = bytesOf(kRequest.substr(0, kRequest.size() - 1));
  const Bytes before = data;
  EXPECT_TRUE(CodecWebSocket::parse_handshake(data).empty());
  EXPECT_EQ(data, before);
}

TEST(CodecWebSocket, BadRequestsAreRefused)
{
  struct Case
  {
    const char* name;
    std::string request;
  };
  const Case cases[] = {
      {"no binary subprotocol", replaced(kRequest, "Sec-WebSocket-Protocol: binary\r\n", "")},
      {"another subprotocol", replaced(kRequest, "Protocol: binary", "Protocol: chat")},
      {"another path", replaced(kRequest, "GET / ", "GET /doc ")},
      {"another method", replaced(kRequest, "GET", "PUT")},
      {"no upgrade header", replaced(kRequest, "Upgrade: websocket\r\n", "")},
      {"a connection without upgrade", replaced(kRequest, "keep-alive, Upgrade", "keep-alive")},
      {"no key", replaced(kRequest, "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n", "")},
      {"an empty key", replaced(kRequest, "Key: dGhlIHNhbXBsZSBub25jZQ==", "Key: ")},
      // A header that only appears in the bytes after the request does not count.
      {"the subprotocol after the request",
       replaced(kRequest, "Sec-WebSocket-Protocol: binary\r\n", "") + "Sec-WebSocket-Protocol: binary\r\n"},
      {"a blank line that never comes", "GET / HTTP/1.1\r\n" + std::string(CodecWebSocket::max_request_size, 'x')},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    Bytes data = bytesOf(c.request);
    expectRefusal([&] { CodecWebSocket::parse_handshake(data); }, kRefusedRequest);
  }
}

TEST(CodecWebSocket, ARequestFillingTheWholeLimitIsAccepted)
{
  const std::string padding = "X-Padding: ";
  std::string request = replaced(kRequest, "Host:", padding + "\r\nHost:");
  request = replaced(request, padding, padding + std::string(CodecWebSocket::max_request_size - request.size(), 'p'));
  ASSERT_EQ(request.size(), CodecWebSocket::max_request_size);
  Bytes data = bytesOf(request);
  EXPECT_EQ(CodecWebSocket::parse_handshake(data), bytesOf("dGhlIHNhbXBsZSBub25jZQ=="));
  EXPECT_TRUE(data.empty());
}

TEST(CodecWebSocket, OutgoingFramesUseTheShortestLengthForm)
{
  struct Case
  {
    size_t size;
    Bytes header;
  };
  const Case cases[] = {
      {0, {0x82, 0}},
      {125, {0x82, 125}},
      {126, {0x82, 0x7E, 0x00, 0x7E}},
      {65535, {0x82, 0x7E, 0xFF, 0xFF}},
      {65536, {0x82, 0x7F, 0, 0, 0, 0, 0, 1, 0, 0}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.size);
    Bytes payload(c.size);
    for (size_t i = 0; i < payload.size(); ++i)
      payload[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(CodecWebSocket::make_frame_reply(payload), joined({c.header, payload}));
  }
  EXPECT_EQ(CodecWebSocket::make_frame_reply({3, 232}, Kind::close), (Bytes{0x88, 2, 3, 232}));
  EXPECT_EQ(CodecWebSocket::make_frame_reply({1}, Kind::pong), (Bytes{0x8A, 1, 1}));
}

TEST(CodecWebSocket, AMessageInThreeFragmentsComesBackOnceTheThirdIsComplete)
{
  const Bytes frames =
      joined({clientFrame(0x02, {1, 2}), clientFrame(0x00, bytesOf(std::string(200, 'm'))), clientFrame(0x80, {3})});
  Bytes data;
  for (size_t i = 0; i + 1 < frames.size(); ++i)
  {
    data.push_back(frames[i]);
    ASSERT_EQ(CodecWebSocket::parse_frame(data).kind, Kind::none) << "after " << data.size() << " bytes";
    ASSERT_EQ(data.size(), i + 1);
  }
  data.push_back(frames.back());
  data.push_back(0x82); // the start of the next frame stays
  const CodecWebSocket::Message message = CodecWebSocket::parse_frame(data);
  EXPECT_EQ(message.kind, Kind::binary);
  EXPECT_EQ(message.payload, joined({{1, 2}, bytesOf(std::string(200, 'm')), {3}}));
  EXPECT_EQ(data, Bytes{0x82});
}

TEST(CodecWebSocket, ControlFramesComeApartEvenBetweenFragments)
{
  Bytes data = joined({clientFrame(0x02, {1}), clientFrame(0x89, {'h', 'i'}), clientFrame(0x80, {2}),
                       clientFrame(0x8A, {}), clientFrame(0x88, {3, 232})});
  const CodecWebSocket::Message expected[] = {
      {Kind::ping, {'h', 'i'}}, {Kind::binary, {1, 2}}, {Kind::pong, {}}, {Kind::close, {3, 232}}};
  for (const auto& message : expected)
    EXPECT_EQ(CodecWebSocket::parse_frame(data), message);
  EXPECT_TRUE(data.empty());
  EXPECT_EQ(CodecWebSocket::parse_frame(data).kind, Kind::none);
}

TEST(CodecWebSocket, AnEmptyBinaryMessageIsAMessage)
{
  Bytes data = joined({clientFrame(0x82, {}), clientFrame(0x82, {5})});
  EXPECT_EQ(CodecWebSocket::parse_frame(data), (CodecWebSocket::Message{Kind::binary, {}}));
  EXPECT_EQ(CodecWebSocket::parse_frame(data), (CodecWebSocket::Message{Kind::binary, {5}}));
}

TEST(CodecWebSocket, TheLongLengthFormWaitsUpToItsLimitAndRefusesBeyond)
{
  Bytes atLimit = clientFrame(0x82, Bytes(CodecWebSocket::max_frame_size, 1));
  atLimit.resize(2 + 8 + 4 + 10);
  const Bytes before = atLimit;
  EXPECT_EQ(CodecWebSocket::parse_frame(atLimit).kind, Kind::none);
  EXPECT_EQ(atLimit, before);

  // Refused at once, from its length alone.
  Bytes beyond = clientFrame(0x82, Bytes(CodecWebSocket::max_frame_size + 1, 1));
  beyond.resize(2 + 8);
  expectRefusal([&] { CodecWebSocket::parse_frame(beyond); }, kRefusedFrame);
}

TEST(CodecWebSocket, ViolationsAreRefused)
{
  struct Case
  {
    const char* name;
    Bytes data;
    size_t cap;
  };
  Bytes unmaskedClose{0x88, 0x02, 3, 232};
  const size_t cap = CodecWebSocket::max_message_size(flip::PacketStreamReceiver::max_size);
  const Bytes fragment = clientFrame(0x00, Bytes(400, 1));
  const Case cases[] = {
      {"an unmasked close frame", unmaskedClose, cap},
      {"a text frame", clientFrame(0x81, bytesOf("text")), cap},
      {"a reserved bit", clientFrame(0xC2, {1}), cap},
      {"a reserved data opcode", clientFrame(0x83, {1}), cap},
      {"a reserved control opcode", clientFrame(0x8B, {}), cap},
      {"a fragmented ping", clientFrame(0x09, {1}), cap},
      {"a control frame above 125 bytes", clientFrame(0x89, Bytes(126, 1)), cap},
      {"a continuation without a start", clientFrame(0x80, {1}), cap},
      {"a new message inside a fragmented one", joined({clientFrame(0x02, {1}), clientFrame(0x82, {2})}), cap},
      {"fragments above the cap", joined({clientFrame(0x02, Bytes(400, 1)), fragment, fragment}), 1000},
      {"one frame above the cap", clientFrame(0x82, Bytes(993, 1)), 1000},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    Bytes data = c.data;
    expectRefusal([&] { CodecWebSocket::parse_frame(data, c.cap); }, kRefusedFrame);
  }
}

TEST(CodecWebSocket, TheCapCountsTheFramesOfAMessageHeadersIncluded)
{
  // 1000 bytes of payload in frames with headers of 8, 8 and 14 bytes.
  const Bytes frames = joined(
      {clientFrame(0x02, Bytes(400, 1)), clientFrame(0x00, Bytes(400, 2), 16), clientFrame(0x80, Bytes(200, 3), 64)});
  Bytes data = frames;
  const CodecWebSocket::Message message = CodecWebSocket::parse_frame(data, 1030);
  EXPECT_EQ(message.kind, Kind::binary);
  EXPECT_EQ(message.payload.size(), 1000u);
  EXPECT_TRUE(data.empty());
  data = frames;
  expectRefusal([&] { CodecWebSocket::parse_frame(data, 1029); }, kRefusedFrame);

  // Empty fragments of 6 bytes each cannot pile up beyond the cap.
  Bytes empties = clientFrame(0x02, {});
  for (int i = 1; i < 10; ++i)
    empties = joined({empties, clientFrame(0x00, {})});
  EXPECT_EQ(CodecWebSocket::parse_frame(empties, 60).kind, Kind::none);
  empties = joined({empties, clientFrame(0x00, {})});
  expectRefusal([&] { CodecWebSocket::parse_frame(empties, 60); }, kRefusedFrame);
}

TEST(CodecWebSocket, APacketOfTheReceiversCapFitsOneMessageInFramesOfTheLongestLength)
{
  const size_t packetCap = 250000;
  for (const size_t packet : {packetCap, packetCap + 1})
  {
    SCOPED_TRACE(packet);
    const Bytes payload(packet + 8, 7);
    Bytes data;
    for (size_t offset = 0; offset < payload.size(); offset += CodecWebSocket::max_frame_size)
    {
      const size_t size = std::min<size_t>(payload.size() - offset, CodecWebSocket::max_frame_size);
      const uint8_t first =
          static_cast<uint8_t>((offset == 0 ? 0x02 : 0x00) | (offset + size == payload.size() ? 0x80 : 0));
      data = joined({data, clientFrame(first,
                                       Bytes(payload.begin() + static_cast<ptrdiff_t>(offset),
                                             payload.begin() + static_cast<ptrdiff_t>(offset + size)),
                                       64)});
    }
    const size_t cap = CodecWebSocket::max_message_size(packetCap);
    if (packet == packetCap)
    {
      EXPECT_EQ(CodecWebSocket::parse_frame(data, cap).payload, payload);
    }
    else
      expectRefusal([&] { CodecWebSocket::parse_frame(data, cap); }, kRefusedFrame);
  }
}

TEST(CodecWebSocket, MessagesCutIntoRandomFragmentsAndChunksArriveWhole)
{
  const unsigned seed = 6455;
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  std::mt19937 random(seed);
  auto pick = [&](size_t low, size_t high) { return std::uniform_int_distribution<size_t>(low, high)(random); };
  for (int round = 0; round < 40; ++round)
  {
    std::vector<Bytes> sent;
    Bytes wire;
    for (size_t m = pick(1, 5); m > 0; --m)
    {
      Bytes payload(pick(0, 3000));
      for (uint8_t& byte : payload)
        byte = static_cast<uint8_t>(random());
      sent.push_back(payload);
      size_t offset = 0;
      do
      {
        const size_t size = std::min(payload.size() - offset, pick(0, 900));
        const bool last = offset + size == payload.size();
        const uint8_t opcode = offset == 0 ? 0x02 : 0x00;
        const std::array<uint8_t, 4> key{uint8_t(random()), uint8_t(random()), uint8_t(random()), uint8_t(random())};
        const Bytes piece(payload.begin() + static_cast<ptrdiff_t>(offset),
                          payload.begin() + static_cast<ptrdiff_t>(offset + size));
        const int forms[] = {0, 16, 64};
        const Bytes frame =
            clientFrame(static_cast<uint8_t>(opcode | (last ? 0x80 : 0)), piece, forms[pick(0, 2)], key);
        wire.insert(wire.end(), frame.begin(), frame.end());
        offset += size;
      } while (offset < payload.size());
    }

    std::vector<Bytes> received;
    Bytes data;
    for (size_t offset = 0; offset < wire.size();)
    {
      const size_t size = std::min(wire.size() - offset, pick(1, 700));
      data.insert(data.end(), wire.begin() + static_cast<ptrdiff_t>(offset),
                  wire.begin() + static_cast<ptrdiff_t>(offset + size));
      offset += size;
      for (;;)
      {
        CodecWebSocket::Message message = CodecWebSocket::parse_frame(data);
        if (message.kind == Kind::none)
          break;
        ASSERT_EQ(message.kind, Kind::binary);
        received.push_back(std::move(message.payload));
      }
    }
    EXPECT_EQ(received, sent);
    EXPECT_TRUE(data.empty());
  }
}

using CodecWebSocketDeathTest = ::testing::Test;

TEST_F(CodecWebSocketDeathTest, AControlReplyAbove125BytesIsFatal)
{
  VANTREL_EXPECT_ASSERTION_DEATH(CodecWebSocket::make_frame_reply(Bytes(126), Kind::pong),
                                 flip_test::fatalIn("modules/flip/src/detail/CodecWebSocket"));
}

} // namespace
