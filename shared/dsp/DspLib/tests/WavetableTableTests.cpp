#include "vantrel/testing/AllocationCounter.h"
#include "vantrel/blocks/wavetable/SpectralSpriteTable.h"
#include "vantrel/blocks/wavetable/WavetableInterpolatedReader.h"
#include "vantrel/dsp/transform/Fft.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

using namespace vantrel::blocks::wavetable;

namespace
{
Table rampTable(float offset)
{
  Table table{};
  for (std::size_t i = 0; i < kTableSize; ++i)
    table[i] = offset + static_cast<float>(i);
  return table;
}

SpriteFrame harmonicFrame(int harmonic, float amplitude)
{
  SpriteFrame frame{};
  for (std::size_t i = 0; i < kSpriteFrameSize; ++i)
    frame[i] = amplitude
               * static_cast<float>(std::sin(2.0 * std::numbers::pi * harmonic * static_cast<double>(i)
                                             / static_cast<double>(kSpriteFrameSize)));
  return frame;
}
} // namespace

TEST(SlicedSprite, KeepsOnlyWholeFramesInOrder)
{
  struct Case
  {
    std::size_t samples;
    std::size_t frames;
  };
  for (const auto& c : {Case{0, 0}, Case{1023, 0}, Case{2047, 1}, Case{4096, 4}})
  {
    SCOPED_TRACE(c.samples);
    std::vector<float> samples(c.samples);
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<float>(i);
    const auto frames = makeSlicedSprite(samples.data(), samples.size());
    ASSERT_EQ(frames.size(), c.frames);
    for (std::size_t f = 0; f < frames.size(); ++f)
    {
      EXPECT_EQ(frames[f][0], static_cast<float>(f * 1024));
      EXPECT_EQ(frames[f][1023], static_cast<float>(f * 1024 + 1023));
    }
  }
}

TEST(SpriteTableGenerator, PutsHarmonicsInTheirBinsAtHalfTheTransform)
{
  SpriteFrame constant{};
  constant.fill(1.0f);
  SpriteTableGenerator generator;
  const auto spectra = generator.generateSpectralSpriteTable({harmonicFrame(1, 1.0f), constant});
  ASSERT_EQ(spectra.size(), 2u);
  EXPECT_NEAR(spectra[0][1].real(), 0.0f, 1e-3f);
  EXPECT_NEAR(spectra[0][1].imag(), -256.0f, 1e-3f);
  for (std::size_t k = 0; k < kSpectrumSize; ++k)
  {
    if (k != 1)
    {
      EXPECT_NEAR(std::abs(spectra[0][k]), 0.0f, 1e-3f) << k;
    }
  }
  EXPECT_NEAR(spectra[1][0].real(), 512.0f, 1e-3f);
}

TEST(SpriteTableGenerator, NyquistBinBecomesItsRealMagnitude)
{
  // Harmonic 256 of a 1024-sample frame lands in bin 256 with a phase; the generator keeps only its size.
  SpriteFrame frame{};
  for (std::size_t i = 0; i < kSpriteFrameSize; ++i)
    frame[i] = static_cast<float>(std::cos(2.0 * std::numbers::pi * 256.0 * static_cast<double>(i) / 1024.0 + 1.0));
  SpriteTableGenerator generator;
  const auto spectrum = generator.generateSpectralSpriteTable({frame})[0];
  EXPECT_NEAR(spectrum[256].real(), 256.0f, 1e-2f);
  EXPECT_EQ(spectrum[256].imag(), 0.0f);
}

TEST(SpriteTableGenerator, A512PointInverseReproducesTheHarmonicAmplitudes)
{
  SpriteTableGenerator generator;
  const auto spectrum = generator.generateSpectralSpriteTable({harmonicFrame(3, 0.5f)})[0];
  vantrel::dsp::Fft<float> inverse(kTableSize);
  Table table{};
  inverse.inverse(spectrum.data(), table.data());
  for (std::size_t i = 0; i < kTableSize; ++i)
    ASSERT_NEAR(table[i], 0.5 * std::sin(2.0 * std::numbers::pi * 3.0 * static_cast<double>(i) / 512.0), 1e-5) << i;
}

