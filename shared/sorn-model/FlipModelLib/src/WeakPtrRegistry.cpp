#include "vantrel/flip_model/WeakPtrRegistry.h"

#include <algorithm>

namespace vantrel::flip_model
{

void WeakPtrRegistry::update()
{
  std::erase_if(mEntries,
                [](const std::weak_ptr<flip::Type*>& entry)
                {
                  const std::shared_ptr<flip::Type*> valuePointer = entry.lock();
                  if (valuePointer == nullptr || *valuePointer == nullptr)
                    return true;
                  if (!(*valuePointer)->removed())
                    return false;
                  *valuePointer = nullptr;
                  return true;
                });
}

} // namespace vantrel::flip_model
