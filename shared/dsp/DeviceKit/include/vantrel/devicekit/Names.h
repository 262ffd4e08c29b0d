#pragma once

// Texts made from type names: parameter ids and default display names of a
// device model's members. For definition time only (they allocate).

#include <boost/type_index.hpp>

#include <string>

namespace vantrel::devicekit::detail
{

// The display name of a class name: a blank before every upper-case letter or
// digit that does not begin a word ("Osc2Shape" gives "Osc 2 Shape"). Nothing
// else changes. Builds a regular expression per call: for definition time only.
std::string camelCaseToTitleCase(const std::string& identifier);

// The two texts joined by one blank; an empty side is dropped.
std::string concatenateWithSpaceDelimiter(const std::string& first, const std::string& second);

} // namespace vantrel::devicekit::detail

namespace vantrel::devicekit::nameutil::detail
{

// The class name inside a qualified type name: the text after the last ':';
// without one, the text after the last blank; without either, the whole text.
std::string classNameFromTypeName(const std::string& typeName);

// The class name of T, from its readable qualified name. Throws
// std::runtime_error when the name cannot be made readable.
template <typename T>
std::string className()
{
  return classNameFromTypeName(boost::typeindex::type_id<T>().pretty_name());
}

} // namespace vantrel::devicekit::nameutil::detail