TEST(SilentSpectralSpriteTable, IsOneZeroSpectrumSharedByAllCalls)
{
  const auto& silent = silentSpectralSpriteTable();
  ASSERT_EQ(silent.size(), 1u);
  for (const auto& bin : silent[0])
    EXPECT_EQ(bin, std::complex<float>());
  EXPECT_EQ(&silentSpectralSpriteTable(), &silent);
}

TEST(InterpolateSpectralTables, BlendsTheKeptBinsAndZeroesTheRest)
{
  Spectrum a{};
  Spectrum b{};
  for (std::size_t k = 0; k < kSpectrumSize; ++k)
  {
    a[k] = {static_cast<float>(k), -1.0f};
    b[k] = {2.0f, static_cast<float>(k)};
  }
  struct Case
  {
    float t;
    std::size_t bins;
  };
  for (const auto& c : {Case{0.25f, 10}, Case{0.0f, 257}, Case{1.0f, 257}, Case{0.5f, 0}})
  {
    SCOPED_TRACE(::testing::Message() << "t " << c.t << ", bins " << c.bins);
    Spectrum out;
    out.fill({9.0f, 9.0f});
    interpolateSpectralTables(a, b, out, c.t, c.bins);
    for (std::size_t k = 0; k < kSpectrumSize; ++k)
    {
      if (k < c.bins)
      {
        EXPECT_FLOAT_EQ(out[k].real(), (1.0f - c.t) * a[k].real() + c.t * b[k].real()) << k;
        EXPECT_FLOAT_EQ(out[k].imag(), (1.0f - c.t) * a[k].imag() + c.t * b[k].imag()) << k;
      }
      else
        EXPECT_EQ(out[k], std::complex<float>()) << k;
    }
  }
}

TEST(WavetableInterpolatedReader, FirstTableFadesInOverItsLengthExactly)
{
  WavetableInterpolatedReader reader;
  const auto table = rampTable(1.0f);
  reader.copySynthesizedTable(table.data(), 100);
  EXPECT_EQ(reader.mix(), 0.0f);
  EXPECT_EQ(reader.fadeLength(), 100u);
  for (std::size_t i = 0; i < kTableSize; ++i)
  {
    ASSERT_EQ(reader.tables()[2 * i + 1], table[i]) << "slot 1 holds the new table";
    ASSERT_EQ(reader.tables()[2 * i], 0.0f) << "slot 0 stays silent";
  }
  for (int n = 1; n <= 99; ++n)
  {
    reader.tick();
    ASSERT_NEAR(reader.mix(), static_cast<float>(n) / 99.0f, 1e-6f) << n;
  }
  EXPECT_EQ(reader.mix(), 1.0f);
  reader.tick();
  reader.tick();
  EXPECT_EQ(reader.mix(), 1.0f);
}

TEST(WavetableInterpolatedReader, NextTableGoesToTheQuieterSlot)
{
  WavetableInterpolatedReader reader;
  const auto first = rampTable(1.0f);
  const auto second = rampTable(1000.0f);
  reader.copySynthesizedTable(first.data(), 1);
  EXPECT_EQ(reader.mix(), 1.0f) << "a length of 1 switches at once";
  reader.copySynthesizedTable(second.data(), 0);
  EXPECT_EQ(reader.mix(), 0.0f) << "with the weight at 1, slot 0 takes the table and the weight falls to 0";
  EXPECT_EQ(reader.tables()[0], 1000.0f);
  EXPECT_EQ(reader.tables()[1], 1.0f);

  reader.copySynthesizedTable(first.data(), 5);
  reader.tick();
  reader.tick();
  EXPECT_NEAR(reader.mix(), 0.5f, 1e-6f);
  // Mid-fade the weight is exactly 0.5, so slot 0 is the quieter one: a new fade heads back down from 0.5.
  reader.copySynthesizedTable(second.data(), 3);
  reader.tick();
  EXPECT_NEAR(reader.mix(), 0.25f, 1e-6f);
  reader.tick();
  EXPECT_EQ(reader.mix(), 0.0f);
}

