#include "flip/DataProviderMemory.h"

#include "flip/detail/Fatal.h"

#include <limits>

namespace flip
{

const uint8_t* DataProviderMemory::pull(size_t size)
{
  // The position may stand past the end after a forward seek; compare with
  // what remains so that no sum can wrap.
  if (mPosition > mSize || size > mSize - mPosition)
    detail::refuse("virtual const uint8_t *flip::DataProviderMemory::pull(size_t)");
  const uint8_t* bytes = mData + mPosition;
  mPosition += size;
  return bytes;
}

void DataProviderMemory::seek_start(size_t position)
{
  if (position > mSize)
    detail::refuse("virtual void flip::DataProviderMemory::seek_start(size_t)");
  mPosition = position;
}

void DataProviderMemory::seek_relative(ptrdiff_t offset)
{
  constexpr const char* kSignature = "virtual void flip::DataProviderMemory::seek_relative(ptrdiff_t)";
  if (offset < 0)
  {
    const size_t back = size_t(0) - static_cast<size_t>(offset);
    if (back > mPosition)
      detail::refuse(kSignature);
    mPosition -= back;
    return;
  }
  if (static_cast<size_t>(offset) > std::numeric_limits<size_t>::max() - mPosition)
    detail::refuse(kSignature);
  mPosition += static_cast<size_t>(offset);
}

} // namespace flip
