#include "vantrel/devicekit/Ramp.h"

#include <algorithm>

namespace vantrel::devicekit
{
namespace
{
template <typename Event>
std::span<Event> selectEvents(std::span<Event> events, std::uint64_t start, std::uint64_t length)
{
  const auto before = [](const DeviceRampEvent& e, std::uint64_t time) { return e.sampleTime() < time; };
  const auto first = std::lower_bound(events.begin(), events.end(), start, before);
  const auto last = std::lower_bound(first, events.end(), start + length, before);
  return {first, last};
}
} // namespace

std::span<DeviceRampEvent> eventsForBuffer(std::span<DeviceRampEvent> events, std::uint64_t start, std::uint64_t length)
{
  return selectEvents(events, start, length);
}

std::span<const DeviceRampEvent> eventsForBuffer(std::span<const DeviceRampEvent> events, std::uint64_t start,
                                                 std::uint64_t length)
{
  return selectEvents(events, start, length);
}

} // namespace vantrel::devicekit
