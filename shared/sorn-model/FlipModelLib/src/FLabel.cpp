#include "vantrel/flip_model/FLabel.h"

#include "flip/Class.h"
#include "vantrel/flip_model/ModelAssert.h"
#include "vantrel/flip_model/ModelRequire.h"

#include <cstdint>
#include <utility>

namespace vantrel::flip_model
{

FLabel::FLabel(bool isColorRequired) : mIsColorRequired(isColorRequired)
{
  mColorId = isColorRequired ? 0 : -1;
}

FLabel::FLabel(flip::Default&, bool isColorRequired) : mIsColorRequired(isColorRequired) {}

FLabel::FLabel(flip::Default&)
{
  VANTREL_MODEL_ASSERT_FALSE();
}

FLabel::FLabel(FLabel&& other)
    : flip::Object(std::move(other)), mName(std::move(other.mName)), mColorId(std::move(other.mColorId)),
      mAnnotation(std::move(other.mAnnotation)), mIsColorRequired(other.mIsColorRequired)
{
}

std::optional<int> FLabel::colorId() const
{
  const std::int64_t id = mColorId;
  if (id == -1)
    return std::nullopt;
  return static_cast<int>(id);
}

void FLabel::setColorId(std::optional<int> oColorId)
{
  VANTREL_MODEL_REQUIRE((!(mIsColorRequired) || (oColorId.has_value())));
  VANTREL_MODEL_REQUIRE((!(oColorId.has_value()) || (*oColorId >= 0 && *oColorId < kNumColors)));
  // With a hook that lets a failed requirement go on, the value is still
  // stored, for validation to report.
  mColorId = oColorId.has_value() ? *oColorId : -1;
}

void FLabel::validate() const
{
  VANTREL_VALIDATE(mColorId >= (mIsColorRequired ? 0 : -1) && mColorId < kNumColors);
}

void FLabel::declare()
{
  flip::Class<FLabel>::declare()
      .name("sorn.Label")
      .member<flip::String, &FLabel::mName>("mName")
      .member<flip::Int, &FLabel::mColorId>("mColorId")
      .member<flip::String, &FLabel::mAnnotation>("mAnnotation");
}

} // namespace vantrel::flip_model
