#pragma once

// The process's source of random bytes for container keys: a 32-bit Mersenne
// Twister seeded once from the system's random device. Made on first use
// (thread-safe); drawing is not synchronised, keys are made on the document's
// thread. `reseed` makes the draws reproducible for tests.

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>

namespace flip
{

class RandomDevice
{
public:
  virtual ~RandomDevice() = default;
  RandomDevice(const RandomDevice&) = delete;
  RandomDevice& operator=(const RandomDevice&) = delete;

  static RandomDevice& use();

  // The low 8 bits of the engine's next output.
  uint8_t get();

  // N bytes from N / 4 successive outputs, each least significant byte first.
  template <size_t N>
  void get(std::array<uint8_t, N>& bytes)
  {
    static_assert(N % 4 == 0);
    for (size_t i = 0; i < N; i += 4)
    {
      const uint32_t value = static_cast<uint32_t>(mEngine());
      for (size_t b = 0; b < 4; ++b)
        bytes[i + b] = static_cast<uint8_t>(value >> (8 * b));
    }
  }

  // Restarts the engine from a seed sequence of the one value `seed`.
  void reseed(uint32_t seed);

private:
  RandomDevice();

  std::mt19937 mEngine;
};

} // namespace flip
