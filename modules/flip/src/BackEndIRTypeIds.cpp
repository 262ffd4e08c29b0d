// The part of the tree form that looks classes up in a data model.

#include "flip/BackEndIR.h"
#include "flip/detail/ClassBase.h"
#include "flip/detail/DataModelBase.h"
#include "flip/detail/Fatal.h"

#include <algorithm>

namespace flip
{

void BackEndIR::impl_consolidate_typeid(const DataModelBase& data_model)
{
  mDataModel = &data_model;
  consolidate_typeid(root);
}

void BackEndIR::consolidate_typeid(Type& node)
{
  const DataModelBase& model = data_model();
  // Trees come from peers with other data models: an unknown class is bad data.
  if (!model.has_class(node.type_name))
    detail::refuse("void flip::BackEndIR::consolidate_typeid(Type &)");
  node.type_id = model.get_class(node.type_name).type_id(model);
  node.kind = static_cast<Type::Kind>(std::min<uint32_t>(node.type_id, static_cast<uint32_t>(Type::Kind::object)));
  for (auto& member : node.members)
    consolidate_typeid(member.second);
  for (auto& element : node.collection)
    consolidate_typeid(element.second);
  for (auto& element : node.array)
    consolidate_typeid(element.second);
  for (auto& element : node.map)
    consolidate_typeid(element.second);
}

} // namespace flip
