#pragma once

// A clip: its label, region, content and groove.

#include "flip/Bool.h"
#include "flip/Class.h"
#include "flip/Object.h"
#include "flip/ObjectRef.h"
#include "flip/Variant.h"
#include "vantrel/flip_model/FClipContent.h"
#include "vantrel/flip_model/FClipRegion.h"
#include "vantrel/flip_model/FGroove.h"
#include "vantrel/flip_model/FLabel.h"

namespace vantrel::flip_model
{

class FClip : public flip::Object
{
public:
  static void declare();

  explicit FClip(flip::Default& tag);

private:
  FLabel mLabel;
  FClipRegion mClipRegion;
  flip::Variant<FClipContent> mContent;
  flip::ObjectRef<FGroove> mpGroove;
  flip::Bool mIsEnabled;
};

} // namespace vantrel::flip_model
