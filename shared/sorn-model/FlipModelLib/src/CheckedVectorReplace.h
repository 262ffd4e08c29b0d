#pragma once

#include "flip/Vector.h"
#include "vantrel/flip_model/ModelAssert.h"

#include <cstddef>
#include <iterator>
#include <vector>

namespace vantrel::flip_model::detail
{

// Replaces the records [dstStart, dstEnd) of `vector` by `range` once
// `check(records)` has seen the current records and returned. Positions past
// the end are a programming error and stop the program before anything is
// read. Stores only when the bytes change.
template <class T, class Check>
void checkedReplace(flip::Vector<T>& vector, std::size_t dstStart, std::size_t dstEnd, const std::vector<T>& range,
                    Check&& check)
{
  const std::vector<T>& records = vector.value();
  if (&range == &records)
  {
    // The new records are the decoded list itself, which the edit rewrites.
    const std::vector<T> copy = range;
    checkedReplace(vector, dstStart, dstEnd, copy, check);
    return;
  }
  VANTREL_MODEL_ASSERT(dstStart <= dstEnd && dstEnd <= records.size());
  check(records);
  vector.replace(std::next(records.begin(), static_cast<std::ptrdiff_t>(dstStart)),
                 std::next(records.begin(), static_cast<std::ptrdiff_t>(dstEnd)), range.begin(), range.end());
}

} // namespace vantrel::flip_model::detail
