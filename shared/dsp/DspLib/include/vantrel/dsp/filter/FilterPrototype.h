#pragma once

// Analog filter prototypes and their translation into digital designs: a
// prototype is a cutoff (angular frequency, one value per channel) and a shape.
// First-order prototypes become first-order transfer functions by the
// prewarped bilinear transform (trapezoidalTransferFunction); second-order ones
// become the coefficients of a trapezoidal state-variable filter
// (FilterProtoypeAnalogSvfVisitor). Pure functions, safe on the audio thread.

#include "vantrel/dsp/FastMath.h"
#include "vantrel/dsp/StereoPair.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <variant>

namespace vantrel::dsp
{

// Where a shelf's or a peak's corner sits relative to its gain.
enum class CutoffPlacement : std::int32_t
{
  AtCutoff = 0,       // the corner is the cutoff
  CutOnly = 1,        // moved by the gain only when the gain cuts (below 1)
  GeometricMean = 2,  // moved by the square root of the gain
};

template <typename T, std::size_t Order>
struct FilterPrototype;

template <typename T>
struct FilterPrototype<T, 1>
{
  struct Wire {};
  struct Lowpass {};
  struct Highpass {};
  struct Allpass {};
  struct LowShelf
  {
    T gain{}; // linear
    CutoffPlacement placement = CutoffPlacement::AtCutoff;
  };
  struct HighShelf
  {
    T gain{}; // linear
    CutoffPlacement placement = CutoffPlacement::AtCutoff;
  };
  using Shape = std::variant<Wire, Lowpass, Highpass, Allpass, LowShelf, HighShelf>;

  T cutoff{}; // radians per second
  Shape shape{};
};

template <typename T>
struct FilterPrototype<T, 2>
{
  struct Wire {};
  struct Lowpass {};
  struct Highpass {};
  struct Bandpass {};
  struct NormalizedBandpass {};
  struct Allpass {};
  struct LowShelf
  {
    T gain{}; // linear
    T slope{};
    CutoffPlacement placement = CutoffPlacement::AtCutoff;
  };
  struct HighShelf
  {
    T gain{}; // linear
    T slope{};
    CutoffPlacement placement = CutoffPlacement::AtCutoff;
  };
  struct Peak
  {
    T gain{}; // linear
    CutoffPlacement placement = CutoffPlacement::AtCutoff;
  };
  struct Notch {};
  using Shape =
      std::variant<Wire, Lowpass, Highpass, Bandpass, NormalizedBandpass, Allpass, LowShelf, HighShelf, Peak, Notch>;

  T cutoff{}; // radians per second
  Shape shape{};
};

// H(z) = (b0 + b1 z^-1) / (a0 + a1 z^-1), numerator first, ascending powers of z.
template <typename T, std::size_t Order>
struct TransferFunction;

template <typename T>
struct TransferFunction<T, 1>
{
  T b1{};
  T b0{};
  T a1{};
  T a0{};
};

// Coefficients of a trapezoidal state-variable filter: the prewarped cutoff
// coefficient c (2 tan form), the damping k and the weights of its low-pass,
// band-pass and high-pass outputs.
template <typename T>
struct SvfCoefficients
{
  T c{};
  T k{};
  T lowpass{};
  T bandpass{};
  T highpass{};
};

namespace detail
{
inline float placementFactor(float gain, CutoffPlacement placement)
{
  switch (placement)
  {
  case CutoffPlacement::CutOnly:
    return std::min(gain, 1.0f);
  case CutoffPlacement::GeometricMean:
    return std::sqrt(gain);
  default:
    return 1.0f;
  }
}

} // namespace detail

// Translates a prototype, given the prewarped coefficient k = 2 tan(w / 2),
// into its first-order analog form H(s) = (A + B s) / (1 + s) with s in units
// of a corrected k' (first order), or into state-variable coefficients
// (second order, given also the damping).
struct FilterProtoypeAnalogSvfVisitor
{
  struct FirstOrder
  {
    float k;
    float a;
    float b;
  };

