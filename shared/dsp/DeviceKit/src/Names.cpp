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

} // namespace vantrel::devicekit::detail
#pragma GCC diagnostic pop
