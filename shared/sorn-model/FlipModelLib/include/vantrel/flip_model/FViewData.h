#pragma once

// View state of a song or track, kept as JSON text for the interface; the
// model neither parses nor checks it. Never an undo step.

#include "flip/Blob.h"
#include "flip/Class.h"
#include "flip/Object.h"

#include <string>

namespace vantrel::flip_model
{

class FViewData : public flip::Object
{
public:
  static void declare();

  // "{}".
  FViewData();
  // Empty until the document fills it.
  explicit FViewData(flip::Default& tag);

  std::string json() const { return mJson; }
  void setJson(const std::string& json) { mJson = json; }
  flip::String& jsonRef() { return mJson; }
  const flip::String& jsonRef() const { return mJson; }

private:
  flip::String mJson;
};

} // namespace vantrel::flip_model
