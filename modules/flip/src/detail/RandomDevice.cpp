#include "detail/RandomDevice.h"

#include <vector>

namespace flip
{

RandomDevice::RandomDevice()
{
  // The whole state of the engine comes from the system, so keys made by
  // different processes do not collide.
  std::random_device system("/dev/urandom");
  std::vector<uint32_t> words(std::mt19937::state_size);
  for (auto& word : words)
    word = system();
  std::seed_seq sequence(words.begin(), words.end());
  mEngine.seed(sequence);
}

RandomDevice& RandomDevice::use()
{
  static RandomDevice device;
  return device;
}

uint8_t RandomDevice::get()
{
  return static_cast<uint8_t>(mEngine());
}

void RandomDevice::reseed(uint32_t seed)
{
  std::seed_seq sequence{seed};
  mEngine.seed(sequence);
}

} // namespace flip
