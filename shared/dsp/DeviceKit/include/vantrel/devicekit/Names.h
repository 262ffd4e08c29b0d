#pragma once

#include <string>

namespace vantrel::devicekit::detail
{

// The display name of a class name: a blank before every upper-case letter or
// digit that does not begin a word ("Osc2Shape" gives "Osc 2 Shape"). Nothing
// else changes. Builds a regular expression per call: for definition time only.
std::string camelCaseToTitleCase(const std::string& identifier);

} // namespace vantrel::devicekit::detail
