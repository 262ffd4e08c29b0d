#pragma once

// The wavetable synthesizer's sine sub oscillator: a cheap recursive sine or a
// polynomial one, and a "tone" control that blends in an asymmetrically
// saturated, DC-free copy. One object per voice, run per sample on the audio
// thread: no allocation, no lock, no library calls.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <variant>

namespace vantrel::blocks::wavetable
{

enum class SineModel : std::int32_t
{
  Recursive = 0,  // magic-circle recursion: two multiplies per sample
  Polynomial = 1, // polynomial sine of a running phase
};

namespace detail
{
// sin(2 pi phase) for a phase in [0, 1], through a triangle and an odd polynomial.
template <typename T>
T polynomialSine(T phase)
{
  const T u = T(1) - std::abs(T(2) - std::abs(T(4) * phase - T(3)));
  const T s = u * std::numbers::pi_v<T> / T(2);
  const T s2 = s * s;
  return s * (T(0.99999833) + s2 * (T(-0.16664949) + s2 * (T(0.0083048251) - T(0.00018284567) * s2)));
}
} // namespace detail

template <typename T>
class SwitchableSineOscillator
{
public:
  struct RecursiveState
  {
    T x = T(1); // cosine component
    T y = T(0); // sine component
    T k = T(0);
    T increment = T(0);
  };
  struct PolynomialState
  {
    T phase = T(0);
    T increment = T(0);
  };

  SineModel model() const
  {
    return std::holds_alternative<RecursiveState>(mState) ? SineModel::Recursive : SineModel::Polynomial;
  }

  // Restarts the chosen generator at phase 0 with the given increment (cycles per sample).
  void setModel(SineModel model, T increment)
  {
    if (model == SineModel::Recursive)
      mState = RecursiveState{T(1), T(0), recursiveCoefficient(increment), increment};
    else if (model == SineModel::Polynomial)
      mState = PolynomialState{T(0), increment};
  }

  void setIncrement(T increment)
  {
    if (auto* r = std::get_if<RecursiveState>(&mState))
    {
      r->increment = increment;
      r->k = recursiveCoefficient(increment);
      // Renormalising cancels the slow amplitude creep of the recursion.
      const T length = std::sqrt(r->x * r->x + r->y * r->y);
      r->x /= length;
      r->y /= length;
    }
    else if (auto* p = std::get_if<PolynomialState>(&mState))
      p->increment = increment;
  }

  void setPhase(T phase)
  {
    if (auto* r = std::get_if<RecursiveState>(&mState))
    {
      r->y = std::clamp(detail::polynomialSine(phase), T(-1), T(1));
      const T x = std::sqrt(T(1) - r->y * r->y);
      r->x = (phase < T(0.25) || phase > T(0.75)) ? x : -x;
    }
    else if (auto* p = std::get_if<PolynomialState>(&mState))
      p->phase = phase;
  }

  T tick()
  {
    if (auto* r = std::get_if<RecursiveState>(&mState))
    {
      const T out = r->y;
      r->x = r->x - r->k * r->y;
      r->y = r->y + r->k * r->x;
      return out;
    }
    auto& p = *std::get_if<PolynomialState>(&mState);
    const T out = detail::polynomialSine(p.phase);
    p.phase += p.increment;
    if (p.phase >= T(1))
      p.phase -= T(1);
    return out;
  }

  const std::variant<RecursiveState, PolynomialState>& state() const { return mState; }

private:
  // 2 sin(pi f / sample rate): the recursion then turns by exactly the increment per sample.
  static T recursiveCoefficient(T increment)
  {
    return std::clamp(T(2) * detail::polynomialSine(increment / T(2)), T(-2), T(2));
  }

  std::variant<RecursiveState, PolynomialState> mState;
};

class WavetableSubOscillator
{
public:
  explicit WavetableSubOscillator(float sampleRate) : mSampleRate(sampleRate)
  {
    // First-order high-pass at 5 Hz by the bilinear transform; g approximates 2 tan(theta).
    const float w = 10.0f * std::numbers::pi_v<float> / sampleRate;
    const float theta = w > 3.1337388f ? 1.5668694f : w / 2.0f;
    const float t2 = theta * theta;
    const float g =
        2.0f * theta * (0.99999946f - 0.09652461f * t2) / (1.0f - 0.42986727f * t2 + 0.009981878f * t2 * t2);
    mB0 = 2.0f / (g + 2.0f);
    mB1 = -2.0f / (g + 2.0f);
    mA1 = (g - 2.0f) / (g + 2.0f);
  }

  // Switches the generator and restarts it at phase 0, even when the model is already active.
  void setSineModel(SineModel model) { mOscillator.setModel(model, mIncrement); }

  void setFrequency(float hz)
  {
    mIncrement = hz / mSampleRate;
    mOscillator.setIncrement(mIncrement);
  }

  void resetPhase(float phase) { mOscillator.setPhase(phase); }

  void setTone(float tone)
  {
    const float d = 8.0f * tone;
    mDrive = d * d + 1.0f;
    mToneMix = std::clamp(3.0f * tone, 0.0f, 1.0f);
  }

  float tick()
  {
    const float s = mOscillator.tick();
    // Offset soft clip: 0 at h = 0, flat at +-0.9216685 from |h| = 1.6 on.
    const float h = (s + 0.3f) * mDrive;
    const float l = std::clamp(std::abs(0.625f * h) - 0.5f, -0.5f, 0.5f);
    const float magnitude = (l + 0.75f - l * l) * 0.9216685f;
    const float d = h < 0.0f ? -magnitude : magnitude;
    // b1 is always -b0.
    const float y = mB0 * (d - mPreviousInput) - mA1 * mPreviousOutput;
    mPreviousInput = d;
    mPreviousOutput = y;
    return s - mToneMix * s + mToneMix * y;
  }

  SineModel sineModel() const { return mOscillator.model(); }
  float drive() const { return mDrive; }
  float toneMix() const { return mToneMix; }
  float dcFilterB0() const { return mB0; }
  float dcFilterB1() const { return mB1; }
  float dcFilterA1() const { return mA1; }

private:
  SwitchableSineOscillator<float> mOscillator;
  float mIncrement = 0.0f; // frequency / sample rate
  float mPreviousInput = 0.0f;
  float mPreviousOutput = 0.0f;
  float mB0 = 0.0f;
  float mB1 = 0.0f;
  float mA1 = 0.0f;
  float mSampleRate;
  float mDrive = 1.0f;
  float mToneMix = 1.0f;
};

} // namespace vantrel::blocks::wavetable
