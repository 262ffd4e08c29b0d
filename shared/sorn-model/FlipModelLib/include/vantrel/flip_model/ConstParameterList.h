#pragma once

// A set of parameter references told apart by object identity: two distinct
// parameters with equal contents are two members. It carries the parameters
// that a removal, move or copy of devices or chains touches.

#include <cstddef>
#include <functional>
#include <unordered_set>

namespace vantrel::flip_model
{

class FParameter;

namespace detail
{
// The standard hash of the parameter's address.
struct ConstParameterListHash
{
  size_t operator()(const FParameter& parameter) const { return std::hash<const FParameter*>()(&parameter); }
};

// Whether both name the same parameter object.
struct ConstParameterListEquality
{
  bool operator()(const FParameter& lhs, const FParameter& rhs) const { return &lhs == &rhs; }
};
} // namespace detail

using ConstParameterList = std::unordered_set<std::reference_wrapper<const FParameter>, detail::ConstParameterListHash,
                                              detail::ConstParameterListEquality>;

} // namespace vantrel::flip_model
