#pragma once

// The level meter part of a device or recorder: how many samples make one
// peak (a stored setting, out of undo) and the latest peak the engine
// measured (never stored). Main thread only.

#include "flip/Int.h"
#include "flip/Object.h"
#include "vantrel/flip_model/EngineProperty.h"
#include "vantrel/flip_model/FComponent.h"

#include <optional>

namespace vantrel::flip_model
{

class FAudioMeter : public FComponent
{
public:
  // Sample extremes of the last measured block.
  struct Peak
  {
    float leftMin = 0.0f;
    float leftMax = 0.0f;
    float rightMin = 0.0f;
    float rightMax = 0.0f;

    friend bool operator==(const Peak&, const Peak&) = default;
  };

  static constexpr int kMinNumSamplesPerPeak = 32;

  static void declare();

  FAudioMeter();

  // Empty when no value is set (stored as 0).
  std::optional<int> numSamplesPerPeak() const;
  // A value must be at least `kMinNumSamplesPerPeak` (failed assertion otherwise); empty stores 0.
  void setNumSamplesPerPeak(std::optional<int> oValue);
  flip::Int& numSamplesPerPeakRef() { return mNumSamplesPerPeak; }
  const flip::Int& numSamplesPerPeakRef() const { return mNumSamplesPerPeak; }

  // Set by the engine's peak reader once per peak, notifying every time.
  const Peak& peak() const { return mPeak.value(); }
  EngineProperty<Peak>& peakRef() { return mPeak; }

private:
  flip::Int mNumSamplesPerPeak;

  EngineProperty<Peak> mPeak;
};

} // namespace vantrel::flip_model
