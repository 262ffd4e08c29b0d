#pragma once

// What a parameter tells the engine, as the alternatives of its message: a
// user gesture started or ended, its automation switched on or off.

#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"

namespace vantrel::flip_model
{

class FSetIsGestureActiveMessage
{
public:
  FSetIsGestureActiveMessage() = default;
  explicit FSetIsGestureActiveMessage(bool isActive) : mIsActive(isActive) {}

  bool isActive() const { return mIsActive; }

  friend bool operator==(const FSetIsGestureActiveMessage&, const FSetIsGestureActiveMessage&) = default;

  void write(flip::StreamBinOut& stream) const { stream << mIsActive; }
  void read(flip::StreamBinIn& stream) { stream >> mIsActive; }

private:
  bool mIsActive = false;
};

class FSetIsAutomationEnabledMessage
{
public:
  FSetIsAutomationEnabledMessage() = default;
  explicit FSetIsAutomationEnabledMessage(bool isEnabled) : mIsEnabled(isEnabled) {}

  bool isEnabled() const { return mIsEnabled; }

  friend bool operator==(const FSetIsAutomationEnabledMessage&, const FSetIsAutomationEnabledMessage&) = default;

  void write(flip::StreamBinOut& stream) const { stream << mIsEnabled; }
  void read(flip::StreamBinIn& stream) { stream >> mIsEnabled; }

private:
  bool mIsEnabled = false;
};

} // namespace vantrel::flip_model
