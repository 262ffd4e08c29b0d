#pragma once

#include "flip/DataConsumerBase.h"

#include <vector>

namespace flip
{

// Appends everything pushed to a caller's vector.
class DataConsumerMemory : public DataConsumerBase
{
public:
  explicit DataConsumerMemory(std::vector<uint8_t>& data) : mData(data) {}

  void push(const uint8_t* data, size_t size) override { mData.insert(mData.end(), data, data + size); }

private:
  std::vector<uint8_t>& mData;
};

} // namespace flip
