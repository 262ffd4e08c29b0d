#pragma once

// Design formulas shared by the oversamplers of the effects: Kaiser's
// estimates of FIR length and window shape, the FIR oversampling filter
// record, and the phase and group delay of a parallel-allpass half-band
// structure. All pure functions in double precision.

#include <cstdint>
#include <ostream>
#include <vector>

namespace vantrel::dsp
{

// Length of a Kaiser-windowed FIR for a transition width (radians per sample)
// and a linear ripple (0.001 is 60 dB); not rounded.
double kaiserLength(double transitionWidth, double ripple);

// Kaiser window parameter beta for a linear ripple.
double kaiserBeta(double ripple);

struct FirOversamplingFilterParameters
{
  std::uint64_t delay = 0; // samples, half the filter length
  double beta = 0.0;       // Kaiser window parameter of the taps

  static FirOversamplingFilterParameters designWithPassbandEdge(double passbandEdge, double ripple);
  static FirOversamplingFilterParameters designWithDelay(std::uint64_t delay, double ripple);

  friend bool operator==(const FirOversamplingFilterParameters&, const FirOversamplingFilterParameters&) = default;
};

std::ostream& operator<<(std::ostream& os, const FirOversamplingFilterParameters& parameters);

struct ParallelAllpassStructureCoefficients
{
  std::vector<double> coefficients; // one per first-order allpass section

  // Phase of the structure at angular frequency omega (radians).
  double phaseShift(double omega) const;
  // Group delay near omega: half the slope of the phase between 0.8 omega and 1.25 omega.
  double delay(double omega) const;

  friend bool operator==(const ParallelAllpassStructureCoefficients&,
                         const ParallelAllpassStructureCoefficients&) = default;
};

std::ostream& operator<<(std::ostream& os, const ParallelAllpassStructureCoefficients& structure);

} // namespace vantrel::dsp
