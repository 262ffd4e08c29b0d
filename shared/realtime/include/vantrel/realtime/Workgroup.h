#pragma once

// The operating system's audio workgroup: threads that render audio for one
// device join it so the scheduler treats them as one deadline-bound group.
//
// Linux has no such group. audioDeviceWorkgroup answers an empty workgroup, and
// callers take their path for a device without one (an empty workgroup allows
// no parallel threads and must not be joined).

#include <array>
#include <cstddef>
#include <memory>
#include <system_error>
#include <variant>

namespace vantrel::realtime
{

class IPlatformWorkgroup
{
public:
  virtual ~IPlatformWorkgroup() = default;

  virtual int maxNumParallelThreads() const = 0;
  // Makes the calling thread a member; the platform may fill `token` (64 bytes)
  // and needs it again in `leave`.
  virtual std::error_code join(void* token) = 0;
  virtual void leave(void* token) = 0;
};

class Workgroup
{
public:
  // The calling thread's membership; leaving happens when it is destroyed.
  class ScopedMembership
  {
  public:
    static constexpr std::size_t kTokenSize = 64;
    using Token = std::array<std::byte, kTokenSize>;

    ScopedMembership(IPlatformWorkgroup* platform, const Token& token);
    ScopedMembership(ScopedMembership&& other) noexcept;
    // Leaves the membership held so far before taking over `other`'s.
    ScopedMembership& operator=(ScopedMembership&& other) noexcept;
    ~ScopedMembership();

    ScopedMembership(const ScopedMembership&) = delete;
    ScopedMembership& operator=(const ScopedMembership&) = delete;

  private:
    void leave();

    IPlatformWorkgroup* mPlatform = nullptr;
    alignas(8) Token mToken{};
  };

  Workgroup() = default;
  explicit Workgroup(std::shared_ptr<IPlatformWorkgroup> platform);

  // 0 for an empty workgroup.
  int maxNumParallelThreads() const;

  // Joins the calling thread to a non-empty workgroup: the membership, or the
  // error the platform reported (the thread is then not a member).
  std::variant<ScopedMembership, std::error_code> join() const;

  friend bool operator==(const Workgroup& a, const Workgroup& b) { return a.mPlatform == b.mPlatform; }

private:
  std::shared_ptr<IPlatformWorkgroup> mPlatform;
};

// The workgroup of the audio device's threads: always empty on Linux.
Workgroup audioDeviceWorkgroup();

} // namespace vantrel::realtime
