#pragma once

// Hash of a document object reference, for hash containers keyed by `flip::Ref`.
// The mix is fixed here rather than taken from the installed boost, whose
// `hash_combine` differs between versions: hashes stay the same everywhere.

#include "flip/Ref.h"

#include <cstddef>
#include <cstdint>

namespace vantrel::flip_model
{

struct RefHash
{
  std::size_t operator()(const flip::Ref& ref) const
  {
    std::uint64_t seed = 0;
    combine(seed, ref.user());
    combine(seed, ref.actor());
    combine(seed, ref.count());
    return static_cast<std::size_t>(seed);
  }

private:
  static void combine(std::uint64_t& seed, std::uint64_t value)
  {
    constexpr std::uint64_t kMultiplier = 0xe9846af9b1a615d;
    std::uint64_t x = seed + 0x9e3779b9 + value;
    x ^= x >> 32;
    x *= kMultiplier;
    x ^= x >> 32;
    x *= kMultiplier;
    x ^= x >> 28;
    seed = x;
  }
};

} // namespace vantrel::flip_model
