#pragma once

// Descriptions of window tables (kind, length and shape), and the generator
// that turns a description into its table.

#include <cstdint>
#include <ostream>
#include <variant>
#include <vector>

namespace vantrel::dsp
{

enum class Sampling : std::int32_t
{
  Symmetric = 0, // the period is split into length - 1 parts: first and last samples are equal
  Periodic = 1,  // the period is split into length parts, for overlapping frames
};

struct WindowPrototype
{
  struct Kaiser
  {
    std::uint64_t length = 0;
    double beta = 0.0;
    friend bool operator==(const Kaiser&, const Kaiser&) = default;
  };
  struct Hann
  {
    std::uint64_t length = 0;
    Sampling sampling = Sampling::Symmetric;
    friend bool operator==(const Hann&, const Hann&) = default;
  };
  struct Blackman
  {
    std::uint64_t length = 0;
    Sampling sampling = Sampling::Symmetric;
    friend bool operator==(const Blackman&, const Blackman&) = default;
  };
  struct Rect
  {
    std::uint64_t length = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
  };

  std::variant<Kaiser, Hann, Blackman, Rect> kind;

  std::uint64_t length() const;

  friend bool operator==(const WindowPrototype&, const WindowPrototype&) = default;
};

std::ostream& operator<<(std::ostream& os, Sampling sampling);
std::ostream& operator<<(std::ostream& os, const WindowPrototype& prototype);

struct WindowPrototypes
{
  static WindowPrototype makeKaiser(std::uint64_t length, double beta);
  static WindowPrototype makeHann(std::uint64_t length, Sampling sampling);
  static WindowPrototype makeBlackman(std::uint64_t length, Sampling sampling);
  static WindowPrototype makeRect(std::uint64_t length);
};

// The window's table of length() values. A Kaiser window is symmetric and
// normalised to 1 at its centre; a window of length 1 is the single value 1.
std::vector<double> generateWindow(const WindowPrototype& prototype);

} // namespace vantrel::dsp
