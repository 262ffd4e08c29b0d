#include "vantrel/realtime/Workgroup.h"

#include "vantrel/debugging/Assert.h"

#include <utility>

namespace vantrel::realtime
{

Workgroup::ScopedMembership::ScopedMembership(IPlatformWorkgroup* platform, const Token& token)
    : mPlatform(platform), mToken(token)
{
}

Workgroup::ScopedMembership::ScopedMembership(ScopedMembership&& other) noexcept
    : mPlatform(std::exchange(other.mPlatform, nullptr)), mToken(other.mToken)
{
}

Workgroup::ScopedMembership& Workgroup::ScopedMembership::operator=(ScopedMembership&& other) noexcept
{
  if (this != &other)
  {
    leave();
    mPlatform = std::exchange(other.mPlatform, nullptr);
    mToken = other.mToken;
  }
  return *this;
}

Workgroup::ScopedMembership::~ScopedMembership()
{
  leave();
}

void Workgroup::ScopedMembership::leave()
{
  if (mPlatform != nullptr)
    std::exchange(mPlatform, nullptr)->leave(mToken.data());
}

Workgroup::Workgroup(std::shared_ptr<IPlatformWorkgroup> platform) : mPlatform(std::move(platform)) {}

int Workgroup::maxNumParallelThreads() const
{
  return mPlatform ? mPlatform->maxNumParallelThreads() : 0;
}

std::variant<Workgroup::ScopedMembership, std::error_code> Workgroup::join() const
{
  VANTREL_ASSERT(mPlatform != nullptr);
  ScopedMembership::Token token{};
  if (const std::error_code error = mPlatform->join(token.data()))
    return error;
  return ScopedMembership(mPlatform.get(), token);
}

Workgroup audioDeviceWorkgroup()
{
  return {};
}

} // namespace vantrel::realtime
