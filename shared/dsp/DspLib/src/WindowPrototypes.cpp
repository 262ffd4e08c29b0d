#include "vantrel/dsp/WindowPrototypes.h"

#include <cmath>
#include <numbers>

namespace vantrel::dsp
{
namespace
{
template <typename... Ts>
struct Overloaded : Ts...
{
  using Ts::operator()...;
};

double divisions(std::uint64_t length, Sampling sampling)
{
  return static_cast<double>(sampling == Sampling::Periodic ? length : length - 1);
}

// Sum of cosine terms a0 - a1 cos(x) + a2 cos(2x) over one period.
std::vector<double> cosineWindow(std::uint64_t length, Sampling sampling, double a0, double a1, double a2)
{
  std::vector<double> table(length, 1.0);
  if (length < 2)
    return table;
  const double d = divisions(length, sampling);
  for (std::uint64_t n = 0; n < length; ++n)
  {
    const double x = 2.0 * std::numbers::pi * static_cast<double>(n) / d;
    table[n] = a0 - a1 * std::cos(x) + a2 * std::cos(2.0 * x);
  }
  return table;
}

std::vector<double> kaiserWindow(std::uint64_t length, double beta)
{
  std::vector<double> table(length, 1.0);
  if (length < 2)
    return table;
  const double norm = std::cyl_bessel_i(0.0, beta);
  const double d = static_cast<double>(length - 1);
  for (std::uint64_t n = 0; n < length; ++n)
  {
    const double r = 2.0 * static_cast<double>(n) / d - 1.0;
    table[n] = std::cyl_bessel_i(0.0, beta * std::sqrt(std::max(0.0, 1.0 - r * r))) / norm;
  }
  return table;
}
} // namespace

std::uint64_t WindowPrototype::length() const
{
  return std::visit([](const auto& k) { return k.length; }, kind);
}

std::ostream& operator<<(std::ostream& os, Sampling sampling)
{
  return os << (sampling == Sampling::Symmetric ? "Symmetric" : "Periodic");
}

std::ostream& operator<<(std::ostream& os, const WindowPrototype& prototype)
{
  std::visit(
      Overloaded{
          [&](const WindowPrototype::Kaiser& k) { os << "Kaiser{length: " << k.length << ", beta: " << k.beta; },
          [&](const WindowPrototype::Hann& k) { os << "Hann{length: " << k.length << ", sampling: " << k.sampling; },
          [&](const WindowPrototype::Blackman& k)
          { os << "Blackman{length: " << k.length << ", sampling: " << k.sampling; },
          [&](const WindowPrototype::Rect& k) { os << "Rect{length: " << k.length; },
      },
      prototype.kind);
  return os << "}";
}

WindowPrototype WindowPrototypes::makeKaiser(std::uint64_t length, double beta)
{
  return {WindowPrototype::Kaiser{length, beta}};
}

WindowPrototype WindowPrototypes::makeHann(std::uint64_t length, Sampling sampling)
{
  return {WindowPrototype::Hann{length, sampling}};
}

WindowPrototype WindowPrototypes::makeBlackman(std::uint64_t length, Sampling sampling)
{
  return {WindowPrototype::Blackman{length, sampling}};
}

WindowPrototype WindowPrototypes::makeRect(std::uint64_t length)
{
  return {WindowPrototype::Rect{length}};
}

std::vector<double> generateWindow(const WindowPrototype& prototype)
{
  return std::visit(
      Overloaded{
          [](const WindowPrototype::Kaiser& k) { return kaiserWindow(k.length, k.beta); },
          [](const WindowPrototype::Hann& k) { return cosineWindow(k.length, k.sampling, 0.5, 0.5, 0.0); },
          [](const WindowPrototype::Blackman& k) { return cosineWindow(k.length, k.sampling, 0.42, 0.5, 0.08); },
          [](const WindowPrototype::Rect& k) { return std::vector<double>(k.length, 1.0); },
      },
      prototype.kind);
}

} // namespace vantrel::dsp
