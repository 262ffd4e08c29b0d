#pragma once

// The grooves of a song.

#include "flip/Array.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FGroove.h"

namespace vantrel::flip_model
{

class FGroovePool : public flip::Object
{
public:
  static void declare();

  FGroovePool() = default;

private:
  flip::Array<FGroove> mGrooves;
};

} // namespace vantrel::flip_model
