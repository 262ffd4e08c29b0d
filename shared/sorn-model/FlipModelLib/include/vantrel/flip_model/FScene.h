#pragma once

// A scene: a row of the session grid.

#include "flip/Class.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FLabel.h"

namespace vantrel::flip_model
{

class FScene : public flip::Object
{
public:
  static void declare();

  explicit FScene(flip::Default& tag);

private:
  FLabel mLabel;
};

} // namespace vantrel::flip_model