TEST(WavetableInterpolatedReader, LinearReadingWrapsFromTheLastSampleToTheFirst)
{
  WavetableInterpolatedReader reader;
  const auto slot1 = rampTable(1.0f);
  const auto slot0 = rampTable(-600.0f);
  reader.copySynthesizedTable(slot1.data(), 0);
  reader.copySynthesizedTable(slot0.data(), 0);
  const float* tables = reader.tables().data();

  const auto mid = WavetableInterpolatedReader::interpolateTableLinear(tables, 10, 0.25f);
  EXPECT_FLOAT_EQ(mid[0], -600.0f + 10.25f);
  EXPECT_FLOAT_EQ(mid[1], 1.0f + 10.25f);
  const auto wrapped = WavetableInterpolatedReader::interpolateTableLinear(tables, 511, 0.5f);
  EXPECT_FLOAT_EQ(wrapped[0], 0.5f * (-600.0f + 511.0f) + 0.5f * -600.0f);
  EXPECT_FLOAT_EQ(wrapped[1], 0.5f * 512.0f + 0.5f * 1.0f);
}

TEST(WavetableInterpolatedReader, CubicReadingIsExactOnQuadraticsAndWrapsAtBothEnds)
{
  // The four-point Hermite form reproduces quadratics exactly: one in slot 0, a constant in slot 1.
  InterleavedTables tables{};
  const auto f = [](double x) { return 0.001 * x * x - 0.3 * x + 2.0; };
  for (std::size_t i = 0; i < kTableSize; ++i)
  {
    tables[2 * i] = static_cast<float>(f(static_cast<double>(i)));
    tables[2 * i + 1] = 7.0f;
  }
  const auto inside = WavetableInterpolatedReader::interpolateTableCubic(tables.data(), 100, 0.3f);
  EXPECT_NEAR(inside[0], f(100.3), 1e-3);
  EXPECT_FLOAT_EQ(inside[1], 7.0f);

  // Index 0 takes index 511 as its left neighbour; index 510 takes index 0 as its i + 2.
  const float ym = tables[1022], y0 = tables[0], y1 = tables[2], y2 = tables[4];
  const float t = 0.5f;
  const float c1 = 0.5f * (y1 - ym);
  const float c3 = 1.5f * (y0 - y1) + 0.5f * (y2 - ym);
  const float c2 = (ym - y0) + c1 - c3;
  const auto atStart = WavetableInterpolatedReader::interpolateTableCubic(tables.data(), 0, t);
  EXPECT_FLOAT_EQ(atStart[0], ((c3 * t + c2) * t + c1) * t + y0);
  const auto nearEnd = WavetableInterpolatedReader::interpolateTableCubic(tables.data(), 510, 0.0f);
  EXPECT_FLOAT_EQ(nearEnd[0], tables[1020]);

  EXPECT_EQ(WavetableInterpolatedReader::wrapTableIndex(1024), 0u);
  EXPECT_EQ(WavetableInterpolatedReader::wrapTableIndex(1025 + 2048), 1u);
}

TEST(WavetableInterpolatedReader, ReadingAndFadingAllocateNothing)
{
  WavetableInterpolatedReader reader;
  const auto table = rampTable(0.0f);
  vantrel::testing::AllocationCounter counter;
  reader.copySynthesizedTable(table.data(), 64);
  float sum = 0.0f;
  for (std::size_t i = 0; i < 512; ++i)
  {
    reader.tick();
    const auto pair = WavetableInterpolatedReader::interpolateTableCubic(reader.tables().data(), i, 0.5f);
    sum += pair[0] * (1.0f - reader.mix()) + pair[1] * reader.mix();
  }
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_GT(sum, 0.0f);
}
