#include "FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (!json_document_fuzz::readJson(data, size))
    __builtin_trap();
  return 0;
}
