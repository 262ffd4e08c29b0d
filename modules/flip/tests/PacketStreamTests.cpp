// Packet framing: the sender's length prefix, the receiver's hand-over of
// complete packets, its cap on announced lengths, pings and rejected packets.

#include "TestModel.h"
#include "detail/PacketStream.h"
#include "vantrel/testing/DeathTest.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

Bytes header(uint64_t length)
{
  Bytes bytes;
  for (int shift = 56; shift >= 0; shift -= 8)
    bytes.push_back(static_cast<uint8_t>(length >> shift));
  return bytes;
}

Bytes packet(const std::string& payload)
{
  Bytes bytes = header(payload.size());
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  return bytes;
}

// A receiver that records what it hands over.
struct Recorder
{
  struct Peek
  {
    const uint8_t* data;
    size_t available;
    size_t total;
  };

  Recorder()
  {
    receiver.bind_peek(
        [this](const uint8_t* data, size_t available, size_t total) {
          peeks.push_back({data, available, total});
        });
    receiver.bind_receive(
        [this](const uint8_t* data, size_t size)
        {
          if (!accepting)
            return false;
          packets.emplace_back(data, data + size);
          return true;
        });
  }

  flip::PacketStreamReceiver receiver;
  bool accepting = true;
  std::vector<Peek> peeks;
  std::vector<std::string> packets;
};

TEST(PacketStreamSender, FramesEachPayloadBehindItsBigEndianLength)
{
  flip::PacketStreamSender sender;
  EXPECT_TRUE(sender.empty());
  sender.push(Bytes{'a', 'b', 'c'});
  sender.push(Bytes{});
  Bytes expected = packet("abc");
  const Bytes ping = header(0);
  expected.insert(expected.end(), ping.begin(), ping.end());
  EXPECT_EQ(sender.data(), expected);
  sender.reset();
  EXPECT_TRUE(sender.empty());
}

TEST(PacketStreamReceiver, FewerThanALengthWaitWithoutCallingAnything)
{
  Recorder recorder;
  recorder.receiver.push(Bytes(7, 0));
  EXPECT_TRUE(recorder.receiver.process());
  EXPECT_TRUE(recorder.peeks.empty());
  EXPECT_TRUE(recorder.packets.empty());
  EXPECT_FALSE(recorder.receiver.empty());
}

TEST(PacketStreamReceiver, TheCapIsTheLargestLengthAccepted)
{
  struct Case
  {
    const char* name;
    uint64_t cap; // 0: the receiver's default
  };
  const Case cases[] = {{"the protocol's ceiling", 0}, {"a small cap", 16}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const uint64_t cap = c.cap != 0 ? c.cap : flip::PacketStreamReceiver::max_size;
    {
      Recorder recorder;
      if (c.cap != 0)
        recorder.receiver.set_max_size(c.cap);
      recorder.receiver.push(header(cap));
      EXPECT_TRUE(recorder.receiver.process());
      ASSERT_EQ(recorder.peeks.size(), 1u);
      EXPECT_EQ(recorder.peeks[0].available, 0u);
      EXPECT_EQ(recorder.peeks[0].total, cap);
    }
    {
      Recorder recorder;
      if (c.cap != 0)
        recorder.receiver.set_max_size(c.cap);
      recorder.receiver.push(header(cap + 1));
      recorder.receiver.push(Bytes{1, 2});
      EXPECT_FALSE(recorder.receiver.process());
      EXPECT_TRUE(recorder.peeks.empty());
      // Still refused: the bytes stay until the owner resets the stream.
      EXPECT_FALSE(recorder.receiver.process());
      recorder.receiver.reset();
      EXPECT_TRUE(recorder.receiver.empty());
      EXPECT_TRUE(recorder.receiver.process());
    }
  }
}

TEST(PacketStreamReceiver, PeeksAtAPartialPacketWithTheBytesSoFar)
{
  Recorder recorder;
  Bytes bytes = packet("hello");
  bytes.resize(8 + 3);
  recorder.receiver.push(bytes);
  EXPECT_TRUE(recorder.receiver.process());
  ASSERT_EQ(recorder.peeks.size(), 1u);
  EXPECT_EQ(std::string(recorder.peeks[0].data, recorder.peeks[0].data + recorder.peeks[0].available), "hel");
  EXPECT_EQ(recorder.peeks[0].total, 5u);
  recorder.receiver.push(Bytes{'l', 'o'});
  EXPECT_TRUE(recorder.receiver.process());
  EXPECT_EQ(recorder.packets, std::vector<std::string>{"hello"});
  EXPECT_TRUE(recorder.receiver.empty());
}

