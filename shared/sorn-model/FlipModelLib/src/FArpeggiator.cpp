#include "vantrel/flip_model/FArpeggiator.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FArpeggiator::FArpeggiator(flip::Default&) {}

void FArpeggiator::declare()
{
  flip::Class<FArpeggiator>::declare()
      .name("sorn.Arpeggiator")
      .member<flip::Bool, &FArpeggiator::mIsEnabled>("mIsEnabled")
      .member<flip::Enum<ArpeggiatorRate>, &FArpeggiator::mRate>("mRate")
      .member<flip::Enum<ArpeggiatorStyle>, &FArpeggiator::mStyle>("mStyle");
}

} // namespace vantrel::flip_model
