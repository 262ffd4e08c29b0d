#include "vantrel/flip_model/FArpeggiator.h"

#include "flip/Class.h"
#include "flip/EnumClass.h"
#include "vantrel/flip_model/ModelAssert.h"

namespace vantrel::flip_model
{

int numArpeggiatorRateEntries() { return static_cast<int>(flip::EnumClass<ArpeggiatorRate>::use().size()); }

int numArpeggiatorStyleEntries() { return static_cast<int>(flip::EnumClass<ArpeggiatorStyle>::use().size()); }

std::string arpeggiatorRateName(ArpeggiatorRate rate)
{
  return flip::EnumClass<ArpeggiatorRate>::use().get_enumerator_name(static_cast<long long>(rate));
}

std::string arpeggiatorStyleName(ArpeggiatorStyle style)
{
  return flip::EnumClass<ArpeggiatorStyle>::use().get_enumerator_name(static_cast<long long>(style));
}

double arpeggiatorRateInGridTicksPerBeat(ArpeggiatorRate rate)
{
  using R = ArpeggiatorRate;
  switch (rate)
  {
  case R::kQuarter:
    return 1.0;
  case R::kQuarterTriplet:
    return 1.5;
  case R::kEighth:
    return 2.0;
  case R::kEighthTriplet:
    return 3.0;
  case R::kSixteenth:
    return 4.0;
  case R::kSixteenthTriplet:
    return 6.0;
  case R::kThirtySecond:
    return 8.0;
  case R::kThirtySecondTriplet:
    return 12.0;
  case R::kSixtyFourth:
    return 16.0;
  }
  VANTREL_MODEL_ASSERT_FALSE();
}

std::ostream& operator<<(std::ostream& os, ArpeggiatorRate rate) { return os << arpeggiatorRateName(rate); }

std::ostream& operator<<(std::ostream& os, ArpeggiatorStyle style) { return os << arpeggiatorStyleName(style); }

FArpeggiator::FArpeggiator()
{
  mRate = ArpeggiatorRate::kSixteenth;
}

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