TEST(PacketStreamReceiver, HandsOverEveryPacketOfOneChunkInOrderAndSkipsPings)
{
  Recorder recorder;
  Bytes chunk = packet("first");
  for (const Bytes& next : {header(0), packet("second"), header(0)})
    chunk.insert(chunk.end(), next.begin(), next.end());
  recorder.receiver.push(chunk);
  EXPECT_TRUE(recorder.receiver.process());
  EXPECT_EQ(recorder.packets, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(recorder.peeks.empty());
  EXPECT_TRUE(recorder.receiver.empty());
}

TEST(PacketStreamReceiver, ARejectedPacketStaysAtTheFront)
{
  Recorder recorder;
  Bytes chunk = packet("taken");
  recorder.receiver.push(chunk);
  EXPECT_TRUE(recorder.receiver.process());

  recorder.accepting = false;
  chunk = packet("refused");
  const Bytes after = packet("after");
  chunk.insert(chunk.end(), after.begin(), after.end());
  recorder.receiver.push(chunk);
  EXPECT_FALSE(recorder.receiver.process());
  EXPECT_EQ(recorder.packets, std::vector<std::string>{"taken"});

  recorder.accepting = true;
  EXPECT_TRUE(recorder.receiver.process());
  EXPECT_EQ(recorder.packets, (std::vector<std::string>{"taken", "refused", "after"}));
}

TEST(PacketStreamReceiver, ACallableMayResetTheReceiver)
{
  flip::PacketStreamReceiver receiver;
  std::vector<std::string> packets;
  receiver.bind_receive(
      [&](const uint8_t* data, size_t size)
      {
        packets.emplace_back(data, data + size);
        receiver.reset();
        return true;
      });
  Bytes chunk = packet("one");
  const Bytes two = packet("two");
  chunk.insert(chunk.end(), two.begin(), two.end());
  receiver.push(chunk);
  EXPECT_TRUE(receiver.process());
  EXPECT_EQ(packets, std::vector<std::string>{"one"});
  EXPECT_TRUE(receiver.empty());
}

TEST(PacketStreamReceiver, PayloadsFramedBySenderArriveWhicheverWayTheBytesAreCut)
{
  const unsigned seed = 20261218;
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  std::mt19937 random(seed);
  for (int round = 0; round < 50; ++round)
  {
    flip::PacketStreamSender sender;
    std::vector<std::string> sent;
    const int count = std::uniform_int_distribution<int>(0, 12)(random);
    for (int i = 0; i < count; ++i)
    {
      std::string payload(std::uniform_int_distribution<size_t>(0, 300)(random), '\0');
      for (char& byte : payload)
        byte = static_cast<char>(random());
      sender.push(Bytes(payload.begin(), payload.end()));
      if (!payload.empty())
        sent.push_back(payload);
    }

    Recorder recorder;
    const Bytes& wire = sender.data();
    for (size_t offset = 0; offset < wire.size();)
    {
      const size_t size = std::min(wire.size() - offset, std::uniform_int_distribution<size_t>(1, 64)(random));
      recorder.receiver.push(wire.data() + offset, size);
      offset += size;
      ASSERT_TRUE(recorder.receiver.process());
    }
    EXPECT_EQ(recorder.packets, sent);
    EXPECT_TRUE(recorder.receiver.empty());
  }
}

using PacketStreamReceiverDeathTest = ::testing::Test;

TEST_F(PacketStreamReceiverDeathTest, ACapAboveTheProtocolsCeilingIsFatal)
{
  flip::PacketStreamReceiver receiver;
  VANTREL_EXPECT_ASSERTION_DEATH(receiver.set_max_size(flip::PacketStreamReceiver::max_size + 1),
                                 flip_test::fatalIn("modules/flip/src/detail/PacketStream"));
}

} // namespace
