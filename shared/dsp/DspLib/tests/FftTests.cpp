#include "vantrel/dsp/transform/Fft.h"
#include "vantrel/testing/AllocationCounter.h"
#include "vantrel/testing/DeathTest.h"

#include <cmath>
#include <complex>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

using namespace vantrel::dsp;

namespace
{
// The plain DFT in double precision, bins 0 to N/2.
std::vector<std::complex<double>> referenceDft(const std::vector<double>& x)
{
  const std::size_t n = x.size();
  std::vector<std::complex<double>> bins(n / 2 + 1);
  for (std::size_t k = 0; k <= n / 2; ++k)
  {
    std::complex<double> sum;
    for (std::size_t i = 0; i < n; ++i)
    {
      // Reducing k * i modulo N keeps the angle exact for large sizes.
      const double angle = -2.0 * std::numbers::pi * static_cast<double>((k * i) % n) / static_cast<double>(n);
      sum += x[i] * std::polar(1.0, angle);
    }
    bins[k] = sum;
  }
  return bins;
}

// x[n] = (1/N) sum over the full conjugate-symmetric spectrum built from bins 0 to N/2.
std::vector<double> referenceInverseDft(const std::vector<std::complex<double>>& bins, std::size_t n)
{
  std::vector<double> x(n);
  for (std::size_t i = 0; i < n; ++i)
  {
    double sum = 0.0;
    for (std::size_t k = 0; k < n; ++k)
    {
      const std::complex<double> bin = k <= n / 2 ? bins[k] : std::conj(bins[n - k]);
      const double angle = 2.0 * std::numbers::pi * static_cast<double>((k * i) % n) / static_cast<double>(n);
      sum += (bin * std::polar(1.0, angle)).real();
    }
    x[i] = sum / static_cast<double>(n);
  }
  return x;
}

std::vector<double> randomSignal(std::size_t n, std::uint32_t seed)
{
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  std::vector<double> x(n);
  for (auto& v : x)
    v = dist(rng);
  return x;
}

template <typename T>
double tolerance(std::size_t n)
{
  return 16.0 * std::numeric_limits<T>::epsilon() * std::log2(static_cast<double>(n))
         * std::sqrt(static_cast<double>(n));
}

// Storage whose data() starts `offset` elements past an allocation, to reach the copying path of misaligned arrays.
template <typename V>
struct OffsetBuffer
{
  OffsetBuffer(std::size_t size, std::size_t offset) : storage(size + offset), offset(offset) {}
  V* data() { return storage.data() + offset; }
  V& operator[](std::size_t i) { return storage[offset + i]; }
  std::vector<V> storage;
  std::size_t offset;
};

template <typename T>
class FftAgainstPlainDft : public ::testing::Test
{
};

using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(FftAgainstPlainDft, Precisions);
} // namespace

TYPED_TEST(FftAgainstPlainDft, ForwardGivesTheUnnormalisedDftWithRealDcAndNyquistBins)
{
  using T = TypeParam;
  for (const std::size_t n : {2u, 6u, 32u, 512u, 1000u, 1024u, 4096u})
  {
    for (const std::size_t offset : {0u, 1u})
    {
      SCOPED_TRACE(::testing::Message() << "size " << n << ", array offset " << offset);
      const auto x = randomSignal(n, static_cast<std::uint32_t>(n));
      const auto expected = referenceDft(x);
      OffsetBuffer<T> input(n, offset);
      for (std::size_t i = 0; i < n; ++i)
        input[i] = static_cast<T>(x[i]);
      OffsetBuffer<std::complex<T>> output(n / 2 + 1, offset);
      Fft<T> fft(n);
      fft.forward(input.data(), output.data());

      const double tol = tolerance<T>(n);
      for (std::size_t k = 0; k <= n / 2; ++k)
      {
        ASSERT_NEAR(output[k].real(), expected[k].real(), tol) << "bin " << k;
        ASSERT_NEAR(output[k].imag(), expected[k].imag(), tol) << "bin " << k;
      }
      EXPECT_EQ(output[0].imag(), T(0));
      EXPECT_EQ(output[n / 2].imag(), T(0));
      for (std::size_t i = 0; i < n; ++i)
        ASSERT_EQ(input[i], static_cast<T>(x[i])) << "the forward transform must leave its input alone";
    }
  }
}

TYPED_TEST(FftAgainstPlainDft, InverseScalesByOneOverSizeAndIgnoresImaginaryDcAndNyquistParts)
{
  using T = TypeParam;
  for (const std::size_t n : {2u, 6u, 32u, 512u, 1000u, 1024u, 4096u})
  {
    for (const std::size_t offset : {0u, 1u})
    {
      SCOPED_TRACE(::testing::Message() << "size " << n << ", array offset " << offset);
      const auto re = randomSignal(n / 2 + 1, 7 * static_cast<std::uint32_t>(n));
      const auto im = randomSignal(n / 2 + 1, 11 * static_cast<std::uint32_t>(n));
      std::vector<std::complex<double>> bins(n / 2 + 1);
      for (std::size_t k = 0; k <= n / 2; ++k)
        bins[k] = {re[k], im[k]};
      OffsetBuffer<std::complex<T>> input(n / 2 + 1, offset);
      for (std::size_t k = 0; k <= n / 2; ++k)
        input[k] = {static_cast<T>(re[k]), static_cast<T>(im[k])};
      bins[0].imag(0.0);
      bins[n / 2].imag(0.0);
      const auto expected = referenceInverseDft(bins, n);

      OffsetBuffer<T> output(n, offset);
      Fft<T> fft(n);
      fft.inverse(input.data(), output.data());
      for (std::size_t i = 0; i < n; ++i)
        ASSERT_NEAR(output[i], expected[i], tolerance<T>(n)) << "sample " << i;
      EXPECT_EQ(input[0].imag(), static_cast<T>(im[0])) << "the inverse transform must leave its input alone";
    }
  }
}

