#include "vantrel/flip_model/Traversal.h"

namespace vantrel::flip_model
{

TraversalContext TraversalContext::member(const TraversalContext& parentContext, flip::Object& parent,
                                          const std::string& name)
{
  TraversalContext context;
  context.mParentContext = &parentContext;
  context.mParent = &parent;
  context.mMemberName = &name;
  return context;
}

size_t TraversalContext::position() const
{
  VANTREL_MODEL_ASSERT(mIsElement);
  if (!mPosition)
    mPosition = mPositionOf(*mParent, *mElement, mState);
  return *mPosition;
}

namespace detail
{

bool isWholeTreeChanging(const flip::Type& value)
{
  return value.is_bound()
         && (value.document().current_observer_attaching() || value.document().current_observer_detaching());
}

} // namespace detail

} // namespace vantrel::flip_model
