#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::utility
{

// Splits a command line into its arguments with shell-like quoting: 'single
// quotes' keep everything literally, "double quotes" take \\ and \" as escapes,
// and outside quotes a backslash escapes any character. Arguments are separated
// by white space (blank, \f, \n, \r, \t, \v); quoted and unquoted segments next to
// each other form one argument. Gives no list at all when the line does not split
// (an unterminated quote, a trailing lone backslash); an empty line gives an
// empty list.
std::optional<std::vector<std::string>> splitCommandArgs(std::string_view commandLine);

} // namespace vantrel::utility
