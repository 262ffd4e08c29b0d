#pragma once

// Hands out the identities of one document in blocks of 1024 (an object and its
// members take consecutive counts of its block) and finds the value bound under
// an identity. Tables only grow: an unbound identity keeps its entry, so it can
// be recognised as used and released.

#include "flip/Ref.h"
#include "flip/detail/LastRefs.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <utility>

namespace flip
{

class Type;

class RefAllocator
{
public:
  static constexpr uint64_t kBlockSize = 1024;

  RefAllocator(uint64_t user, uint64_t actor);
  virtual ~RefAllocator() = default;

  // The next free block's first Ref; throws (leaving everything as it was)
  // when the counts of this actor are used up.
  Ref allocate();
  const Ref& get_next() const { return mNext; }
  const LastRefs& get_last_refs() const { return mLastRefs; }

  // Moves the next allocation past the block that holds `ref` (never back).
  void update_next_ref(const Ref& ref);

  void bind(Type& value, const Ref& ref);
  void unbind(Type& value, const Ref& ref);
  Type* get(const Ref& ref) const;
  // Whether a value may newly be created under `ref`.
  bool can_allocate(const Ref& ref) const;
  bool is_valid() const;

private:
  struct Entry
  {
    uint64_t count;
    Type* value;
  };

  struct Table
  {
    std::deque<Entry> entries;
    size_t hint = 0; // index in entries; entries.size() stands for the end
  };

  struct PairHash
  {
    size_t operator()(const std::pair<uint64_t, uint64_t>& key) const { return key.first ^ key.second; }
  };

  const Table* find_table(const Ref& ref) const;
  static const Entry* find_entry(const Table& table, uint64_t count);

  uint64_t mUser;
  uint64_t mActor;
  Ref mNext;
  std::unordered_map<std::pair<uint64_t, uint64_t>, Table, PairHash> mBindings;
  LastRefs mLastRefs;
};

} // namespace flip
