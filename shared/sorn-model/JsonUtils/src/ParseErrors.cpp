#include "ParseErrors.h"

#include "vantrel/json_utils/ParseUtils.h"

#include <rapidjson/error/en.h>

namespace vantrel::json_utils::detail
{

namespace
{
std::string withOffset(std::size_t offset, const std::string& message)
{
  return "Parse error at offset " + std::to_string(offset) + ": " + message;
}
} // namespace

std::string parseErrorText(std::size_t offset, rapidjson::ParseErrorCode code)
{
  return withOffset(offset, rapidjson::GetParseError_En(code));
}

std::string tooDeepErrorText(std::size_t offset)
{
  return withOffset(offset, "Objects and arrays nested deeper than " + std::to_string(kMaxJsonDepth) + " levels.");
}

} // namespace vantrel::json_utils::detail
