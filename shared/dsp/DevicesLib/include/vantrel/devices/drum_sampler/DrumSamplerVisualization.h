#pragma once

// What the drum sampler publishes for its visualisation. Its fields come with
// the drum sampler's device; until then the record is empty.

#include <ostream>

namespace vantrel::devices::drum_sampler
{

struct VisualizationData
{
  friend bool operator==(const VisualizationData&, const VisualizationData&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const VisualizationData&)
{
  return os << "VisualizationData{}";
}

} // namespace vantrel::devices::drum_sampler
