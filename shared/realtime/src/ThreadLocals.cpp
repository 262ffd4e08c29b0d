#include "vantrel/realtime/ThreadLocals.h"

#include "vantrel/debugging/Assert.h"

#include <atomic>
#include <link.h>
#include <mutex>

// The loader's entry that allocates a module's block for the calling thread.
extern "C" void* __tls_get_addr(void* index);

namespace vantrel::realtime
{
namespace
{
// The loader keeps the list of loaded libraries and their thread-local
// templates itself; this flag only records that priming may use it.
std::atomic<bool> sIsThreadLocalVariableMetadataAvailable{false};

struct TlsIndex
{
  unsigned long module;
  unsigned long offset;
};

int primeImage(dl_phdr_info* info, std::size_t, void* data)
{
  if (info->dlpi_tls_modid == 0)
    return 0;
  for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i)
  {
    if (info->dlpi_phdr[i].p_type == PT_TLS)
      *static_cast<std::size_t*>(data) += info->dlpi_phdr[i].p_memsz;
  }
  if (info->dlpi_tls_data == nullptr)
  {
    TlsIndex index{info->dlpi_tls_modid, 0};
    __tls_get_addr(&index);
  }
  return 0;
}
} // namespace

void ensureThreadLocalVariableMetadata()
{
  static std::once_flag once;
  std::call_once(once,
                 []
                 {
                   VANTREL_ASSERT(!sIsThreadLocalVariableMetadataAvailable);
                   sIsThreadLocalVariableMetadataAvailable.store(true, std::memory_order_release);
                 });
}

std::size_t primeThreadLocalVariables()
{
  VANTREL_ASSERT(sIsThreadLocalVariableMetadataAvailable.load());
  std::size_t sum = 0;
  dl_iterate_phdr(primeImage, &sum);
  return sum;
}

} // namespace vantrel::realtime
