#pragma once

// Finds the class description of a declared native type (enums are not entered).

#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace flip
{

class ClassBase;

class ClassRegistry
{
public:
  static ClassRegistry& use();

  // The first entry for a type stays.
  void register_(const std::type_info& type, ClassBase& cls);
  // The type must have been declared.
  const ClassBase& find(const std::type_info& type) const;

private:
  std::unordered_map<std::type_index, ClassBase*> mClasses;
};

} // namespace flip
