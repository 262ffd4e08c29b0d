#pragma once

// What the auto filter publishes for its visualisation, once per audio block
// while its visualisation is on.

#include <ostream>

namespace vantrel::devices::auto_filter2
{

struct VisualizationData
{
  // The modulated filter parameter (cutoff) of the left and the right channel.
  float modulatedParameterL = 0.0f;
  float modulatedParameterR = 0.0f;
  // The held soft-clip peak.
  float clipStatus = 0.0f;

  friend bool operator==(const VisualizationData&, const VisualizationData&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const VisualizationData& data)
{
  return os << "VisualizationData{modulatedParameterL: " << data.modulatedParameterL
            << ", modulatedParameterR: " << data.modulatedParameterR << ", clipStatus: " << data.clipStatus << "}";
}

} // namespace vantrel::devices::auto_filter2
