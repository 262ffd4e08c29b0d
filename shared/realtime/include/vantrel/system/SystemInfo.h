#pragma once

// Questions to the operating system about processors, the process and the
// calling thread. The thread functions act on the calling thread.

#include <cstdint>
#include <optional>
#include <string>

namespace vantrel::system
{

// Physical processor cores (hardware threads of one core count once), read once
// per process; -1 when the topology cannot be read, 0 when it lists no core.
int physicalCpuCount();

// Hardware threads; -1 when unknown.
int logicalCpuCount();

// The energy the process has used. Linux keeps no such counter per process, so
// this is always empty (with a warning).
std::optional<uint64_t> processEnergyConsumption();

// The calling thread's system-wide id (as /proc/<pid>/task lists it).
uint64_t currentThreadId();

// The calling thread's name as given to setThreadName (up to 63 bytes), or the
// kernel's name of it when it was named another way; empty when unreadable.
std::string threadName();

// Names the calling thread with the first 63 bytes of `name`. The kernel keeps
// only the first 15 bytes; threadName answers the longer name. Failures are
// ignored.
void setThreadName(const std::string& name);

} // namespace vantrel::system
