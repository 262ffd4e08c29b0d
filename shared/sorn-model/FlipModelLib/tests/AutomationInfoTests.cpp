// The answers an automation info gives the curve algorithms, read through the
// generic curve lookup.

#include "vantrel/flip_model/FBreakpointFunctions.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

using namespace vantrel;
using namespace vantrel::flip_model;
using time::Beats;

TEST(PerNoteAutomationInfoTest, EmptyCurvesReadZeroAndRampsAreInterpolatedAsStored)
{
  const PerNoteAutomationInfo info;
  EXPECT_EQ(info.fallbackValue(), 0.0);
  EXPECT_TRUE(info.areSegmentsInterpolated());
  EXPECT_TRUE(info.shouldDrawingAndRecordingInsertRamps());
  for (double value : {-8192.0, -0.5, 0.0, 3.25, 8191.0})
  {
    EXPECT_EQ(info.userToLinear(value), value);
    EXPECT_EQ(info.linearToUser(value), value);
  }

  struct Case
  {
    const char* name;
    Breakpoints curve;
    double time;
    double left;
    double right;
  };
  const std::vector<Case> cases{
      {"empty", {}, 2.0, 0.0, 0.0},
      {"ramp midpoint", {{Beats(0.0), 0.0}, {Beats(4.0), 1.0}}, 2.0, 0.5, 0.5},
      {"bend ramp", {{Beats(1.0), -8192.0}, {Beats(2.0), 8191.0}}, 1.5, -0.5, -0.5},
      {"step", {{Beats(0.0), 0.0}, {Beats(4.0), 0.0}, {Beats(4.0), 1.0}}, 4.0, 0.0, 1.0},
      {"before the first", {{Beats(1.0), 7.0}}, 0.5, 7.0, 7.0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(detail::getValueAt(info, c.curve, Beats(c.time), Direction::kLeft), c.left);
    EXPECT_EQ(detail::getValueAt(info, c.curve, Beats(c.time), Direction::kRight), c.right);
  }
}

} // namespace
