#include "vantrel/devicekit/Names.h"

// libstdc++ 12's regex compiler trips a false maybe-uninitialized warning at -O2.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>

namespace vantrel::devicekit::detail
{

std::string camelCaseToTitleCase(const std::string& identifier)
{
  // The comma in the class is harmless: identifiers never contain one.
  const std::regex wordStart("(\\B[A-Z,0-9])", std::regex::ECMAScript);
  return std::regex_replace(identifier, wordStart, " $1");
}

std::string concatenateWithSpaceDelimiter(const std::string& first, const std::string& second)
{
  if (first.empty())
    return second;
  if (second.empty())
    return first;
  return first + " " + second;
}

} // namespace vantrel::devicekit::detail

namespace vantrel::devicekit::nameutil::detail
{

std::string classNameFromTypeName(const std::string& typeName)
{
  if (const auto colon = typeName.rfind(':'); colon != std::string::npos)
    return typeName.substr(colon + 1);
  if (const auto blank = typeName.rfind(' '); blank != std::string::npos)
    return typeName.substr(blank + 1);
  return typeName;
}

} // namespace vantrel::devicekit::nameutil::detail
#pragma GCC diagnostic pop
