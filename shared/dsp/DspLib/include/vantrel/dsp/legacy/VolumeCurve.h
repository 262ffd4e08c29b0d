#pragma once

// Fader laws between a 0..1 control position, amplitude and decibels.
//
// Each of the seven curves is a table of 101 amplitudes, one per hundredth of
// the control range, built once per process by the first VolumeCurve made
// (concurrent first constructions wait for that build). After that every
// operation is a pure lookup: no allocation, no lock, safe on the audio thread.

#include <cstdint>

namespace vantrel::dsp::legacy
{

enum class VolumeCurveId : std::int32_t
{
  Curve0 = 0, // -70 to 0 dB
  Curve1 = 1, // -70 to +6 dB
  Curve2 = 2, // -70 to +6 dB, 0.6 dB per hundredth at the top
  Curve3 = 3, // -70 to +24 dB
  Curve4 = 4, // -66 to +6 dB, straight in dB
  Curve5 = 5, // -42 to 0 dB, straight in dB
  Curve6 = 6, // -40 to +3 dB, straight in dB
};

class VolumeCurve
{
public:
  explicit VolumeCurve(VolumeCurveId id);

  VolumeCurveId id() const { return mId; }

  float minDb() const;
  float maxDb() const;

  float linearToAmp(float position) const;
  float ampToLinear(float amplitude) const;
  float linearToDb(float position) const;
  float dbToLinear(float db) const;

private:
  VolumeCurveId mId;
};

namespace pindor
{
// Velocity 70 is unity gain; each velocity step is 0.4 dB times the sensitivity.
float velocityScaledAmplitude(float velocity, float sensitivity);
} // namespace pindor

} // namespace vantrel::dsp::legacy
