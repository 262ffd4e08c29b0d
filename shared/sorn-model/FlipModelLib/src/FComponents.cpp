#include "vantrel/flip_model/FComponents.h"

#include "flip/Class.h"
#include "vantrel/flip_model/ArrayRef.h"
#include "vantrel/flip_model/ChangeInspection.h"

#include <typeindex>
#include <unordered_set>

namespace vantrel::flip_model
{

FComponents::~FComponents() = default;

void FComponents::validate() const
{
  if (!hasStructuralChanges(mComponents, CheckForStructuralChanges::kThisLevel))
    return;
  std::unordered_set<std::type_index> types;
  for (auto it = makeNonremovedElementIteratorBegin(mComponents); it != makeNonremovedElementIteratorEnd(mComponents);
       ++it)
  {
    if (!types.insert(typeid(*it)).second)
      detail::validation_failed(
          "std::all_of(makeNonremovedElementIteratorBegin(mComponents), makeNonremovedElementIteratorEnd(mComponents), "
          "[&](const FComponent& comp) { return types.insert(typeid(comp)).second; })",
          __FILE__, __LINE__);
  }
}

void FComponents::declare()
{
  flip::Class<FComponents>::declare()
      .name("sorn.Components")
      .member<flip::Collection<FComponent>, &FComponents::mComponents>("mComponents");
}

} // namespace vantrel::flip_model
