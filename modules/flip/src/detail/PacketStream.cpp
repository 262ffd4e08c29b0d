#include "detail/PacketStream.h"

#include "detail/BigEndian.h"
#include "flip/detail/Fatal.h"

namespace flip
{

namespace
{
constexpr size_t kHeaderSize = sizeof(uint64_t);
} // namespace

void PacketStreamSender::push(const uint8_t* payload, size_t size)
{
  const size_t start = mData.size();
  mData.resize(start + kHeaderSize);
  detail::store_big_endian(mData.data() + start, static_cast<uint64_t>(size));
  mData.insert(mData.end(), payload, payload + size);
}

void PacketStreamReceiver::push(const uint8_t* data, size_t size)
{
  mData.insert(mData.end(), data, data + size);
}

void PacketStreamReceiver::set_max_size(uint64_t size)
{
  FLIP_CHECK(size <= max_size);
  mMaxSize = size;
}

void PacketStreamReceiver::reset()
{
  mData.clear();
  ++mResets;
}

bool PacketStreamReceiver::process()
{
  const uint64_t resets = mResets;
  size_t front = 0;
  bool valid = true;
  while (mData.size() - front >= kHeaderSize)
  {
    const uint64_t length = detail::load_big_endian<uint64_t>(mData.data() + front);
    if (length > mMaxSize)
    {
      valid = false;
      break;
    }
    const size_t available = mData.size() - front - kHeaderSize;
    const uint8_t* payload = mData.data() + front + kHeaderSize;
    if (available < length)
    {
      if (mPeek)
        mPeek(payload, available, static_cast<size_t>(length));
      break;
    }
    if (length != 0 && mReceive && !mReceive(payload, static_cast<size_t>(length)))
      valid = false;
    if (mResets != resets)
      return valid;
    if (!valid)
      break;
    front += kHeaderSize + static_cast<size_t>(length);
  }
  if (mResets == resets)
    mData.erase(mData.begin(), mData.begin() + static_cast<ptrdiff_t>(front));
  return valid;
}

} // namespace flip
