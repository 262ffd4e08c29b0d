#include "vantrel/flip_model/FSend.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FSend::FSend(flip::Default& tag) : mAmount(tag) {}

void FSend::declare()
{
  flip::Class<FSend>::declare()
      .name("sorn.Send")
      .member<flip::Bool, &FSend::mIsEnabled>("mIsEnabled")
      .member<FParameter, &FSend::mAmount>("mAmount");
}

} // namespace vantrel::flip_model
