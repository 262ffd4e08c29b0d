#pragma once

// The greatest count seen per (user, actor), so a restored document never hands
// out an identity again.

#include "flip/Ref.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>

namespace flip
{

class LastRefs
{
public:
  virtual ~LastRefs() = default;

  void update(const Ref& ref);
  void merge(const LastRefs& other);
  std::set<Ref> get() const;

private:
  std::map<std::pair<uint64_t, uint64_t>, uint64_t> mCounts;
};

} // namespace flip
