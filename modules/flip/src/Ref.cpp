#include "flip/Ref.h"

#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "flip/detail/Fatal.h"

#include <limits>
#include <tuple>

namespace flip
{

namespace
{
// The letters "flip" and "root" read as one big-endian number.
constexpr uint64_t kRootActor = 0x666c6970726f6f74ULL;

bool is_valid_triple(uint64_t user, uint64_t actor, uint64_t count)
{
  if (user != 0)
    return count != 0;
  return actor == (count != 0 ? kRootActor : 0);
}
} // namespace

const Ref Ref::null;
const Ref Ref::root(0, kRootActor, 1);

Ref Ref::make(uint64_t user, uint64_t actor, uint64_t count)
{
  FLIP_CHECK(is_valid_triple(user, actor, count));
  return Ref(user, actor, count);
}

uint64_t Ref::make_actor(uint32_t first, uint32_t second)
{
  return (static_cast<uint64_t>(first) << 32) | second;
}

Ref Ref::get_root()
{
  return Ref(0, kRootActor, 1);
}

uint64_t Ref::get_root_actor()
{
  return kRootActor;
}

Ref Ref::get_first(uint64_t user, uint64_t actor)
{
  return Ref(user, actor, 1);
}

Ref& Ref::operator++()
{
  if (mCount == std::numeric_limits<uint64_t>::max())
    detail::refuse("Ref &flip::Ref::operator++()");
  ++mCount;
  return *this;
}

Ref& Ref::operator+=(uint64_t n)
{
  if (n > std::numeric_limits<uint64_t>::max() - mCount)
    detail::refuse("Ref &flip::Ref::operator+=(uint64_t)");
  mCount += n;
  return *this;
}

Ref operator+(const Ref& ref, uint64_t n)
{
  Ref sum(ref);
  sum += n;
  return sum;
}

bool Ref::is_valid() const
{
  return is_valid_triple(mUser, mActor, mCount);
}

bool Ref::operator==(const Ref& other) const
{
  return mUser == other.mUser && mActor == other.mActor && mCount == other.mCount;
}

bool Ref::operator<(const Ref& other) const
{
  return std::tie(mUser, mActor, mCount) < std::tie(other.mUser, other.mActor, other.mCount);
}

StreamBinOut& Ref::write(StreamBinOut& stream) const
{
  return stream << mUser << mActor << mCount;
}

StreamBinIn& Ref::read(StreamBinIn& stream)
{
  StreamBinIn::Rollback rollback(stream);
  uint64_t user = 0;
  uint64_t actor = 0;
  uint64_t count = 0;
  stream >> user >> actor >> count;
  if (!is_valid_triple(user, actor, count))
    detail::refuse("StreamBinIn &flip::Ref::read(StreamBinIn &)");
  mUser = user;
  mActor = actor;
  mCount = count;
  rollback.commit();
  return stream;
}

} // namespace flip
