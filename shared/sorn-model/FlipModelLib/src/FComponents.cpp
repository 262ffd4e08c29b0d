#include "vantrel/flip_model/FComponents.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FComponents::~FComponents() = default;

void FComponents::declare()
{
  flip::Class<FComponents>::declare()
      .name("sorn.Components")
      .member<flip::Collection<FComponent>, &FComponents::mComponents>("mComponents");
}

} // namespace vantrel::flip_model
