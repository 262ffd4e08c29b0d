#pragma once

// What the transport tells the engine, as the alternatives of its messages:
// set the song time, play from a time, stop, resume; and switch tempo
// synchronisation and its start/stop sync.

#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "vantrel/time/TimeUnits.h"

namespace vantrel::flip_model
{

class FSetTimeMessage
{
public:
  FSetTimeMessage() = default;
  explicit FSetTimeMessage(time::Beats time) : mTime(time) {}

  time::Beats time() const { return mTime; }

  friend bool operator==(const FSetTimeMessage&, const FSetTimeMessage&) = default;

  void write(flip::StreamBinOut& stream) const;
  void read(flip::StreamBinIn& stream);

private:
  time::Beats mTime;
};

class FPlayFromMessage
{
public:
  FPlayFromMessage() = default;
  FPlayFromMessage(time::Beats time, time::Beats countInDuration, bool forceTielSessionSync)
      : mTime(time), mCountInDuration(countInDuration), mForceTielSessionSync(forceTielSessionSync)
  {
  }

  time::Beats time() const { return mTime; }
  time::Beats countInDuration() const { return mCountInDuration; }
  bool forceTielSessionSync() const { return mForceTielSessionSync; }

  friend bool operator==(const FPlayFromMessage&, const FPlayFromMessage&) = default;

  // The time, the count-in, then the sync flag.
  void write(flip::StreamBinOut& stream) const;
  void read(flip::StreamBinIn& stream);

private:
  time::Beats mTime;
  time::Beats mCountInDuration;
  bool mForceTielSessionSync = false;
};

class FStopMessage
{
public:
  friend bool operator==(const FStopMessage&, const FStopMessage&) = default;

  void write(flip::StreamBinOut&) const {}
  void read(flip::StreamBinIn&) {}
};

class FResumeMessage
{
public:
  friend bool operator==(const FResumeMessage&, const FResumeMessage&) = default;

  void write(flip::StreamBinOut&) const {}
  void read(flip::StreamBinIn&) {}
};

class FSetIsTielEnabledMessage
{
public:
  FSetIsTielEnabledMessage() = default;
  explicit FSetIsTielEnabledMessage(bool isEnabled) : mIsEnabled(isEnabled) {}

  bool isEnabled() const { return mIsEnabled; }

  friend bool operator==(const FSetIsTielEnabledMessage&, const FSetIsTielEnabledMessage&) = default;

  void write(flip::StreamBinOut& stream) const { stream << mIsEnabled; }
  void read(flip::StreamBinIn& stream) { stream >> mIsEnabled; }

private:
  bool mIsEnabled = false;
};

class FSetIsTielStartStopSyncEnabledMessage
{
public:
  FSetIsTielStartStopSyncEnabledMessage() = default;
  explicit FSetIsTielStartStopSyncEnabledMessage(bool isEnabled) : mIsEnabled(isEnabled) {}

  bool isEnabled() const { return mIsEnabled; }

  friend bool operator==(const FSetIsTielStartStopSyncEnabledMessage&,
                         const FSetIsTielStartStopSyncEnabledMessage&) = default;

  void write(flip::StreamBinOut& stream) const { stream << mIsEnabled; }
  void read(flip::StreamBinIn& stream) { stream >> mIsEnabled; }

private:
  bool mIsEnabled = false;
};

} // namespace vantrel::flip_model
