#include "vantrel/flip_model/FBreakpointFunctions.h"

#include "vantrel/debugging/Assert.h"

namespace vantrel::flip_model::detail
{

bool areBreakpointsAtTimeNecessary(bool interpolated, const Neighbourhood& neighbourhood, time::Beats t)
{
  const auto left = getFlatlineValueAt(interpolated, neighbourhood, t, Direction::kLeft);
  const auto right = getFlatlineValueAt(interpolated, neighbourhood, t, Direction::kRight);
  Neighbourhood without;
  for (const FBreakpoint& b : neighbourhood)
    if (b.beatTime() != t)
      without.push_back(b);
  const auto middle = getFlatlineValueAt(interpolated, without, t, Direction::kLeft);
  return !(left && right && middle && *left == *middle && *right == *middle);
}

Breakpoints simplifiedBreakpoints(bool interpolated, const Breakpoints& breakpoints, Breakpoints::const_iterator iBegin,
                                  Breakpoints::const_iterator iEnd)
{
  VANTREL_ASSERT(iBegin == breakpoints.begin() || iBegin == breakpoints.end()
                 || std::prev(iBegin)->beatTime() < iBegin->beatTime());
  VANTREL_ASSERT(iEnd == breakpoints.begin() || iEnd == breakpoints.end()
                 || std::prev(iEnd)->beatTime() < iEnd->beatTime());

  // Groups of equal time from the last to the first; kept breakpoints are
  // collected back to front.
  Breakpoints keptReversed;
  auto groupEnd = iEnd;
  while (groupEnd != iBegin)
  {
    auto groupBegin = std::prev(groupEnd);
    const time::Beats t = groupBegin->beatTime();
    while (groupBegin != iBegin && std::prev(groupBegin)->beatTime() == t)
      --groupBegin;
    const FBreakpoint& first = *groupBegin;
    const FBreakpoint& last = *std::prev(groupEnd);
    const bool startsSequence = groupBegin == breakpoints.begin();

    Neighbourhood neighbourhood;
    if (!startsSequence)
      neighbourhood.push_back(*std::prev(groupBegin));
    const size_t firstCandidate = neighbourhood.size();
    if (interpolated || startsSequence)
    {
      neighbourhood.push_back(first);
      if (last.value() != first.value())
        neighbourhood.push_back(last);
    }
    else
    {
      neighbourhood.push_back(last);
    }
    const size_t candidatesEnd = neighbourhood.size();
    if (!keptReversed.empty())
      neighbourhood.push_back(keptReversed.back());
    else if (iEnd != breakpoints.end())
      neighbourhood.push_back(*iEnd);

    if (areBreakpointsAtTimeNecessary(interpolated, neighbourhood, t))
      for (size_t i = candidatesEnd; i > firstCandidate; --i)
        keptReversed.push_back(neighbourhood[i - 1]);
    groupEnd = groupBegin;
  }
  return Breakpoints(keptReversed.rbegin(), keptReversed.rend());
}

Breakpoints simplifiedBreakpoints(bool interpolated, const std::optional<FBreakpoint>& before, Breakpoints run,
                                  const std::optional<FBreakpoint>& after)
{
  const size_t runSize = run.size();
  if (before)
    run.insert(run.begin(), *before);
  if (after)
    run.push_back(*after);
  const auto iBegin = run.cbegin() + (before ? 1 : 0);
  return simplifiedBreakpoints(interpolated, run, iBegin, iBegin + static_cast<std::ptrdiff_t>(runSize));
}

void replaceRange(Breakpoints& curve, Breakpoints::iterator first, Breakpoints::iterator last,
                  const Breakpoints& replacement)
{
  const auto oldSize = static_cast<size_t>(last - first);
  const size_t common = std::min(oldSize, replacement.size());
  const auto copied = std::copy_n(replacement.begin(), common, first);
  if (replacement.size() > common)
    curve.insert(copied, replacement.begin() + static_cast<std::ptrdiff_t>(common), replacement.end());
  else
    curve.erase(copied, last);
}

} // namespace vantrel::flip_model::detail
