#include "vantrel/flip_model/FAudioProcessingState.h"

#include "vantrel/flip_model/ModelAssert.h"

namespace vantrel::flip_model
{

time::Seconds FAudioProcessingState::engineTimeInSeconds() const
{
  const double framesPerSecond = sampleRate().value();
  if (framesPerSecond == 0.0)
  {
    VANTREL_MODEL_ASSERT_TEXT(engineTime().value() == 0, "engineTime() == 0_ft");
    return time::Seconds(0.0);
  }
  return time::Seconds(static_cast<double>(engineTime().value()) / framesPerSecond);
}

} // namespace vantrel::flip_model
