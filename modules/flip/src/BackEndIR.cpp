#include "flip/BackEndIR.h"

#include "flip/DataProviderBase.h"
#include "flip/detail/Fatal.h"

#include <algorithm>
#include <exception>

namespace flip
{

namespace
{
template <class Elements>
bool equal_elements(const Elements& left, const Elements& right)
{
  return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                    [](const auto& a, const auto& b) { return a.first == b.first && a.second.equal(b.second); });
}
} // namespace

bool BackEndIR::Type::equal(const Type& other) const
{
  if (ref != other.ref || type_name != other.type_name || kind != other.kind)
    return false;
  const Value& a = value;
  const Value& b = other.value;
  switch (kind)
  {
  case Kind::boolean:
    return a.bool_value == b.bool_value;
  case Kind::int64:
    return a.int_value == b.int_value;
  case Kind::float64:
    return a.float_value == b.float_value;
  case Kind::enumeration:
    return a.enum_value == b.enum_value;
  case Kind::object_ref:
    return a.ref_value == b.ref_value;
  case Kind::blob:
    return a.blob_value == b.blob_value && a.blob_is_string == b.blob_is_string;
  case Kind::collection:
    return equal_elements(collection, other.collection);
  case Kind::array:
    return equal_elements(array, other.array);
  case Kind::map:
    return equal_elements(map, other.map);
  case Kind::object:
    return equal_elements(members, other.members);
  case Kind::message:
  case Kind::none:
    return true;
  }
  return false;
}

bool BackEndIR::read(DataProviderBase& provider)
{
  clear();
  try
  {
    for (const auto& backend : mBackEnds)
    {
      provider.seek_start(0);
      if (!backend.is_format(provider))
        continue;
      const std::unique_ptr<BackEndBase> format = backend.create();
      provider.seek_start(0);
      format->read(provider, *this);
      return true;
    }
  }
  catch (const std::exception&)
  {
    // Bytes from outside that do not read are an answer, not an error.
  }
  return false;
}

void BackEndIR::clear()
{
  mDataModel = nullptr;
  member_names.clear();
  type_names.clear();
  enum_names.clear();
  enumerator_names.clear();
}

const DataModelBase& BackEndIR::data_model() const
{
  FLIP_CHECK(mDataModel != nullptr);
  return *mDataModel;
}

} // namespace flip
