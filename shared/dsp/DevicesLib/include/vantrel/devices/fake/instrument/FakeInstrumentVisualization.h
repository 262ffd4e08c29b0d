#pragma once

// What the test instrument publishes for its visualisation after every block.

#include "vantrel/devices/fake/FakeVisualizationData.h"

namespace vantrel::devices::fake::instrument
{

struct VisualizationTag;
using VisualizationData = VisualizationRecord<VisualizationTag>;

} // namespace vantrel::devices::fake::instrument
