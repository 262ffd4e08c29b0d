#pragma once

// Base of the objects that keep typed parts, at most one of each class.

#include "flip/Collection.h"
#include "flip/Object.h"
#include "vantrel/flip_model/ComponentLookup.h"
#include "vantrel/flip_model/FComponent.h"
#include "vantrel/flip_model/Validation.h"

namespace vantrel::flip_model
{

class FComponents : public flip::Object, public IValidatable
{
public:
  static void declare();

  ~FComponents() override = 0;

  const flip::Collection<FComponent>& components() const { return mComponents; }
  flip::Collection<FComponent>& components() { return mComponents; }

  // The first part that is not removed and is a T; the collection's end when none is.
  template <class T>
  auto findComponent() const
  {
    return flip_model::findComponent<T>(mComponents);
  }
  template <class T>
  auto findComponent()
  {
    return flip_model::findComponent<T>(mComponents);
  }

  // Model requirement: there is one. When a hook lets a missing part go on,
  // this throws rather than answer a part that does not exist.
  template <class T>
  const T& component() const
  {
    return flip_model::component<T>(mComponents);
  }
  template <class T>
  T& component()
  {
    return flip_model::component<T>(mComponents);
  }

  // At most one part of each class; checked only when parts came or went.
  void validate() const override;

private:
  flip::Collection<FComponent> mComponents;
};

} // namespace vantrel::flip_model
