#pragma once

// A groove moves times from a straight grid to grooved positions, the way a swing
// feel delays every second eighth note. It holds the grid step (base duration) and,
// for each grid tick of one loop, the tick's grooved position from the loop's
// start; the loop is as many grid steps long as there are times and repeats in
// both directions.
//
// The amount blends from straight (0) to the full groove (1) and exaggerates it
// up to kMaxGrooveAmount; each groove caps it at its own effective maximum so that
// grooved grid ticks never change order. Immutable after construction; the
// conversions allocate nothing and run on the audio thread.

#include "vantrel/container/Array.h"
#include "vantrel/time/GrooveAmount.h"
#include "vantrel/time/TimeUnits.h"

#include <initializer_list>
#include <ostream>

namespace vantrel::time
{

// A grid tick's straight position x and its grooved position y.
struct GroovePoint
{
  Beats x;
  Beats y;

  friend bool operator==(const GroovePoint&, const GroovePoint&) = default;
  friend std::ostream& operator<<(std::ostream& os, const GroovePoint& p)
  {
    return os << "GroovePoint{x: " << p.x << ", y: " << p.y << "}";
  }
};

class Groove
{
public:
  // Takes `times` over. The base duration must be positive and on the tick grid;
  // each time on the tick grid, in order, within three quarters of a grid step of
  // its grid tick, and the last no later than the first plus the loop length.
  Groove(Beats baseDuration, container::Array<Beats> times);
  Groove(Beats baseDuration, std::initializer_list<Beats> times);

  Beats baseDuration() const { return mBaseDuration; }
  double effectiveMaxGrooveAmount() const { return mEffectiveMaxGrooveAmount; }
  const container::Array<Beats>& times() const { return mTimes; }

  // The straight and grooved positions of a grid tick; the amount is only capped
  // at the effective maximum.
  GroovePoint groovePoint(long long gridTick, float amount) const;

  // Both take an amount from 0 to kMaxGrooveAmount; amount 0 returns the time unchanged.
  Beats straightToGrooveTime(Beats time, float amount) const;
  Beats grooveToStraightTime(Beats time, float amount) const;

  friend std::ostream& operator<<(std::ostream& os, const Groove& groove);

private:
  void checkTimes(const container::Array<Beats>& times) const;
  Beats straight(long long gridTick) const;
  Beats grooved(long long gridTick, const container::Array<Beats>& times) const;

  Beats mBaseDuration;
  double mEffectiveMaxGrooveAmount;
  container::Array<Beats> mTimes;
};

} // namespace vantrel::time
