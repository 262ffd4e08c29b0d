#include "vantrel/blocks/wavetable/SpectralSpriteTable.h"

#include "vantrel/debugging/Assert.h"

#include <algorithm>
#include <cmath>

namespace vantrel::blocks::wavetable
{

SlicedSprite makeSlicedSprite(const float* samples, std::size_t numSamples)
{
  SlicedSprite frames(numSamples / kSpriteFrameSize);
  for (std::size_t i = 0; i < frames.size(); ++i)
    std::copy_n(samples + i * kSpriteFrameSize, kSpriteFrameSize, frames[i].begin());
  return frames;
}

SpriteTableGenerator::SpriteTableGenerator() : mFft(kSpriteFrameSize) {}

SpectralSpriteTable SpriteTableGenerator::generateSpectralSpriteTable(const SlicedSprite& frames)
{
  SpectralSpriteTable spectra;
  spectra.reserve(frames.size());
  for (const auto& frame : frames)
  {
    mFft.forward(frame.data(), mWorkSpectrum.data());
    auto& nyquist = mWorkSpectrum[kSpectrumSize - 1];
    nyquist = {std::hypot(nyquist.real(), nyquist.imag()), 0.0f};
    auto& spectrum = spectra.emplace_back();
    for (std::size_t k = 0; k < kSpectrumSize; ++k)
      spectrum[k] = mWorkSpectrum[k] * 0.5f;
  }
  return spectra;
}

const SpectralSpriteTable& silentSpectralSpriteTable()
{
  static const SpectralSpriteTable sSilent(1, Spectrum{});
  return sSilent;
}

void interpolateSpectralTables(const Spectrum& a, const Spectrum& b, Spectrum& out, float t, std::size_t numBins)
{
  VANTREL_ASSERT(numBins <= kSpectrumSize);
  for (std::size_t k = 0; k < numBins; ++k)
  {
    out[k] = {a[k].real() - t * a[k].real() + t * b[k].real(), a[k].imag() - t * a[k].imag() + t * b[k].imag()};
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(numBins), out.end(), std::complex<float>());
}

} // namespace vantrel::blocks::wavetable
