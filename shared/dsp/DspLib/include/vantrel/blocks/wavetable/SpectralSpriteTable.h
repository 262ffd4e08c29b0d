#pragma once

// From a sprite (consecutive single-cycle frames of 1024 samples) to spectra
// of 257 bins, and the blend of two spectra with a band limit. Spectra are made
// when a sprite loads, off the audio thread.

#include "vantrel/dsp/transform/Fft.h"

#include <array>
#include <complex>
#include <cstddef>
#include <vector>

namespace vantrel::blocks::wavetable
{

inline constexpr std::size_t kSpriteFrameSize = 1024;
// Bins 0 to 256 of a 512-sample cycle; bin 256 is real.
inline constexpr std::size_t kSpectrumSize = 257;

using SpriteFrame = std::array<float, kSpriteFrameSize>;
using SlicedSprite = std::vector<SpriteFrame>;
using Spectrum = std::array<std::complex<float>, kSpectrumSize>;
using SpectralSpriteTable = std::vector<Spectrum>;

// The whole 1024-sample frames of the samples, in order; a shorter rest is dropped.
SlicedSprite makeSlicedSprite(const float* samples, std::size_t numSamples);

class SpriteTableGenerator
{
public:
  SpriteTableGenerator();

  // One spectrum per frame: harmonic h in bin h, scaled so that a 512-point
  // inverse transform gives each harmonic back with its amplitude in the frame.
  SpectralSpriteTable generateSpectralSpriteTable(const SlicedSprite& frames);

private:
  dsp::Fft<float> mFft;
  std::array<std::complex<float>, kSpriteFrameSize / 2 + 1> mWorkSpectrum{};
};

// One all-zero spectrum, for when no sprite is loaded; the same list on every call.
const SpectralSpriteTable& silentSpectralSpriteTable();

// out = a blended towards b by t, keeping only the first numBins bins (at most 257).
void interpolateSpectralTables(const Spectrum& a, const Spectrum& b, Spectrum& out, float t, std::size_t numBins);

} // namespace vantrel::blocks::wavetable
