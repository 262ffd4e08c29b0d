#pragma once

// Parameter ramps as the host sends them to a device, and the selection of the
// events that fall into one buffer.

#include <cstdint>
#include <span>

namespace vantrel::devicekit
{

template <typename T>
struct Ramp
{
  T value{};                  // target linear value
  std::uint64_t duration = 0; // frames; 0 makes the event a step
  std::uint64_t offset = 0;   // frames from the start of the buffer

  friend bool operator==(const Ramp&, const Ramp&) = default;
};

struct DeviceRampEvent
{
  std::uint64_t id = 0; // ramp target id of the property
  Ramp<float> ramp;

  std::uint64_t sampleTime() const { return ramp.offset; }

  friend bool operator==(const DeviceRampEvent&, const DeviceRampEvent&) = default;
};

// The events with sample times in [start, start + length), from events sorted by
// sample time: two bisections, no copy. When no event is at or after start, the
// empty span at the end of the input. Safe on the audio thread.
std::span<DeviceRampEvent> eventsForBuffer(std::span<DeviceRampEvent> events, std::uint64_t start,
                                           std::uint64_t length);
std::span<const DeviceRampEvent> eventsForBuffer(std::span<const DeviceRampEvent> events, std::uint64_t start,
                                                 std::uint64_t length);

} // namespace vantrel::devicekit
