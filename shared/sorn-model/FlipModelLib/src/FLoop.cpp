#include "vantrel/flip_model/FLoop.h"

#include "TickGrid.h"
#include "flip/Class.h"
#include "vantrel/flip_model/ModelRequire.h"

namespace vantrel::flip_model
{

FLoop::FLoop(flip::Default&) {}

FLoop::FLoop(const Values& values)
{
  mStart = values.mStart.value();
  mEnd = values.mEnd.value();
  mIsEnabled = values.mIsEnabled;
  VANTREL_MODEL_REQUIRE(isValid(values));
}

FLoop::Values FLoop::get() const
{
  return Values(time::Beats(mStart), time::Beats(mEnd), mIsEnabled);
}

void FLoop::set(const Values& values)
{
  VANTREL_MODEL_REQUIRE(isValid(values));
  mStart = values.mStart.value();
  mEnd = values.mEnd.value();
  mIsEnabled = values.mIsEnabled;
}

void FLoop::validate() const
{
  VANTREL_VALIDATE(isValid(get()));
}

void FLoop::declare()
{
  flip::Class<FLoop>::declare()
      .name("sorn.Loop")
      .member<flip::Float, &FLoop::mStart>("mStart")
      .member<flip::Float, &FLoop::mEnd>("mEnd")
      .member<flip::Bool, &FLoop::mIsEnabled>("mIsEnabled");
}

bool isValid(const FLoop::Values& values)
{
  return values.mStart < values.mEnd;
}

FLoop::Values quantize(const FLoop::Values& values)
{
  return FLoop::Values(detail::roundToTickGrid(values.mStart), detail::roundToTickGrid(values.mEnd),
                       values.mIsEnabled);
}

std::ostream& operator<<(std::ostream& os, const FLoop::Values& values)
{
  return os << "{ " << values.mStart.value() << " beats, " << values.mEnd.value() << " beats, "
            << (values.mIsEnabled ? "true" : "false") << " }";
}

} // namespace vantrel::flip_model
