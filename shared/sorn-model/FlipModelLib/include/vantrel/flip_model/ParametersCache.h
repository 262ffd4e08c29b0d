#pragma once

// The parameters of one parameter set as one range sorted by id (ids compared
// as bytes: upper case before lower case, a prefix before its extensions), so
// that every caller sees them in one order and lookups by id bisect. The
// cache borrows the parameters: they belong to the set that owns the cache
// and stay valid while the set's parameters are neither added nor removed.
// Ranges are views that stay valid until the cache is filled again.
//
// Main thread only; a set fills its cache inside const operations, so two
// threads must not ask one set at once.

#include "vantrel/flip_model/FParameter.h"

#include <boost/iterator/indirect_iterator.hpp>
#include <cstddef>
#include <vector>

namespace vantrel::flip_model
{

class ParametersCache
{
public:
  using Storage = std::vector<FParameter*>;
  // Over the borrowed pointers, handing out the parameters themselves.
  template <class Parameter>
  using IteratorImpl = boost::indirect_iterator<Storage::const_iterator, Parameter>;

  class ParameterRange
  {
  public:
    using iterator = IteratorImpl<FParameter>;
    using const_iterator = IteratorImpl<const FParameter>;

    ParameterRange(Storage::const_iterator first, Storage::const_iterator last) : mFirst(first), mLast(last) {}

    iterator begin() { return iterator(mFirst); }
    iterator end() { return iterator(mLast); }
    const_iterator begin() const { return cbegin(); }
    const_iterator end() const { return cend(); }
    const_iterator cbegin() const { return const_iterator(mFirst); }
    const_iterator cend() const { return const_iterator(mLast); }
    size_t size() const { return static_cast<size_t>(mLast - mFirst); }

  private:
    Storage::const_iterator mFirst;
    Storage::const_iterator mLast;
  };

  class ConstParameterRange
  {
  public:
    using const_iterator = IteratorImpl<const FParameter>;
    using iterator = const_iterator;

    ConstParameterRange(Storage::const_iterator first, Storage::const_iterator last) : mFirst(first), mLast(last) {}

    const_iterator begin() const { return const_iterator(mFirst); }
    const_iterator end() const { return const_iterator(mLast); }
    size_t size() const { return static_cast<size_t>(mLast - mFirst); }

  private:
    Storage::const_iterator mFirst;
    Storage::const_iterator mLast;
  };

  // Filled: holds at least one parameter. A set without parameters never is.
  bool isValid() const { return !mCache.empty(); }
  // Empties the cache, keeping its storage.
  void invalidate() { mCache.clear(); }

  // Filling, on an empty cache: room for `count`, each parameter, then the sort.
  void startFilling(size_t count) { mCache.reserve(count); }
  void addParameter(FParameter& parameter) { mCache.push_back(&parameter); }
  // Sorts by id; two parameters with one id are a failed assertion.
  void endFilling();

  ParameterRange parameters() { return ParameterRange(mCache.cbegin(), mCache.cend()); }
  ConstParameterRange parameters() const { return cparameters(); }
  ConstParameterRange cparameters() const { return ConstParameterRange(mCache.cbegin(), mCache.cend()); }

private:
  Storage mCache;
};

} // namespace vantrel::flip_model
