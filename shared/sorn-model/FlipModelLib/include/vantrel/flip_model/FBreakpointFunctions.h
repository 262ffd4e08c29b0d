#pragma once

// Editing of breakpoint curves, written once for every kind of curve. A curve
// is a vector of breakpoints in non-decreasing time order; several at one
// time make a jump (the first is the value reached from the left, the last the
// value left with to the right). An automation info tells a curve's rules:
//
//   double fallbackValue() const;          // the value of an empty curve
//   bool areSegmentsInterpolated() const;  // ramps between breakpoints, or steps
//   double userToLinear(double) const;     // ramps are linear in this domain
//   double linearToUser(double) const;
//
// Every function is a pure computation on the caller's thread; comparisons are
// exact, with no tolerance.

#include "vantrel/flip_model/FBreakpoint.h"
#include "vantrel/flip_model/Segments.h"
#include "vantrel/time/TimeUnits.h"

#include <algorithm>
#include <boost/container/static_vector.hpp>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace vantrel::flip_model
{

using Breakpoints = std::vector<FBreakpoint>;

// Which side of a time a value is read from.
enum class Direction : std::uint8_t
{
  kLeft = 0,  // just before the time (at a jump: the first breakpoint there)
  kRight = 1, // from the time on (at a jump: the last breakpoint there)
};

// The info of a note's per-note curves: empty curves read 0, ramps are interpolated.
struct PerNoteAutomationInfo
{
  double fallbackValue() const { return 0.0; }
  bool areSegmentsInterpolated() const { return true; }
  bool shouldDrawingAndRecordingInsertRamps() const { return true; }
  double userToLinear(double value) const { return value; }
  double linearToUser(double value) const { return value; }
};

namespace detail
{

// A computed time moved to the nearest beat tick, halves away from zero.
inline time::Beats roundToBeatTick(time::Beats beats)
{
  constexpr double kTicksPerBeat = 3843840.0;
  constexpr double kTick = 2.6015651015651016e-07;
  const double x = beats.value();
  const double sign = x >= 0.0 ? 1.0 : -1.0;
  const double y = std::fma(sign * kTick, 0.5, x);
  return time::Beats(sign * std::floor(std::fabs(y) * kTicksPerBeat) / kTicksPerBeat);
}

// First breakpoint not before `t` / first breakpoint after `t`.
template <class It>
It lowerBound(It first, It last, time::Beats t)
{
  return std::lower_bound(first, last, t, [](const FBreakpoint& b, time::Beats x) { return b.beatTime() < x; });
}
template <class It>
It upperBound(It first, It last, time::Beats t)
{
  return std::upper_bound(first, last, t, [](time::Beats x, const FBreakpoint& b) { return x < b.beatTime(); });
}
// The bound a direction reads at: lower for kLeft, upper for kRight.
template <class It>
It boundFor(It first, It last, time::Beats t, Direction direction)
{
  return direction == Direction::kLeft ? lowerBound(first, last, t) : upperBound(first, last, t);
}

// The value at `t` read from `direction`, with `position` the bound for that
// direction (lower for kLeft, upper for kRight).
template <class Info>
double getValueAt(const Info& info, const Breakpoints& curve, Breakpoints::const_iterator position, time::Beats t,
                  Direction direction)
{
  if (curve.empty())
    return info.fallbackValue();
  if (position == curve.end())
    return curve.back().value();
  if (position == curve.begin() || position->beatTime() == t)
    return position->value();
  const FBreakpoint& before = *std::prev(position);
  if (direction == Direction::kRight && before.beatTime() == t)
    return before.value();
  if (!info.areSegmentsInterpolated())
    return before.value();
  const double a = info.userToLinear(before.value());
  const double b = info.userToLinear(position->value());
  const double f = (t - before.beatTime()) / (position->beatTime() - before.beatTime());
  const double x = std::clamp(std::fma(f, b, std::fma(-f, a, a)), std::min(a, b), std::max(a, b));
  const double u = info.linearToUser(x);
  return std::clamp(u, std::min(before.value(), position->value()), std::max(before.value(), position->value()));
}

// The same, searching the bound itself.
template <class Info>
double getValueAt(const Info& info, const Breakpoints& curve, time::Beats t, Direction direction)
{
  return getValueAt(info, curve, boundFor(curve.begin(), curve.end(), t, direction), t, direction);
}

// The breakpoints around one time: the one before, those at the time, the one after.
using Neighbourhood = boost::container::static_vector<FBreakpoint, 4>;

// The value of a flat stretch at `t`: none for no breakpoints or where an
// interpolated curve slopes.
template <class Container>
std::optional<double> getFlatlineValueAt(bool interpolated, const Container& breakpoints, time::Beats t,
                                         Direction direction)
{
  if (breakpoints.empty())
    return std::nullopt;
  const auto position = boundFor(breakpoints.begin(), breakpoints.end(), t, direction);
  if (position == breakpoints.begin())
    return position->value();
  if (position == breakpoints.end())
    return breakpoints.back().value();
  const FBreakpoint& before = *std::prev(position);
  if (!interpolated)
    return before.value();
  if (position->value() == before.value())
    return position->value();
  return std::nullopt;
}

// False only when the curve reads the same flat value just before `t`, from
// `t` on, and at `t` once its breakpoints at `t` are taken away.
bool areBreakpointsAtTimeNecessary(bool interpolated, const Neighbourhood& neighbourhood, time::Beats t);

// The breakpoints of [iBegin, iEnd) that still shape the curve, in order; the
// breakpoints outside the range are the context. Neither end may split a run
// of equal times (failed assertion).
Breakpoints simplifiedBreakpoints(bool interpolated, const Breakpoints& breakpoints, Breakpoints::const_iterator iBegin,
                                  Breakpoints::const_iterator iEnd);

// The same for a new run between two optional context breakpoints, which
// must lie strictly before and after it.
Breakpoints simplifiedBreakpoints(bool interpolated, const std::optional<FBreakpoint>& before, Breakpoints run,
                                  const std::optional<FBreakpoint>& after);

// Replaces [first, last) of `curve` by `replacement`, moving the tail at most once.
void replaceRange(Breakpoints& curve, Breakpoints::iterator first, Breakpoints::iterator last,
                  const Breakpoints& replacement);

// Writes a ramp (a step at the start value when not interpolated) over
// [start, end]; the curve outside keeps its values. Callers keep start <= end.
template <class Info>
void insertSegment(const Info& info, Breakpoints& curve, const BoundedSegment& segment)
{
  const bool interpolated = info.areSegmentsInterpolated();
  const auto lo = lowerBound(curve.begin(), curve.end(), segment.start);
  const auto hi = upperBound(curve.begin(), curve.end(), segment.end);
  const double before = getValueAt(info, curve, lo, segment.start, Direction::kLeft);
  const double after = getValueAt(info, curve, hi, segment.end, Direction::kRight);
  std::optional<FBreakpoint> contextBefore;
  if (lo != curve.begin())
    contextBefore = *std::prev(lo);
  std::optional<FBreakpoint> contextAfter;
  if (hi != curve.end())
    contextAfter = *hi;
  Breakpoints run{{segment.start, before},
                  {segment.start, segment.startValue},
                  {segment.end, interpolated ? segment.endValue : segment.startValue},
                  {segment.end, after}};
  replaceRange(curve, lo, hi, simplifiedBreakpoints(interpolated, contextBefore, std::move(run), contextAfter));
}

// `value` from `start` to the end of the curve.
template <class Info>
void insertSegment(const Info& info, Breakpoints& curve, const LeftBoundedSegment& segment)
{
  const auto lo = lowerBound(curve.begin(), curve.end(), segment.start);
  const double before = getValueAt(info, curve, lo, segment.start, Direction::kLeft);
  std::optional<FBreakpoint> contextBefore;
  if (lo != curve.begin())
    contextBefore = *std::prev(lo);
  Breakpoints run{{segment.start, before}, {segment.start, segment.value}};
  replaceRange(curve, lo, curve.end(),
               simplifiedBreakpoints(info.areSegmentsInterpolated(), contextBefore, std::move(run), std::nullopt));
}

// `value` from the beginning of the curve up to `end`.
template <class Info>
void insertSegment(const Info& info, Breakpoints& curve, const RightBoundedSegment& segment)
{
  const auto hi = upperBound(curve.begin(), curve.end(), segment.end);
  const double after = getValueAt(info, curve, hi, segment.end, Direction::kRight);
  std::optional<FBreakpoint> contextAfter;
  if (hi != curve.end())
    contextAfter = *hi;
  Breakpoints run{{segment.end, segment.value}, {segment.end, after}};
  replaceRange(curve, curve.begin(), hi,
               simplifiedBreakpoints(info.areSegmentsInterpolated(), std::nullopt, std::move(run), contextAfter));
}

template <class Info>
void insertSegment(const Info& info, Breakpoints& curve, const Segment& segment)
{
  std::visit([&](const auto& s) { insertSegment(info, curve, s); }, segment);
}

} // namespace detail

// The stretch [sourceStart, sourceEnd] of `source` pasted into `destination`
// at `destinationStart`; both edges keep their values. The values outside the
// pasted stretch come from the destination when its flag is set or the
// destination reaches that edge, else from the source. Breakpoints exactly at
// the source's ends are not copied; an otherwise empty result keeps one
// breakpoint of the source's edge so that a copy is never empty when the
// source has a breakpoint there.
template <class Info>
Breakpoints copyRange(const Info& info, const Breakpoints& source, const Breakpoints& destination,
                      time::Beats sourceStart, time::Beats sourceEnd, time::Beats destinationStart,
                      bool useDestinationBefore, bool useDestinationAfter)
{
  using detail::getValueAt;
  const time::Beats destinationEnd = detail::roundToBeatTick(destinationStart + (sourceEnd - sourceStart));
  const double sourceStartRight = getValueAt(info, source, sourceStart, Direction::kRight);
  const double sourceEndLeft = getValueAt(info, source, sourceEnd, Direction::kLeft);
  const double destinationBefore =
      useDestinationBefore || (!destination.empty() && destination.front().beatTime() <= destinationStart)
          ? getValueAt(info, destination, destinationStart, Direction::kLeft)
          : getValueAt(info, source, sourceStart, Direction::kLeft);
  const double destinationAfter =
      useDestinationAfter || (!destination.empty() && destination.back().beatTime() >= destinationEnd)
          ? getValueAt(info, destination, destinationEnd, Direction::kRight)
          : getValueAt(info, source, sourceEnd, Direction::kRight);

  Breakpoints result;
  std::copy_if(destination.begin(), destination.end(), std::back_inserter(result),
               [&](const FBreakpoint& b) { return b.beatTime() < destinationStart || b.beatTime() > destinationEnd; });
  auto insertAt = detail::lowerBound(result.begin(), result.end(), destinationStart);
  for (const FBreakpoint& b : source)
  {
    if (b.beatTime() <= sourceStart || b.beatTime() >= sourceEnd)
      continue;
    const time::Beats shifted = detail::roundToBeatTick((destinationStart - sourceStart) + b.beatTime());
    insertAt = std::next(result.insert(insertAt, FBreakpoint(shifted, b.value())));
  }

  const bool interpolated = info.areSegmentsInterpolated();
  const auto repair = [&](time::Beats t, Direction direction, double wanted)
  {
    const auto position = detail::boundFor(result.begin(), result.end(), t, direction);
    if (getValueAt(info, result, position, t, direction) != wanted)
      result.insert(position, FBreakpoint(t, wanted));
  };
  const auto repairStart = [&]
  {
    repair(destinationStart, Direction::kLeft, destinationBefore);
    repair(destinationStart, Direction::kRight, sourceStartRight);
    if (interpolated || detail::lowerBound(result.begin(), result.end(), destinationStart) == result.begin())
      repair(destinationStart, Direction::kLeft, destinationBefore);
  };
  repairStart();
  const auto readStart = [&]
  {
    return std::pair(getValueAt(info, result, destinationStart, Direction::kLeft),
                     getValueAt(info, result, destinationStart, Direction::kRight));
  };
  const auto startAsRepaired = readStart();
  if (interpolated)
  {
    repair(destinationEnd, Direction::kRight, destinationAfter);
    repair(destinationEnd, Direction::kLeft, sourceEndLeft);
    repair(destinationEnd, Direction::kRight, destinationAfter);
  }
  else
  {
    repair(destinationEnd, Direction::kLeft, sourceEndLeft);
    repair(destinationEnd, Direction::kRight, destinationAfter);
  }
  // Where nothing pinned the start (an empty result reads the fallback), the
  // breakpoints added at the end change what it reads: repair it once more.
  // Breakpoints added at the start then leave the end as it is.
  if (destinationStart < destinationEnd && readStart() != startAsRepaired)
    repairStart();

  if (result.empty())
  {
    const auto atStart = detail::lowerBound(source.begin(), source.end(), sourceStart);
    const auto afterEnd = detail::upperBound(source.begin(), source.end(), sourceEnd);
    if (atStart != source.end() && atStart->beatTime() == sourceStart)
      result.emplace_back(destinationStart, atStart->value());
    else if (afterEnd != source.begin() && std::prev(afterEnd)->beatTime() == sourceEnd)
      result.emplace_back(destinationEnd, std::prev(afterEnd)->value());
  }
  return result;
}

} // namespace vantrel::flip_model
