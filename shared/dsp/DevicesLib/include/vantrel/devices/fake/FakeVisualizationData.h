#pragma once

// The visualisation record of the two test devices, published after every
// block. Each device names its own type, `VisualizationRecord<its tag>`, so
// the two never mix.

#include <cstdint>
#include <optional>
#include <ostream>

namespace vantrel::devices::fake
{

template <class DeviceTag>
struct VisualizationRecord
{
  // Identity of the producing device instance (its address), never dereferenced.
  std::uint64_t source = 0;
  // 1 while the visualisation is switched on, empty while it is off.
  std::optional<std::int32_t> value;

  friend bool operator==(const VisualizationRecord&, const VisualizationRecord&) = default;

  friend std::ostream& operator<<(std::ostream& os, const VisualizationRecord& data)
  {
    os << "VisualizationData{source: " << data.source << ", value: ";
    if (data.value)
      os << *data.value;
    else
      os << "<nullopt>";
    return os << "}";
  }
};

} // namespace vantrel::devices::fake
