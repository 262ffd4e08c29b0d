#pragma once

// Whether the engine runs, at which sample rate, and where it is on its frame
// timeline, as the engine controller's refresh writes it on the main thread.
// Not a document class: nothing of it is stored, sent or undone. While the
// sample rate is 0 the engine time is 0.

#include "vantrel/flip_model/EngineProperty.h"
#include "vantrel/time/TimeUnits.h"

namespace vantrel::flip_model
{

class FAudioProcessingState
{
public:
  bool isEngineActive() const { return mIsEngineActive.value(); }
  EngineProperty<bool>& isEngineActiveRef() { return mIsEngineActive; }

  time::SampleRateD sampleRate() const { return mSampleRate.value(); }
  EngineProperty<time::SampleRateD>& sampleRateRef() { return mSampleRate; }

  time::WholeFrameTime engineTime() const { return mEngineTime.value(); }
  EngineProperty<time::WholeFrameTime>& engineTimeRef() { return mEngineTime; }

  // The engine time over the sample rate; 0 before the engine first runs.
  time::Seconds engineTimeInSeconds() const;

private:
  EngineProperty<bool> mIsEngineActive{false};
  EngineProperty<time::SampleRateD> mSampleRate{time::SampleRateD(0.0)};
  EngineProperty<time::WholeFrameTime> mEngineTime{time::WholeFrameTime(time::WholeFrames(0))};
};

} // namespace vantrel::flip_model
