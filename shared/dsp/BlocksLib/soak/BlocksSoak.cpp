// Minutes-long soak of every compiled tick of the delay and the compressor at
// 44.1, 48 and 96 kHz with random parameter changes: exits non-zero when an
// output is not finite or a tick, setter or reset allocates.
//
// usage: BlocksLib_soak [seconds of audio per variant and rate, default 20]

#include "BlocksVariantSoak.h"

#include "vantrel/realtime/NoDenormalScope.h"

#include <cstdio>
#include <cstdlib>

using namespace vantrel;

int main(int argc, char** argv)
{
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
  vantrel::realtime::NoDenormalScope noDenormals;
  std::mt19937 random(1234);
  int failures = 0;
  const auto report = [&](const char* block, float rate, std::size_t variant, const blocks::testing::SoakResult& r) {
    if (!r.finite || r.allocations != 0)
    {
      ++failures;
      std::printf("%s variant %zu at %g Hz: %s, %llu allocations\n", block, variant, rate,
                  r.finite ? "finite" : "NOT FINITE", static_cast<unsigned long long>(r.allocations));
    }
  };
  for (float rate : {44100.0f, 48000.0f, 96000.0f})
  {
    const auto samples = static_cast<std::uint64_t>(rate * seconds);
    blocks::delay::Delay d(rate);
    for (std::size_t index = 0; index < blocks::delay::Delay::Ticker::kSlotCount; ++index)
      if (d.ticker().isSlotFilled(index))
        report("delay", rate, index, blocks::testing::soakDelayVariant(d, index, samples, random));
    blocks::compressor::SornCompressor c(rate);
    std::size_t variant = 0;
    for (auto mode : {blocks::compressor::EnvelopeFollowerMode::Linear, blocks::compressor::EnvelopeFollowerMode::Log})
      for (auto model :
           {blocks::compressor::CompressorModel::Peak, blocks::compressor::CompressorModel::Rms, blocks::compressor::CompressorModel::Expand})
        for (bool autoRelease : {false, true})
          report("compressor", rate, variant++,
                 blocks::testing::soakCompressorVariant(c, mode, model, autoRelease, samples, random));
    std::printf("%g Hz done\n", rate);
  }
  std::printf("%d failed\n", failures);
  return failures == 0 ? 0 : 1;
}
