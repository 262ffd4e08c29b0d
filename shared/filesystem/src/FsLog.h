#pragma once

#include "vantrel/filesystem/Path.h"

#include <string>
#include <string_view>

namespace vantrel::filesystem::detail
{

// The one place where this library writes log lines: the engine log, default category.
void logError(std::string_view text);
void logWarning(std::string_view text);

// A path as log lines show it: quoted, with '"' and '&' escaped by '&'.
std::string quoted(const path& p);

} // namespace vantrel::filesystem::detail
