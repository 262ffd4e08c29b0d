#pragma once

#include <string>
#include <typeinfo>

namespace vantrel::utility
{

// A short readable name of a type for debug output: the outermost name without
// its namespaces and classes, template arguments without anonymous namespaces
// and without our own top-level namespace ("Foo<launcher::Bar>").
std::string getTypeName(const std::type_info& type);

} // namespace vantrel::utility
