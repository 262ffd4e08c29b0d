#include "vantrel/flip_model/FViewData.h"

#include "flip/Class.h"

namespace vantrel::flip_model
{

FViewData::FViewData()
{
  mJson = "{}";
  disable_in_undo();
}

FViewData::FViewData(flip::Default&)
{
  disable_in_undo();
}

void FViewData::declare()
{
  flip::Class<FViewData>::declare().name("sorn.ViewData").member<flip::String, &FViewData::mJson>("mJson");
}

} // namespace vantrel::flip_model
