#pragma once

// What the step arrangement tells the engine, as the alternatives of its
// engine message: trigger a step (on all tracks or on the active ones only),
// enable all tracks, stop.

#include "flip/Ref.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"

namespace vantrel::flip_model
{

class FTriggerStepArrangementMessage
{
public:
  FTriggerStepArrangementMessage() = default;
  FTriggerStepArrangementMessage(flip::Ref stepRef, bool activateAllTracks)
      : mStepRef(stepRef), mActivateAllTracks(activateAllTracks)
  {
  }

  const flip::Ref& stepRef() const { return mStepRef; }
  bool activateAllTracks() const { return mActivateAllTracks; }

  friend bool operator==(const FTriggerStepArrangementMessage&, const FTriggerStepArrangementMessage&) = default;

  // The step's Ref, then the flag byte.
  void write(flip::StreamBinOut& stream) const;
  void read(flip::StreamBinIn& stream);

private:
  flip::Ref mStepRef;
  bool mActivateAllTracks = true;
};

class FEnableAllStepArrangementMessage
{
public:
  friend bool operator==(const FEnableAllStepArrangementMessage&, const FEnableAllStepArrangementMessage&) = default;
  void write(flip::StreamBinOut&) const {}
  void read(flip::StreamBinIn&) {}
};

class FStopStepArrangementMessage
{
public:
  friend bool operator==(const FStopStepArrangementMessage&, const FStopStepArrangementMessage&) = default;
  void write(flip::StreamBinOut&) const {}
  void read(flip::StreamBinIn&) {}
};

} // namespace vantrel::flip_model
