#include "vantrel/flip_model/Segments.h"

namespace vantrel::flip_model
{

std::ostream& operator<<(std::ostream& os, const BoundedSegment& segment)
{
  return os << "BoundedSegment{start: " << segment.start << ", end: " << segment.end
            << ", startValue: " << segment.startValue << ", endValue: " << segment.endValue << "}";
}

std::ostream& operator<<(std::ostream& os, const LeftBoundedSegment& segment)
{
  return os << "LeftBoundedSegment{start: " << segment.start << ", value: " << segment.value << "}";
}

std::ostream& operator<<(std::ostream& os, const RightBoundedSegment& segment)
{
  return os << "RightBoundedSegment{end: " << segment.end << ", value: " << segment.value << "}";
}

} // namespace vantrel::flip_model
