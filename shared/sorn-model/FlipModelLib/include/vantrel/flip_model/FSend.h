#pragma once

// One send of a mixer device to a return track (or a rack's return chain):
// an on/off flag and an amount in dB. The amount's definition depends on the
// class of the device that holds the send; it is made once per class id and
// kept for the life of the program. Main thread only.

#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FParameter.h"
#include "vantrel/flip_model/IParameterInfoProvider.h"

#include <string>

namespace vantrel::flip_model
{

// The send-amount definition of sends held by devices of `deviceClassId`:
// volume curve 0 (-70 dB to 0 dB), default -70 dB. The same object for every
// call with one class id; it never moves.
const device_definitions::ParameterInfo* sendAmountParameterDefinition(const std::string& deviceClassId);

class FSend : public flip::Object, public IParameterInfoProvider
{
public:
  static void declare();

  // A new send: on, amount at the minimum of the definition for `deviceClassId`.
  explicit FSend(const std::string& deviceClassId);
  // For reading a document: the amount asks the send for its definition.
  explicit FSend(flip::Default& tag);

  bool isEnabled() const { return mIsEnabled; }
  void setIsEnabled(bool isEnabled) { mIsEnabled = isEnabled; }
  flip::Bool& isEnabledRef() { return mIsEnabled; }
  const flip::Bool& isEnabledRef() const { return mIsEnabled; }

  FParameter& amount() { return mAmount; }
  const FParameter& amount() const { return mAmount; }

  // The definition for the class of the nearest enclosing device (none is a
  // failed assertion); the parameter is not consulted: a send has one.
  const device_definitions::ParameterInfo* getParameterInfo(const FParameter& parameter) const override;
  // The same for data from outside: null outside a device or for another parameter.
  const device_definitions::ParameterInfo* findParameterInfo(const FParameter& parameter) const override;

private:
  flip::Bool mIsEnabled;
  FParameter mAmount;
};

} // namespace vantrel::flip_model
