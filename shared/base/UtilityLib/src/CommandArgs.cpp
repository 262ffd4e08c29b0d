#include <boost/spirit/home/x3.hpp>
#include <vantrel/utility/CommandArgs.h>

namespace vantrel::utility
{

std::optional<std::vector<std::string>> splitCommandArgs(std::string_view commandLine)
{
  namespace x3 = boost::spirit::x3;

  std::vector<std::string> arguments;
  std::string argument;
  const auto append = [&argument](auto& context) { argument += x3::_attr(context); };
  const auto finish = [&](auto&)
  {
    arguments.push_back(std::move(argument));
    argument.clear();
  };

  const auto white = x3::char_(" \f\n\r\t\v");
  const auto singleQuoted = x3::lit('\'') >> *(x3::char_ - '\'')[append] >> '\'';
  const auto doubleQuoted =
      x3::lit('"') >> *((x3::lit('\\') >> x3::char_("\\\""))[append] | (x3::char_ - '"')[append]) >> '"';
  const auto unquoted = +((x3::lit('\\') >> x3::char_)[append] | (x3::char_ - white - '\\' - '"' - '\'')[append]);
  const auto oneArgument = (+(singleQuoted | doubleQuoted | unquoted))[finish];
  const auto line = -oneArgument >> *(+white >> -oneArgument);

  auto position = commandLine.begin();
  if (!x3::parse(position, commandLine.end(), line) || position != commandLine.end())
    return std::nullopt;
  return arguments;
}

} // namespace vantrel::utility
