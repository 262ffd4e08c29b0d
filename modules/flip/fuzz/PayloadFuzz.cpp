#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (!flip_fuzz::decode_payloads(data, size))
    __builtin_trap();
  return 0;
}
