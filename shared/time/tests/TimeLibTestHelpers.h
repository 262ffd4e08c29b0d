#pragma once

#include <cstdint>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

namespace vantrel::time::testing
{

template <typename T>
std::string text(const T& value)
{
  std::ostringstream os;
  os << value;
  return os.str();
}

// The beginning of a failed-assertion report for `expression` in `file`.
inline std::string assertionReport(const std::string& expression, const std::string& file)
{
  std::string escaped;
  for (char c : expression)
  {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
      escaped += '\\';
    escaped += c;
  }
  return "ASSERT '" + escaped + "': expression failed in file '" + file + ":[0-9]+'";
}

// A random engine with a fixed seed, printed so a failure can be replayed.
inline std::mt19937_64 seededEngine(std::uint64_t seed)
{
  std::cout << "random seed: " << seed << std::endl;
  return std::mt19937_64(seed);
}

} // namespace vantrel::time::testing
