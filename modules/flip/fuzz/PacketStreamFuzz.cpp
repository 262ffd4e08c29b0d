#include "WireFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (!flip_fuzz::receive_packets(data, size))
    __builtin_trap();
  return 0;
}
