#include "vantrel/flip_model/FGroovePool.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

void FGroovePool::declare()
{
  flip::Class<FGroovePool>::declare()
      .name("sorn.GroovePool")
      .member<flip::Array<FGroove>, &FGroovePool::mGrooves>("mGrooves");
}

} // namespace vantrel::flip_model
