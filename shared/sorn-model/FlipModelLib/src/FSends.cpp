#include "vantrel/flip_model/FSends.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

void FSends::declare()
{
  flip::Class<FSends>::declare()
      .name("sorn.Sends")
      .inherit<FComponent>()
      .member<flip::Array<FSend>, &FSends::mSends>("mSends");
}

} // namespace vantrel::flip_model
