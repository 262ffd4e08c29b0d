#include "vantrel/flip_model/FArrangementClip.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FArrangementClip::FArrangementClip(flip::Default& tag) : mClip(tag) {}

void FArrangementClip::declare()
{
  flip::Class<FArrangementClip>::declare()
      .name("sorn.ArrangementClip")
      .member<flip::Float, &FArrangementClip::mStartTime>("mStartTime")
      .member<flip::Float, &FArrangementClip::mDuration>("mDuration")
      .member<FClip, &FArrangementClip::mClip>("mClip");
}

} // namespace vantrel::flip_model