  template <typename Shape>
  static FirstOrder firstOrder(const Shape& shape, float k, std::size_t channel)
  {
    return std::visit(
        [&](const auto& s) -> FirstOrder {
          using S = std::decay_t<decltype(s)>;
          using P = FilterPrototype<StereoPair<float>, 1>;
          if constexpr (std::is_same_v<S, P::Lowpass>)
            return {k, 1.0f, 0.0f};
          else if constexpr (std::is_same_v<S, P::Highpass>)
            return {k, 0.0f, 1.0f};
          else if constexpr (std::is_same_v<S, P::Allpass>)
            return {k, 1.0f, -1.0f};
          else if constexpr (std::is_same_v<S, P::LowShelf>)
          {
            const float gain = channel == 0 ? s.gain.left : s.gain.right;
            return {k / detail::placementFactor(gain, s.placement), gain, 1.0f};
          }
          else if constexpr (std::is_same_v<S, P::HighShelf>)
          {
            const float gain = channel == 0 ? s.gain.left : s.gain.right;
            return {k * detail::placementFactor(gain, s.placement), 1.0f, gain};
          }
          else
            return {k, 1.0f, 1.0f};
        },
        shape);
  }

  // c: prewarped cutoff coefficient; k: damping (1/Q; the shelves take 1/slope, the peak its own).
  template <typename Shape>
  static SvfCoefficients<float> secondOrder(const Shape& shape, float c, float k, std::size_t channel)
  {
    using P = FilterPrototype<StereoPair<float>, 2>;
    return std::visit(
        [&](const auto& s) -> SvfCoefficients<float> {
          using S = std::decay_t<decltype(s)>;
          if constexpr (std::is_same_v<S, P::Lowpass>)
            return {c, k, 1.0f, 0.0f, 0.0f};
          else if constexpr (std::is_same_v<S, P::Highpass>)
            return {c, k, 0.0f, 0.0f, 1.0f};
          else if constexpr (std::is_same_v<S, P::Bandpass>)
            return {c, k, 0.0f, 1.0f, 0.0f};
          else if constexpr (std::is_same_v<S, P::NormalizedBandpass>)
            return {c, k, 0.0f, k, 0.0f};
          else if constexpr (std::is_same_v<S, P::Allpass>)
            return {c, k, 1.0f, -k, 1.0f};
          else if constexpr (std::is_same_v<S, P::Notch>)
            return {c, k, 1.0f, 0.0f, 1.0f};
          else if constexpr (std::is_same_v<S, P::LowShelf> || std::is_same_v<S, P::HighShelf>)
          {
            const float gain = channel == 0 ? s.gain.left : s.gain.right;
            const float a = std::sqrt(gain);
            const float shift = detail::placementFactor(a, s.placement);
            if constexpr (std::is_same_v<S, P::LowShelf>)
              return {c / shift, k, gain, a * k, 1.0f};
            else
              return {c * shift, k, 1.0f, a * k, gain};
          }
          else if constexpr (std::is_same_v<S, P::Peak>)
          {
            const float gain = channel == 0 ? s.gain.left : s.gain.right;
            float damping = k;
            if (s.placement == CutoffPlacement::GeometricMean)
              damping = k / std::sqrt(gain);
            else if (s.placement == CutoffPlacement::CutOnly && gain < 1.0f)
              damping = k / gain;
            return {c, damping, 1.0f, gain * damping, 1.0f};
          }
          else
            return {c, k, 1.0f, k, 1.0f};
        },
        shape);
  }
};

// The prewarped bilinear transform of a first-order prototype, per channel:
// H(1) = A at DC and H(-1) = B at the Nyquist frequency. Not normalised.
inline TransferFunction<StereoPair<float>, 1> trapezoidalTransferFunction(
    const FilterPrototype<StereoPair<float>, 1>& prototype, const StereoPair<float>& sampleRate)
{
  TransferFunction<StereoPair<float>, 1> h;
  const auto design = [&](float cutoff, float rate, std::size_t channel, float& b1, float& b0, float& a1, float& a0) {
    const float k = prewarpedCoefficient(cutoff / rate);
    const auto analog = FilterProtoypeAnalogSvfVisitor::firstOrder(prototype.shape, k, channel);
    b0 = analog.a * analog.k + 2.0f * analog.b;
    b1 = analog.a * analog.k - 2.0f * analog.b;
    a0 = analog.k + 2.0f;
    a1 = analog.k - 2.0f;
  };
  design(prototype.cutoff.left, sampleRate.left, 0, h.b1.left, h.b0.left, h.a1.left, h.a0.left);
  design(prototype.cutoff.right, sampleRate.right, 1, h.b1.right, h.b0.right, h.a1.right, h.a0.right);
  return h;
}

} // namespace vantrel::dsp
