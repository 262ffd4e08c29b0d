#pragma once

// A display name with an optional short form, as parameter definitions give them.

#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace vantrel::flip_model
{

class NameWithAbbreviation
{
public:
  NameWithAbbreviation(std::string name) : mName(std::move(name)) {}
  NameWithAbbreviation(const char* name) : mName(name) {}
  NameWithAbbreviation(std::string name, std::string abbreviation)
      : mName(std::move(name)), mAbbreviation(std::move(abbreviation))
  {
  }

  const std::string& name() const { return mName; }
  const std::optional<std::string>& abbreviation() const { return mAbbreviation; }

  friend bool operator==(const NameWithAbbreviation&, const NameWithAbbreviation&) = default;

  // (name: <name>, abbreviation: <abbreviation or <nullopt>>)
  friend std::ostream& operator<<(std::ostream& os, const NameWithAbbreviation& value)
  {
    os << "(name: " << value.mName << ", abbreviation: ";
    if (value.mAbbreviation)
      os << *value.mAbbreviation;
    else
      os << "<nullopt>";
    return os << ")";
  }

private:
  std::string mName;
  std::optional<std::string> mAbbreviation;
};

} // namespace vantrel::flip_model
