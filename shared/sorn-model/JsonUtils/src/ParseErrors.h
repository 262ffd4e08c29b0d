#pragma once

// The one wording of JSON syntax errors shared by the whole-document parser and the filtered loader.

#include <cstddef>
#include <rapidjson/error/error.h>
#include <string>

namespace vantrel::json_utils::detail
{

// "Parse error at offset <offset>: <rapidjson's English message for the code>"
std::string parseErrorText(std::size_t offset, rapidjson::ParseErrorCode code);

// The same form for input nested deeper than kMaxJsonDepth; `offset` is that of the refused bracket.
std::string tooDeepErrorText(std::size_t offset);

} // namespace vantrel::json_utils::detail
