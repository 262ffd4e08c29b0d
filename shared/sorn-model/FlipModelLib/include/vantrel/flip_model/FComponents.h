#pragma once

// Base of the objects that keep typed parts, at most one of each class.

#include "flip/Collection.h"
#include "flip/Object.h"
#include "vantrel/flip_model/FComponent.h"

namespace vantrel::flip_model
{

class FComponents : public flip::Object
{
public:
  static void declare();

  ~FComponents() override = 0;

private:
  flip::Collection<FComponent> mComponents;
};

} // namespace vantrel::flip_model
