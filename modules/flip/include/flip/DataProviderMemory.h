#pragma once

#include "flip/DataProviderBase.h"

#include <vector>

namespace flip
{

// Reads in place from a caller's vector, which must outlive the provider.
class DataProviderMemory : public DataProviderBase
{
public:
  explicit DataProviderMemory(const std::vector<uint8_t>& data) : mData(data.data()), mSize(data.size()) {}

  const uint8_t* pull(size_t size) override;
  size_t tell() override { return mPosition; }
  void seek_start(size_t position) override;
  // Moving forward past the end is allowed; the next `pull` then fails.
  void seek_relative(ptrdiff_t offset) override;

private:
  const uint8_t* mData;
  size_t mSize;
  size_t mPosition = 0;
};

} // namespace flip
