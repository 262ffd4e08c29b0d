#pragma once

// Identity of a document value: the user who created it, the editing instance
// (actor) of that user and a serial count. Unique across every user and actor
// that edits the same document, so transactions replay on other copies.

#include <cstdint>

namespace flip
{

class StreamBinIn;
class StreamBinOut;

class Ref
{
public:
  static const Ref null;
  static const Ref root;

  Ref() = default;
  virtual ~Ref() = default;
  Ref(const Ref&) = default;
  Ref(Ref&&) = default;
  Ref& operator=(const Ref&) = default;
  Ref& operator=(Ref&&) = default;

  // The triple must be valid (fatal otherwise).
  static Ref make(uint64_t user, uint64_t actor, uint64_t count);
  static uint64_t make_actor(uint32_t first, uint32_t second);
  static Ref get_root();
  static uint64_t get_root_actor();
  static Ref get_first(uint64_t user, uint64_t actor);

  uint64_t user() const { return mUser; }
  uint64_t actor() const { return mActor; }
  uint64_t count() const { return mCount; }

  // Throw when the count would pass 2^64 - 1; the Ref then stays as it was.
  Ref& operator++();
  Ref& operator+=(uint64_t n);

  bool is_valid() const;

  bool operator==(const Ref& other) const;
  bool operator!=(const Ref& other) const { return !(*this == other); }
  bool operator<(const Ref& other) const;

  StreamBinOut& write(StreamBinOut& stream) const;
  // Refuses a triple that is not valid: it comes from outside the process.
  StreamBinIn& read(StreamBinIn& stream);

private:
  constexpr Ref(uint64_t user, uint64_t actor, uint64_t count) : mUser(user), mActor(actor), mCount(count) {}

  uint64_t mUser = 0;
  uint64_t mActor = 0;
  uint64_t mCount = 0;
};

Ref operator+(const Ref& ref, uint64_t n);

} // namespace flip
