#include "flip/detail/CarrierBase.h"

#include "flip/detail/Fatal.h"

namespace flip
{

CarrierBase& CarrierListener::carrier() const
{
  if (mCarrier == nullptr)
    FLIP_FATAL;
  return *mCarrier;
}

void CarrierListener::impl_bind(CarrierBase& carrier)
{
  mCarrier = &carrier;
}

void CarrierListener::impl_unbind(CarrierBase& carrier)
{
  if (mCarrier == &carrier)
    mCarrier = nullptr;
}

CarrierBase::CarrierBase(CarrierListener& listener) : mListener(listener)
{
  mListener.impl_bind(*this);
}

CarrierBase::~CarrierBase()
{
  mListener.impl_unbind(*this);
}

} // namespace flip
