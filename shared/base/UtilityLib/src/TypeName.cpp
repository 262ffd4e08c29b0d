#include <boost/core/demangle.hpp>
#include <vantrel/utility/TypeName.h>

// GCC 12 warns falsely inside std::regex's compiler.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop

namespace vantrel::utility
{

std::string getTypeName(const std::type_info& type)
{
  std::string name = boost::core::demangle(type.name());

  // Keep what follows the last qualifying colon outside template and function arguments.
  int depth = 0;
  for (std::size_t i = name.size(); i-- > 0;)
  {
    const char c = name[i];
    if (c == ')' || c == '>')
      ++depth;
    else if (c == '(' || c == '<')
      --depth;
    else if (c == ':' && depth == 0)
    {
      name.erase(0, i + 1);
      break;
    }
  }

  static const std::regex classOrStruct("class |struct ", std::regex::ECMAScript);
  static const std::regex qualifiers(R"(\(anonymous namespace\)::|`anonymous namespace'::|vantrel::\w+::|vantrel::)",
                                     std::regex::ECMAScript);
  name = std::regex_replace(name, classOrStruct, "");
  return std::regex_replace(name, qualifiers, "");
}

} // namespace vantrel::utility