TYPED_TEST(FftAgainstPlainDft, InverseOfForwardGivesTheSignalBack)
{
  using T = TypeParam;
  for (const std::size_t n : {32u, 512u, 8192u})
  {
    SCOPED_TRACE(::testing::Message() << "size " << n);
    const auto x = randomSignal(n, 3);
    std::vector<T> signal(x.begin(), x.end());
    std::vector<std::complex<T>> spectrum(n / 2 + 1);
    std::vector<T> back(n);
    Fft<T> fft(n);
    fft.forward(signal.data(), spectrum.data());
    fft.inverse(spectrum.data(), back.data());
    for (std::size_t i = 0; i < n; ++i)
      ASSERT_NEAR(back[i], signal[i], tolerance<T>(n)) << "sample " << i;
  }
}

TEST(Fft, ConstantAndAlternatingSignalsLandInDcAndNyquistBins)
{
  Fft<float> fft(32);
  std::vector<float> ones(32, 1.0f);
  std::vector<float> alternating(32);
  for (std::size_t i = 0; i < 32; ++i)
    alternating[i] = i % 2 == 0 ? 1.0f : -1.0f;
  std::vector<std::complex<float>> spectrum(17);

  fft.forward(ones.data(), spectrum.data());
  EXPECT_NEAR(spectrum[0].real(), 32.0f, 1e-5f);
  for (std::size_t k = 1; k <= 16; ++k)
    EXPECT_NEAR(std::abs(spectrum[k]), 0.0f, 1e-5f) << "bin " << k;

  fft.forward(alternating.data(), spectrum.data());
  EXPECT_NEAR(spectrum[16].real(), 32.0f, 1e-5f);
  EXPECT_EQ(spectrum[16].imag(), 0.0f);
  EXPECT_NEAR(std::abs(spectrum[0]), 0.0f, 1e-5f);
}

TEST(Fft, HandlesOfOneSizeAreIndependent)
{
  Fft<double> a(64);
  Fft<double> b(64);
  std::vector<double> impulse(64, 0.0);
  impulse[1] = 1.0;
  std::vector<double> ones(64, 1.0);
  std::vector<std::complex<double>> sa(33), sb(33);
  a.forward(impulse.data(), sa.data());
  b.forward(ones.data(), sb.data());
  a.forward(impulse.data(), sa.data());
  EXPECT_NEAR(sa[16].real(), 0.0, 1e-12);
  EXPECT_NEAR(sa[16].imag(), -1.0, 1e-12);
  EXPECT_NEAR(sb[0].real(), 64.0, 1e-12);
}

TEST(Fft, TransformsAllocateNothing)
{
  Fft<float> fft(1024);
  // One element more, so the transforms also run on arrays shifted off the plans' alignment.
  std::vector<float> signal(1025, 0.5f);
  std::vector<std::complex<float>> spectrum(514);
  vantrel::testing::AllocationCounter counter;
  fft.forward(signal.data(), spectrum.data());
  fft.inverse(spectrum.data(), signal.data());
  fft.forward(signal.data() + 1, spectrum.data() + 1);
  fft.inverse(spectrum.data(), signal.data() + 1);
  EXPECT_EQ(counter.count(), 0u);
}

TEST(FftDeathTest, OddSizeIsAFailedAssertion)
{
  VANTREL_EXPECT_ASSERTION_DEATH(Fft<float>(7), "ASSERT 'size % 2 == 0'");
  VANTREL_EXPECT_ASSERTION_DEATH(detail::fftCreate<double>(7), "ASSERT 'size % 2 == 0'");
}

TEST(FftDeathTest, SizeZeroHasNoPlan)
{
  VANTREL_EXPECT_ASSERTION_DEATH(Fft<float>(0), "ASSERT 'mpSetupForwardReal && mpSetupInverseReal'");
}

TEST(Fft, HandlesAreMadeSafelyOnManyThreadsAtOnce)
{
  // Fresh sizes, so the threads race to plan them.
  std::vector<std::thread> threads;
  std::vector<double> dc(8, 0.0);
  for (std::size_t t = 0; t < 8; ++t)
  {
    threads.emplace_back(
        [t, &dc]
        {
          const std::size_t n = 2 * (37 + t % 4);
          Fft<float> single(n);
          Fft<double> twice(n);
          std::vector<double> ones(n, 1.0);
          std::vector<std::complex<double>> spectrum(n / 2 + 1);
          twice.forward(ones.data(), spectrum.data());
          dc[t] = spectrum[0].real() / static_cast<double>(n);
        });
  }
  for (auto& thread : threads)
    thread.join();
  for (const double v : dc)
    EXPECT_NEAR(v, 1.0, 1e-12);
}
