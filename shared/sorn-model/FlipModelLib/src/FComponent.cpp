#include "vantrel/flip_model/FComponent.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FComponent::~FComponent() = default;

void FComponent::declare()
{
  flip::Class<FComponent>::declare().name("sorn.Component");
}

} // namespace vantrel::flip_model
