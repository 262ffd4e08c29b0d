#pragma once

// Include first: GCC 12 warns falsely inside std::regex's compiler, and the warning is placed in
// <functional>'s code, so that must be read inside the same silenced region.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <functional>
#include <regex>
#pragma GCC diagnostic pop
