#pragma once

// The walk of a document subtree that the passes following a change share
// (validation, self observers, scoped observers). From a value it goes into
// the members of an object in declaration order and into the elements of an
// array, collection (optional and variant members included) or map in
// iteration order. An element that the pending change removed from a
// container while it is still resident in the document was moved into another
// container: it is met there, not in the container it left.
//
// The visitor decides per value whether the walk goes below it. Asked for the
// changed part, containers offer only the elements that may differ from the
// last commit, so the cost follows the size of the change, not of the
// document; unchanged elements are never shown to the visitor then.
//
// Runs on the thread that owns the document and changes nothing in it.

#include "flip/ContainerType.h"
#include "flip/Object.h"
#include "flip/detail/Type.h"
#include "vantrel/flip_model/ModelAssert.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace vantrel::flip_model
{

enum class TraversalScope
{
  everything,  // every element of every container
  changedPart, // only the container elements that may differ from the last commit
};

enum class TraversalOrder
{
  parentsFirst,
  childrenFirst,
};

// What the walk knows about the value it shows a visitor besides the value.
class TraversalContext
{
public:
  // The context of the value the walk starts from.
  TraversalContext() = default;

  // The context of the object or container that holds the value; none at the start.
  const TraversalContext* parentContext() const { return mParentContext; }
  // The object or container that holds the value; none at the start.
  flip::Type* parent() const { return mParent; }
  bool isMember() const { return mMemberName != nullptr; }
  bool isElement() const { return mIsElement; }
  // The member's declared name; empty unless the value is a member.
  std::string_view memberName() const { return mMemberName != nullptr ? std::string_view(*mMemberName) : ""; }
  // The state of the element's entry in its container; false unless the value is an element.
  bool added() const { return mIsElement && mState == flip::ElementState::added; }
  bool removed() const { return mIsElement && mState == flip::ElementState::removed; }
  bool resident() const { return mIsElement && mState == flip::ElementState::resident; }
  // The position of the element's entry in its container's iteration order,
  // counted from 0 (entries removed by the pending change included). Only for
  // elements; a walk of the changed part counts it when first asked.
  size_t position() const;

  static TraversalContext member(const TraversalContext& parentContext, flip::Object& parent,
                                 const std::string& name);
  template <class Container>
  static TraversalContext element(const TraversalContext& parentContext, Container& parent, flip::Object& element,
                                  flip::ElementState state, std::optional<size_t> position);

private:
  using PositionOf = size_t (*)(flip::Type& container, const flip::Object& element, flip::ElementState state);

  template <class Container>
  static size_t positionIn(flip::Type& container, const flip::Object& element, flip::ElementState state);

  const TraversalContext* mParentContext = nullptr;
  flip::Type* mParent = nullptr;
  const std::string* mMemberName = nullptr;
  const flip::Object* mElement = nullptr;
  bool mIsElement = false;
  flip::ElementState mState = flip::ElementState::resident;
  mutable std::optional<size_t> mPosition;
  PositionOf mPositionOf = nullptr;
};

// Walks `value` and what lies below it. The visitor answers, on entering a
// value, whether the walk goes below it:
//   bool enter(flip::Type& value, const TraversalContext& context);
// and, when it has one, is told after the walk below a value it entered:
//   void leave(flip::Type& value, [[maybe_unused]] const TraversalContext& context);
template <class Visitor>
void traverse(flip::Type& value, Visitor& visitor, TraversalScope scope);

// Calls `func(value, context)` for `value` and every present value below it
// (values removed by the pending change left out), parents before their
// children or children before their parents. For the changed part, only the
// values whose change flag is set are called and gone into.
template <class Func>
void forEachValue(flip::Type& value, TraversalOrder order, TraversalScope scope, Func&& func);

namespace detail
{

template <class Visitor>
void traverseValue(flip::Type& value, const TraversalContext& context, Visitor& visitor, TraversalScope scope);

// Whether an observer is attached or detached right now: every value then
// reads as changed, also the ones the containers did not mark.
bool isWholeTreeChanging(const flip::Type& value);

template <class Container, class Visitor>
void traverseElements(Container& container, const TraversalContext& context, Visitor& visitor, TraversalScope scope)
{
  const auto visitEntry = [&](auto& it, std::optional<size_t> position)
  {
    // Moved into another container: met there.
    if (it.removed() && it->resident())
      return;
    const flip::ElementState state = it.added()     ? flip::ElementState::added
                                     : it.removed() ? flip::ElementState::removed
                                                    : flip::ElementState::resident;
    const TraversalContext elementContext = TraversalContext::element(context, container, *it, state, position);
    traverseValue(*it, elementContext, visitor, scope);
  };

  if (scope == TraversalScope::changedPart && !isWholeTreeChanging(container))
  {
    container.impl_for_each_marked([&](auto& it) { visitEntry(it, std::nullopt); });
    return;
  }
  size_t position = 0;
  for (auto it = container.gbegin(); it != container.gend(); ++it, ++position)
    visitEntry(it, position);
}

template <class Visitor>
void traverseValue(flip::Type& obj, const TraversalContext& context, Visitor& visitor, TraversalScope scope)
{
  using flip::ContainerType;
  if (!visitor.enter(obj, context))
    return;
  if (auto* object = dynamic_cast<flip::Object*>(&obj))
  {
    for (const auto& member : object->get_class().members())
    {
      const TraversalContext memberContext = TraversalContext::member(context, *object, member.name);
      traverseValue(member.representative.from(*object), memberContext, visitor, scope);
    }
  }
  else if (auto* collection = dynamic_cast<flip::CollectionBase*>(&obj))
  {
    traverseElements(*collection, context, visitor, scope);
  }
  else if (auto* array = dynamic_cast<flip::ArrayBase*>(&obj))
  {
    traverseElements(*array, context, visitor, scope);
  }
  else if (auto* map = dynamic_cast<flip::MapBase*>(&obj))
  {
    traverseElements(*map, context, visitor, scope);
  }
  else
  {
    // A container kind this walk does not know would be skipped silently.
    VANTREL_MODEL_ASSERT(dynamic_cast<ContainerType*>(&obj) == nullptr);
  }
  if constexpr (requires { visitor.leave(obj, context); })
    visitor.leave(obj, context);
}

template <class Func, bool kParentsFirst>
struct ValueVisitor
{
  Func& func;
  TraversalScope scope;

  bool enter(flip::Type& value, [[maybe_unused]] const TraversalContext& context)
  {
    if (value.removed() || (scope == TraversalScope::changedPart && !value.changed()))
      return false;
    if constexpr (kParentsFirst)
      func(value, context);
    return true;
  }

  void leave([[maybe_unused]] flip::Type& value, [[maybe_unused]] const TraversalContext& context)
  {
    if constexpr (!kParentsFirst)
      func(value, context);
  }
};

} // namespace detail

template <class Container>
TraversalContext TraversalContext::element(const TraversalContext& parentContext, Container& parent,
                                           flip::Object& element, flip::ElementState state,
                                           std::optional<size_t> position)
{
  TraversalContext context;
  context.mParentContext = &parentContext;
  context.mParent = &parent;
  context.mElement = &element;
  context.mIsElement = true;
  context.mState = state;
  context.mPosition = position;
  context.mPositionOf = &positionIn<Container>;
  return context;
}

template <class Container>
size_t TraversalContext::positionIn(flip::Type& container, const flip::Object& element, flip::ElementState state)
{
  auto& typed = static_cast<Container&>(container);
  size_t position = 0;
  for (auto it = typed.gbegin(); it != typed.gend(); ++it, ++position)
    if (&*it == &element && it.removed() == (state == flip::ElementState::removed))
      return position;
  return position;
}

template <class Visitor>
void traverse(flip::Type& value, Visitor& visitor, TraversalScope scope)
{
  const TraversalContext start;
  detail::traverseValue(value, start, visitor, scope);
}

template <class Func>
void forEachValue(flip::Type& value, TraversalOrder order, TraversalScope scope, Func&& func)
{
  if (order == TraversalOrder::parentsFirst)
  {
    detail::ValueVisitor<Func, true> visitor{func, scope};
    traverse(value, visitor, scope);
  }
  else
  {
    detail::ValueVisitor<Func, false> visitor{func, scope};
    traverse(value, visitor, scope);
  }
}

} // namespace vantrel::flip_model
