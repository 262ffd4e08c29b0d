#pragma once

// Run-time description of one declared enum: its name and its enumerators,
// whose values are 0, 1, 2 ... in declaration order.

#include <cstdint>
#include <string>
#include <vector>

namespace flip
{

class EnumClassBase
{
public:
  struct Enumerator
  {
    const char* name;
    int64_t value;
  };

  EnumClassBase() = default;
  EnumClassBase(const EnumClassBase&) = delete;
  EnumClassBase& operator=(const EnumClassBase&) = delete;
  virtual ~EnumClassBase() = default;

  const char* name() const { return mName; }
  const std::vector<Enumerator>& enumerators() const { return mEnumerators; }
  size_t size() const { return mEnumerators.size(); }

  // Some enumerator must have the value.
  const char* get_enumerator_name(long long value) const;
  // An empty name gives 0; any other name must be an enumerator's.
  int64_t get_enumerator_value(const std::string& name) const;
  // Whether get_enumerator_value would answer without failing.
  bool has_enumerator(const std::string& name) const;

  static bool is_name_valid(const std::string& name);
  void impl_check_enumerators() const;

protected:
  const Enumerator* find(const std::string& name) const;

  const char* mName = nullptr;
  std::vector<Enumerator> mEnumerators;
};

} // namespace flip
