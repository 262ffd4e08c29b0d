#include "vantrel/dsp/FilterDesign.h"

#include <cmath>
#include <numbers>

namespace vantrel::dsp
{
namespace
{
double attenuationDb(double ripple)
{
  return -20.0 * std::log10(ripple);
}
} // namespace

double kaiserLength(double transitionWidth, double ripple)
{
  const double n = (attenuationDb(ripple) - 7.95) / (14.36 * transitionWidth / (2.0 * std::numbers::pi));
  return n < 0.0 ? 1.0 : n + 1.0;
}

double kaiserBeta(double ripple)
{
  const double a = attenuationDb(ripple);
  if (a > 50.0)
    return 0.1102 * (a - 8.7);
  if (a > 21.0)
    return 0.5842 * std::pow(a - 21.0, 0.4) + 0.07886 * (a - 21.0);
  return 0.0;
}

FirOversamplingFilterParameters FirOversamplingFilterParameters::designWithPassbandEdge(double passbandEdge,
                                                                                        double ripple)
{
  const double length = kaiserLength(std::numbers::pi - passbandEdge, ripple);
  return {static_cast<std::uint64_t>(std::ceil((length - 1.0) * 0.5)), kaiserBeta(ripple)};
}

FirOversamplingFilterParameters FirOversamplingFilterParameters::designWithDelay(std::uint64_t delay, double ripple)
{
  return {delay, kaiserBeta(ripple)};
}

std::ostream& operator<<(std::ostream& os, const FirOversamplingFilterParameters& parameters)
{
  return os << "FirOversamplingFilterParameters{delay: " << parameters.delay << ", beta: " << parameters.beta << "}";
}

double ParallelAllpassStructureCoefficients::phaseShift(double omega) const
{
  double sum = 0.0;
  for (const double a : coefficients)
    sum += -2.0 * std::atan(((1.0 - a) / (1.0 + a)) * std::tan((omega + omega) * 0.5));
  return (sum - omega) / 2.0;
}

double ParallelAllpassStructureCoefficients::delay(double omega) const
{
  const double omega1 = 0.8 * omega;
  const double omega2 = 1.25 * omega;
  return (phaseShift(omega1) - phaseShift(omega2)) / (2.0 * (omega2 - omega1));
}

std::ostream& operator<<(std::ostream& os, const ParallelAllpassStructureCoefficients& structure)
{
  os << "ParallelAllpassStructureCoefficients{coefficients: [";
  for (std::size_t i = 0; i < structure.coefficients.size(); ++i)
    os << (i == 0 ? "" : ", ") << structure.coefficients[i];
  return os << "]}";
}

} // namespace vantrel::dsp
