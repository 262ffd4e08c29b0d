#pragma once

// One node per member of a device model, of the same shape as the model.
//
// A tree over a model is a node template `Node`: `Node<Group>` derives from
// `WrappedModel<Node, Group>`, which holds the nodes of the group's children
// in declaration order; `Node<Leaf>` is whatever the tree keeps per leaf. The
// tree is expanded per type at compile time: no run-time structure, no
// virtual calls, nothing allocated by the walks themselves, so the walks may
// run on the audio thread when the nodes allow it.

#include "vantrel/devicekit/Properties.h"

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace vantrel::devicekit
{

template <template <typename> class Node, typename Group>
class WrappedModel;

namespace detail
{
template <template <typename> class Node, typename List>
struct ChildNodes;

template <template <typename> class Node, typename... Children>
struct ChildNodes<Node, Properties<Children...>>
{
  using type = std::tuple<Node<Children>...>;
};

struct WrappedModelTag
{
};
} // namespace detail

// Whether a node is a group's node (one with children).
template <typename NodeType>
inline constexpr bool kIsGroupNode = std::is_base_of_v<detail::WrappedModelTag, std::remove_cvref_t<NodeType>>;

template <template <typename> class Node, typename Group>
class WrappedModel : public detail::WrappedModelTag
{
  static_assert(kIsGroup<Group>, "only a group has children");

public:
  using Model = Group;
  using Children = typename detail::ChildNodes<Node, typename Group::Children>::type;

  static constexpr std::size_t kNumChildren = std::tuple_size_v<Children>;

  // fn(childNode) for each direct child, in declaration order; fn decides
  // whether to enter a group.
  template <typename Fn>
  void visitAllChildren(Fn&& fn)
  {
    std::apply([&](auto&... child) { (fn(child), ...); }, mChildren);
  }
  template <typename Fn>
  void visitAllChildren(Fn&& fn) const
  {
    std::apply([&](const auto&... child) { (fn(child), ...); }, mChildren);
  }

  // fn(leafNode) for every leaf below, depth first in declaration order;
  // groups are entered, not passed to fn.
  template <typename Fn>
  void visitProperties(Fn&& fn)
  {
    visitAllChildren([&](auto& child) {
      if constexpr (kIsGroupNode<decltype(child)>)
        child.visitProperties(fn);
      else
        fn(child);
    });
  }
  template <typename Fn>
  void visitProperties(Fn&& fn) const
  {
    visitAllChildren([&](const auto& child) {
      if constexpr (kIsGroupNode<decltype(child)>)
        child.visitProperties(fn);
      else
        fn(child);
    });
  }

  Children& children() { return mChildren; }
  const Children& children() const { return mChildren; }

private:
  Children mChildren;
};

namespace detail
{
template <typename Fn, typename First, typename... Others>
void visitPropertiesTogether(Fn& fn, First& first, Others&... others);

template <std::size_t I, typename Fn, typename First, typename... Others>
void visitChildTogether(Fn& fn, First& first, Others&... others)
{
  auto& child = std::get<I>(first.children());
  if constexpr (kIsGroupNode<decltype(child)>)
    visitPropertiesTogether(fn, child, std::get<I>(others.children())...);
  else
    fn(child, std::get<I>(others.children())...);
}

template <typename Fn, typename First, typename... Others>
void visitPropertiesTogether(Fn& fn, First& first, Others&... others)
{
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (visitChildTogether<I>(fn, first, others...), ...);
  }(std::make_index_sequence<std::remove_cvref_t<First>::kNumChildren>{});
}
} // namespace detail

// Walks trees over one model in step: fn(leafNodeOfFirst, leafNodeOfSecond,
// ...) for every leaf, depth first in declaration order.
template <typename Fn, typename First, typename... Others>
void visitPropertiesTogether(Fn&& fn, First&& first, Others&&... others)
{
  static_assert((std::is_same_v<typename std::remove_cvref_t<First>::Model,
                                typename std::remove_cvref_t<Others>::Model> && ...),
                "the trees must wrap one model");
  detail::visitPropertiesTogether(fn, first, others...);
}

} // namespace vantrel::devicekit
