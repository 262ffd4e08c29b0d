#pragma once

// Include first: GCC 12 warns falsely inside std::regex's compiler, and the warning is placed in
// <functional>'s code, so that must be read inside the same silenced region.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <functional>
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
