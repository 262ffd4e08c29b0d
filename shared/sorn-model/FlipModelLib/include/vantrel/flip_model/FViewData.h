#pragma once

// View state of a song or track, kept as JSON text for the interface.

#include "flip/Blob.h"
#include "flip/Class.h"
#include "flip/Object.h"

namespace vantrel::flip_model
{

class FViewData : public flip::Object
{
public:
  static void declare();

  explicit FViewData(flip::Default& tag);

private:
  flip::String mJson;
};

} // namespace vantrel::flip_model
