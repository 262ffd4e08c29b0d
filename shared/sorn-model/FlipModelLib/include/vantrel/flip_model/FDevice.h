#pragma once

// A device in a chain: its class id, its name, its preset and its parts.

#include "flip/Blob.h"
#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FComponents.h"
#include "vantrel/flip_model/FUri.h"

namespace vantrel::flip_model
{

class FDevice : public FComponents
{
public:
  static void declare();

  explicit FDevice(flip::Default& tag);

  const std::string& classId() const { return mClassId.value(); }

private:
  flip::String mClassId;
  flip::String mName;
  FUri mPresetUri;
};

} // namespace vantrel::flip_model
