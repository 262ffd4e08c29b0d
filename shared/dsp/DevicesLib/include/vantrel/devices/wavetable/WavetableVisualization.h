#pragma once

// What the wavetable synthesizer publishes for its visualisation. Its fields
// come with the synthesizer's engine unit; until then the record is empty.

#include <ostream>

namespace vantrel::devices::wavetable
{

struct RealtimeVisualizationData
{
  friend bool operator==(const RealtimeVisualizationData&, const RealtimeVisualizationData&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const RealtimeVisualizationData&)
{
  return os << "RealtimeVisualizationData{}";
}

} // namespace vantrel::devices::wavetable
