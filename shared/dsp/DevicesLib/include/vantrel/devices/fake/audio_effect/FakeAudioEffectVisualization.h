#pragma once

// What the test audio effect publishes for its visualisation after every block.

#include "vantrel/devices/fake/FakeVisualizationData.h"

namespace vantrel::devices::fake::audio_effect
{

struct VisualizationTag;
using VisualizationData = VisualizationRecord<VisualizationTag>;

} // namespace vantrel::devices::fake::audio_effect
