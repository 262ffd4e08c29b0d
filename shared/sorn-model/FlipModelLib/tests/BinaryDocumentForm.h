#pragma once

// A document tree to and from the binary back-end's bytes, as files and peers
// carry it.

#include "flip/BackEndBinary.h"
#include "flip/BackEndIR.h"
#include "flip/DataConsumerMemory.h"
#include "flip/DataProviderMemory.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace flip_model_test
{

inline std::vector<uint8_t> toBinary(const flip::BackEndIR& tree)
{
  std::vector<uint8_t> bytes;
  flip::DataConsumerMemory consumer(bytes);
  tree.write<flip::BackEndBinary>(consumer);
  return bytes;
}

inline flip::BackEndIR fromBinary(const std::vector<uint8_t>& bytes)
{
  flip::BackEndIR tree;
  tree.register_backend<flip::BackEndBinary>();
  flip::DataProviderMemory provider(bytes);
  EXPECT_TRUE(tree.read(provider));
  return tree;
}

} // namespace flip_model_test
