#pragma once

// Two-stage case tables: the code space is cut into blocks of kCaseBlockSize
// code points; an index names each block's row of deltas (mapped − original),
// and equal rows are shared. See generate_case_tables.py.

#include <cstdint>

namespace vantrel::string::detail
{

inline constexpr int kCaseBlockBits = 7;
inline constexpr std::uint32_t kCaseBlockSize = 1u << kCaseBlockBits;
inline constexpr std::uint32_t kCaseCodeSpace = 0x110000;
inline constexpr std::uint32_t kCaseBlockCount = kCaseCodeSpace / kCaseBlockSize;

extern const std::uint8_t kLowerIndex[kCaseBlockCount];
extern const std::int32_t kLowerDeltas[][kCaseBlockSize];
extern const std::uint8_t kUpperIndex[kCaseBlockCount];
extern const std::int32_t kUpperDeltas[][kCaseBlockSize];

} // namespace vantrel::string::detail
