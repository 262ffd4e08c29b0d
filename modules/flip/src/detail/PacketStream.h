#pragma once

// Framing of the collaboration transport's byte stream into packets: an
// unsigned 64-bit big-endian payload length, then the payload. A packet of
// length 0 is a ping and carries nothing.
//
// The sender frames outgoing payloads into one buffer that the transport
// writes out and erases as the socket takes it. The receiver buffers what the
// socket delivered and hands over each complete packet. Its bytes come from
// other processes, so it holds at most one packet's worth: a length above its
// cap (at most the protocol's ceiling, 0x40000000) makes the stream invalid
// before any of the packet is awaited.
//
// Used on the transport's thread; nothing here blocks or throws.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace flip
{

class PacketStreamSender
{
public:
  void push(const uint8_t* payload, size_t size);
  void push(const std::vector<uint8_t>& payload) { push(payload.data(), payload.size()); }

  // The framed bytes not yet written; the transport erases what it wrote.
  std::vector<uint8_t>& data() { return mData; }
  bool empty() const { return mData.empty(); }
  void reset() { mData.clear(); }

private:
  std::vector<uint8_t> mData;
};

class PacketStreamReceiver
{
public:
  // The largest payload the protocol allows.
  static constexpr uint64_t max_size = 0x40000000;

  // (payload bytes so far, how many of them, the packet's whole length)
  using Peek = std::function<void(const uint8_t*, size_t, size_t)>;
  // (payload, length); false rejects the packet.
  using Receive = std::function<bool(const uint8_t*, size_t)>;

  void push(const uint8_t* data, size_t size);
  void push(const std::vector<uint8_t>& data) { push(data.data(), data.size()); }

  void bind_peek(Peek peek) { mPeek = std::move(peek); }
  void bind_receive(Receive receive) { mReceive = std::move(receive); }

  // The largest length accepted from now on; at most `max_size`.
  void set_max_size(uint64_t size);
  uint64_t get_max_size() const { return mMaxSize; }

  // Hands over every complete packet in order and consumes it. False when the
  // stream is invalid (a length above the cap) or the receive callable
  // rejected a packet; that packet then stays at the front, unconsumed. A
  // callable may reset the receiver; the call then ends at once.
  bool process();

  bool empty() const { return mData.empty(); }
  void reset();

private:
  std::vector<uint8_t> mData;
  uint64_t mMaxSize = max_size;
  // Counts resets, so `process` notices one made by a callable.
  uint64_t mResets = 0;
  Peek mPeek;
  Receive mReceive;
};

} // namespace flip
