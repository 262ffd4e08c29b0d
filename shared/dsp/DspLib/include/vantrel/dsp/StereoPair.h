#pragma once

// One value per audio channel, left then right: a stereo sample (float), a pair
// of read positions (double) or a pair of per-channel objects such as delay
// lines. Arithmetic on arithmetic element types works channel by channel.

#include <ostream>
#include <type_traits>

namespace vantrel::dsp
{

template <typename T>
struct StereoPair
{
  T left{};
  T right{};

  friend bool operator==(const StereoPair&, const StereoPair&) = default;
};

template <typename T>
concept StereoElement = std::is_arithmetic_v<T>;

// Both channels hold `value`.
template <StereoElement T>
constexpr StereoPair<T> both(T value)
{
  return {value, value};
}

template <StereoElement T>
constexpr StereoPair<T> operator+(const StereoPair<T>& a, const StereoPair<T>& b)
{
  return {a.left + b.left, a.right + b.right};
}
template <StereoElement T>
constexpr StereoPair<T> operator-(const StereoPair<T>& a, const StereoPair<T>& b)
{
  return {a.left - b.left, a.right - b.right};
}
template <StereoElement T>
constexpr StereoPair<T> operator*(const StereoPair<T>& a, const StereoPair<T>& b)
{
  return {a.left * b.left, a.right * b.right};
}
template <StereoElement T>
constexpr StereoPair<T> operator/(const StereoPair<T>& a, const StereoPair<T>& b)
{
  return {a.left / b.left, a.right / b.right};
}
template <StereoElement T>
constexpr StereoPair<T> operator*(const StereoPair<T>& a, T factor)
{
  return {a.left * factor, a.right * factor};
}
template <StereoElement T>
constexpr StereoPair<T> operator*(T factor, const StereoPair<T>& a)
{
  return {factor * a.left, factor * a.right};
}
template <StereoElement T>
constexpr StereoPair<T> operator-(const StereoPair<T>& a)
{
  return {-a.left, -a.right};
}

template <typename T>
std::ostream& operator<<(std::ostream& os, const StereoPair<T>& pair)
{
  return os << "StereoPair{left: " << pair.left << ", right: " << pair.right << "}";
}

} // namespace vantrel::dsp
