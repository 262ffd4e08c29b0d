#include "vantrel/time/Groove.h"

#include "vantrel/debugging/Assert.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#define KRV_IMPLIES(a, b) (!(a) || (b))

namespace vantrel::time
{

using namespace literals;

namespace
{
container::Array<Beats> toArray(std::initializer_list<Beats> times)
{
  container::Array<Beats> array(times.size());
  array.assign(times.begin(), times.end());
  return array;
}

// a + u × (b − a), as a − u × a + u × b with fused multiply-adds.
double lerp(double a, double b, double u)
{
  return std::fma(u, b, std::fma(-u, a, a));
}
} // namespace

Groove::Groove(Beats baseDuration, container::Array<Beats> times) : mBaseDuration(baseDuration)
{
  const auto n = static_cast<long long>(times.size());

  // Cap the amount below the one at which some grooved interval would collapse.
  double maximum = kMaxGrooveAmount;
  for (long long i = 0; i < n; ++i)
  {
    const GroovePoint point0{straight(i), quantize(grooved(i, times))};
    const GroovePoint point1{straight(i + 1), quantize(grooved(i + 1, times))};
    VANTREL_ASSERT(point0.x < point1.x && point0.y <= point1.y);
    const double dx = (point1.x - point0.x).value();
    const double dy = (point1.y - point0.y).value();
    if (dy - dx != 0.0)
    {
      const double z = dx / (dx - dy);
      if (z >= 1.0 && z <= double(kMaxGrooveAmount))
        maximum = std::min(maximum, 0.99 * z);
    }
  }
  mEffectiveMaxGrooveAmount = maximum;

  mTimes = std::move(times);
  checkTimes(mTimes);
}

void Groove::checkTimes(const container::Array<Beats>& times) const
{
  const Beats baseDuration = mBaseDuration;
  VANTREL_ASSERT(baseDuration > 0.0_beats);
  VANTREL_ASSERT(isQuantized(baseDuration));
  const auto n = static_cast<long long>(times.size());
  for (long long gridTick = 0; gridTick < n; ++gridTick)
  {
    const Beats time = times[std::size_t(gridTick)];
    VANTREL_ASSERT(isQuantized(time));
    // Within three quarters of a grid step of its grid tick.
    const Beats s = straight(gridTick);
    const Beats lowerBound = quantize(s - 0.75 * baseDuration);
    const Beats upperBound = quantize(s + 0.75 * baseDuration);
    VANTREL_ASSERT(time >= lowerBound && time <= upperBound);
    VANTREL_ASSERT(KRV_IMPLIES(gridTick > 0, times[size_t(gridTick) - 1] <= time));
  }
  if (n > 0)
  {
    const Beats loopDuration = baseDuration * double(n);
    VANTREL_ASSERT(times.back() <= quantize(times.front() + loopDuration));
  }
}

Groove::Groove(Beats baseDuration, std::initializer_list<Beats> times) : Groove(baseDuration, toArray(times)) {}

Beats Groove::straight(long long gridTick) const
{
  return quantize(mBaseDuration * double(gridTick));
}

Beats Groove::grooved(long long gridTick, const container::Array<Beats>& times) const
{
  const auto n = static_cast<long long>(times.size());
  long long j = gridTick % n;
  if (j < 0)
    j += n;
  return times[std::size_t(j)] + mBaseDuration * double(gridTick - j);
}

GroovePoint Groove::groovePoint(long long gridTick, float amount) const
{
  const double a = std::min(mEffectiveMaxGrooveAmount, double(amount));
  const Beats x = straight(gridTick);
  if (mTimes.empty())
    return {x, x};
  const double target = quantize(grooved(gridTick, mTimes)).value();
  // (1 − a) × x + a × target
  return {x, Beats(std::fma(a, target, std::fma(-a, x.value(), x.value())))};
}

Beats Groove::straightToGrooveTime(Beats time, float amount) const
{
  const float grooveAmount = amount;
  VANTREL_ASSERT(grooveAmount >= 0.0f && grooveAmount <= kMaxGrooveAmount);
  if (grooveAmount == 0.0f)
    return time;
  auto gridTick = static_cast<long long>(std::floor(time / mBaseDuration));
  GroovePoint point0 = groovePoint(gridTick, amount);
  GroovePoint point1 = groovePoint(gridTick + 1, amount);
  // For a time within rounding of a grid tick, the quotient can fall on the wrong
  // side of it; take the interval that really holds the time.
  if (time < point0.x)
  {
    point1 = point0;
    point0 = groovePoint(--gridTick, amount);
  }
  else if (time > point1.x)
  {
    point0 = point1;
    point1 = groovePoint(++gridTick + 1, amount);
  }
  const Beats x = time;
  VANTREL_ASSERT(x >= point0.x && x <= point1.x);
  const double u = (x - point0.x) / (point1.x - point0.x);
  return quantize(Beats(lerp(point0.y.value(), point1.y.value(), u)));
}

Beats Groove::grooveToStraightTime(Beats time, float amount) const
{
  const float grooveAmount = amount;
  VANTREL_ASSERT(grooveAmount >= 0.0f && grooveAmount <= kMaxGrooveAmount);
  if (grooveAmount == 0.0f)
    return time;
  const double f = time / mBaseDuration;
  const auto first = static_cast<long long>(std::floor(f)) - 1;
  const auto last = static_cast<long long>(std::ceil(f));
  const Beats y = time;
  GroovePoint point0;
  GroovePoint point1;
  for (long long gridTick = first;; ++gridTick)
  {
    if (gridTick > last)
      VANTREL_ASSERT_FALSE();
    point0 = groovePoint(gridTick, amount);
    point1 = groovePoint(gridTick + 1, amount);
    if (point0.y <= y && y < point1.y)
      break;
  }
  VANTREL_ASSERT(y >= point0.y && y <= point1.y);
  const double u = (y - point0.y) / (point1.y - point0.y);
  return quantize(Beats(lerp(point0.x.value(), point1.x.value(), u)));
}

std::ostream& operator<<(std::ostream& os, const Groove& groove)
{
  os << "Groove{\n"
     << "  baseDuration: " << groove.mBaseDuration << "\n"
     << "  effectiveMaxGrooveAmount: " << groove.mEffectiveMaxGrooveAmount << "\n"
     << "  times: [";
  for (std::size_t i = 0; i < groove.mTimes.size(); ++i)
    os << (i == 0 ? "" : ",") << groove.mTimes[i];
  return os << "]\n}";
}

} // namespace vantrel::time
