#pragma once

// One step of a two-pole state-variable filter in trapezoidal form, for a
// cutoff coefficient G = 2 tan(w / 2) and a damping k = 1/Q, with its two
// states. Works on floats or on stereo pairs; safe on the audio thread.

namespace vantrel::dsp
{

template <typename T>
struct SvfState
{
  T s1{};
  T s2{};
};

template <typename T>
struct SvfOutputs
{
  T lowpass;
  T bandpass;
  T highpass;
};

// `one` is 1 in every lane of T.
template <typename T>
SvfOutputs<T> trapezoidalSvfTick(const T& v, const T& G, const T& k, SvfState<T>& state, const T& one)
{
  const T g = G * 0.5f;
  const T gk = g + k;
  const T a = g / (g * gk + one);
  const T gh = a * ((v - state.s2) - gk * state.s1);
  const T gb = a * (g * (v - state.s2) + state.s1);
  const T band = state.s1 + gh;
  const T low = state.s2 + gb;
  state.s1 = state.s1 + (gh + gh);
  state.s2 = state.s2 + (gb + gb);
  return {low, band, (v - k * band) - low};
}

} // namespace vantrel::dsp
