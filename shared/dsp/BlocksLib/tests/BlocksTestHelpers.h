#pragma once

// Helpers of the effect-block tests: the scipy reference responses, measured
// responses of a block's output, and random parameter schedules.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace vantrel::blocks::testing
{

// The response of a cascade of analog prototypes under the prewarped bilinear
// transform at each frequency, from scipy (see analog_reference.py for SECTIONS).
inline std::vector<std::complex<double>> analogReference(double sampleRate, const std::string& sections,
                                                         const std::vector<double>& frequencies)
{
  std::ostringstream command;
  command << VANTREL_BLOCKS_PYTHON << " " << VANTREL_BLOCKS_TESTS_DIR << "/analog_reference.py " << sampleRate << " "
          << sections << " ";
  for (std::size_t i = 0; i < frequencies.size(); ++i)
    command << (i ? "," : "") << frequencies[i];
  std::vector<std::complex<double>> response;
  FILE* pipe = ::popen(command.str().c_str(), "r");
  if (pipe == nullptr)
  {
    ADD_FAILURE() << "cannot run " << command.str();
    return response;
  }
  double re = 0.0;
  double im = 0.0;
  while (std::fscanf(pipe, "%lf %lf", &re, &im) == 2)
    response.emplace_back(re, im);
  const int status = ::pclose(pipe);
  EXPECT_EQ(status, 0) << command.str();
  EXPECT_EQ(response.size(), frequencies.size()) << command.str();
  return response;
}

// The discrete-time Fourier transform of a finite response at one frequency.
inline std::complex<double> dtft(const std::vector<double>& response, double frequency, double sampleRate)
{
  std::complex<double> sum = 0.0;
  const double w = 2.0 * std::numbers::pi * frequency / sampleRate;
  for (std::size_t n = 0; n < response.size(); ++n)
    sum += response[n] * std::polar(1.0, -w * static_cast<double>(n));
  return sum;
}

} // namespace vantrel::blocks::testing
