#pragma once

// What optional and variant members share: counting their entries as the
// iterators read them, finding the current element, and the texts of a
// refused access.

#include "flip/Collection.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace flip::detail
{

struct EntryCounts
{
  size_t added = 0;
  size_t resident = 0;
  size_t removed = 0;
};

template <class T>
EntryCounts count_entries(const Collection<T>& collection)
{
  EntryCounts counts;
  for (auto it = collection.begin(); it != collection.end(); ++it)
  {
    if (it.added())
      ++counts.added;
    else if (it.resident())
      ++counts.resident;
    else if (it.removed())
      ++counts.removed;
  }
  return counts;
}

// The element of the first entry that reads added or resident, or null.
template <class T>
T* current_element(const Collection<T>& collection)
{
  for (auto it = collection.begin(); it != collection.end(); ++it)
    if (it.added() || it.resident())
      return const_cast<T*>(&*it);
  return nullptr;
}

// Removed by its own state: a detaching observer makes every value read
// removed, and then access answers by the counting rule instead.
inline bool member_removed(const Type& member)
{
  return member.removed() && !(member.is_bound() && member.document().current_observer_detaching());
}

// The fully qualified name of T, as the compiler spells it.
template <class T>
std::string qualified_name()
{
  const std::string_view text = __PRETTY_FUNCTION__;
  const auto start = text.find("T = ") + 4;
  const auto end = text.find_first_of(";]", start);
  return std::string(text.substr(start, end - start));
}

// "T &flip::Optional<N>::operator N &() [T = N]" and its read-only form.
template <class T>
std::string conversion_text(const char* member, bool read_only)
{
  const std::string name = qualified_name<T>();
  const std::string type = read_only ? "const " + name : name;
  return std::string(read_only ? "const T &" : "T &") + "flip::" + member + "<" + name + ">::operator " + type + " &()"
         + (read_only ? " const" : "") + " [T = " + name + "]";
}

} // namespace flip::detail
