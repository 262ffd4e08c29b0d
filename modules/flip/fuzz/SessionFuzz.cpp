#include "SessionFuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (!flip_fuzz::drive_session(data, size))
    __builtin_trap();
  return 0;
}
