#pragma once

// Names that are not yet in use, and byte counts for people.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vantrel::string
{

// True when a candidate name is already taken.
using NameTakenPredicate = std::function<bool(const std::string& candidate)>;

// Returns `name` when it is free; otherwise a name made by raising the number
// after `separator` at its end ("Groove-1" gives "Groove-2"), or by appending
// `separator` and a number ("Groove" gives "Groove-1"). Calls `taken` once per
// candidate, as often as it takes. `separator` must not end in a digit.
std::string uniqueName(std::string_view name, std::string_view separator, const NameTakenPredicate& taken);

// "999 bytes", "1.54 KB", "1.23 MB": decimal units with two decimals; MB is the largest.
std::string memorySizeString(std::uint64_t bytes);

} // namespace vantrel::string
