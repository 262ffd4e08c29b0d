#include "vantrel/flip_model/FWarpMarkerContainer.h"

#include "CheckedVectorReplace.h"
#include "TickGrid.h"
#include "flip/Class.h"
#include "vantrel/flip_model/ModelRequire.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace vantrel::flip_model
{

namespace
{
using Constraints = FWarpMarkerContainer::Constraints;

constexpr double kTick = 1.0 / double(time::kTicksPerBeat);

// Beats per second at the segment limits.
constexpr double kMinBeatsPerSecond = Constraints::kMinSegmentBpm.value() / 60.0;
constexpr double kMaxBeatsPerSecond = Constraints::kMaxSegmentBpm.value() / 60.0;

double rounded(double beats)
{
  return detail::roundToTickGrid(time::Beats(beats)).value();
}

// The beat distances that `deltaSeconds` may span at the two limits, each on the grid.
std::pair<double, double> beatDistanceBounds(double deltaSeconds)
{
  const double a = deltaSeconds * kMinBeatsPerSecond;
  const double b = deltaSeconds * kMaxBeatsPerSecond;
  return {rounded(std::min(a, b)), rounded(std::max(a, b))};
}

bool tempoIsWithinLimits(time::TempoD tempo)
{
  return Constraints::kMinSegmentBpm <= tempo && tempo <= Constraints::kMaxSegmentBpm;
}
} // namespace

time::BoundedBeatTimeInterval Constraints::validBeatTimeDistanceInterval(const FWarpMarker& m1, const FWarpMarker& m2)
{
  const auto [lo, hi] = beatDistanceBounds((m2.seconds() - m1.seconds()).value());
  return {time::Beats(lo), time::Beats(hi)};
}

time::BoundedBeatTimeInterval Constraints::validBeatTimeInterval(const FWarpMarker& m1, const FWarpMarker& m2)
{
  const auto [lo, hi] = beatDistanceBounds((m2.seconds() - m1.seconds()).value());
  const double beats2 = m2.beats().value();
  return {time::Beats(rounded(beats2 - hi)), time::Beats(rounded(beats2 - lo))};
}

std::optional<FWarpMarkerContainer::SecondsInterval> Constraints::validSampleTimeInterval(const FWarpMarker& m1,
                                                                                          const FWarpMarker& m2)
{
  const double deltaBeats = (m2.beats() - m1.beats()).value();
  const double c = deltaBeats / kMaxBeatsPerSecond;
  const double d = deltaBeats * (60.0 / kMinSegmentBpm.value());
  const double seconds2 = m2.seconds().value();
  const double lo = seconds2 - (rounded(std::max(c, d)) - kTick);
  const double hi = seconds2 - (rounded(std::min(c, d)) + kTick);
  if (lo < 0.0 && hi < 0.0)
    return std::nullopt;
  return SecondsInterval{time::Seconds(lo > 0.0 ? lo : 0.0), time::Seconds(hi > 0.0 ? hi : 0.0)};
}

bool Constraints::markersRespectConstraints(const FWarpMarker& m1, const FWarpMarker& m2)
{
  if (!(m1.beats() < m2.beats()) || !(m1.seconds() < m2.seconds()))
    return false;
  const time::BoundedBeatTimeInterval interval = validBeatTimeInterval(m1, m2);
  return interval.startTime <= m1.beats() && m1.beats() <= interval.endTime;
}

FWarpMarkerContainer::FWarpMarkerContainer()
{
  mTempoAfterLastMarker = 120.0;
}

FWarpMarkerContainer::FWarpMarkerContainer(flip::Default&) {}

FWarpMarkerContainer::FWarpMarkerContainer(FWarpMarkerContainer&& other)
    : flip::Object(std::move(other)), mWarpMarkers(std::move(other.mWarpMarkers)),
      mTempoAfterLastMarker(std::move(other.mTempoAfterLastMarker))
{
}

void FWarpMarkerContainer::setTempoAfterLastMarker(time::TempoD tempoAfterLastMarker)
{
  VANTREL_MODEL_REQUIRE_TEXT(tempoIsWithinLimits(tempoAfterLastMarker),
                             "Constraints::kMinSegmentBpm <= tempoAfterLastMarker && tempoAfterLastMarker <= "
                             "Constraints::kMaxSegmentBpm");
  mTempoAfterLastMarker = tempoAfterLastMarker.value();
}

void FWarpMarkerContainer::replace(std::size_t dstStart, std::size_t dstEnd, const std::vector<FWarpMarker>& range)
{
  detail::checkedReplace(
      mWarpMarkers, dstStart, dstEnd, range,
      [&](const std::vector<FWarpMarker>& markers)
      {
        if (dstStart > 0 && !range.empty())
          VANTREL_MODEL_REQUIRE_TEXT(Constraints::markersRespectConstraints(markers[dstStart - 1], range.front()),
                                     "Constraints::markersRespectConstraints( mWarpMarkers.value()[dstStart - 1], "
                                     "*begin(range))");
        VANTREL_MODEL_REQUIRE_TEXT(
            std::adjacent_find(range.begin(), range.end(),
                               [](const FWarpMarker& leftMarker, const FWarpMarker& rightMarker)
                               { return !Constraints::markersRespectConstraints(leftMarker, rightMarker); })
                == range.end(),
            "std::adjacent_find( begin(range), end(range), [](FWarpMarker leftMarker, FWarpMarker rightMarker) { "
            "return !Constraints::markersRespectConstraints(leftMarker, rightMarker); }) == end(range)");
        if (dstEnd < markers.size() && !range.empty())
          VANTREL_MODEL_REQUIRE_TEXT(Constraints::markersRespectConstraints(range.back(), markers[dstEnd]),
                                     "Constraints::markersRespectConstraints( *range.rbegin(), "
                                     "mWarpMarkers.value()[dstEnd])");
      });
}

void FWarpMarkerContainer::validate() const
{
  if (!tempoIsWithinLimits(tempoAfterLastMarker()))
    detail::validation_failed("Constraints::kMinSegmentBpm <= tempoAfterLastMarker() && tempoAfterLastMarker() <= "
                              "Constraints::kMaxSegmentBpm",
                              __FILE__, __LINE__);
  const std::vector<FWarpMarker>& markers = mWarpMarkers.value();
  if (!std::all_of(markers.begin(), markers.end(), [](const FWarpMarker& warpMarker)
                   { return warpMarker.seconds() >= time::Seconds(0.0) && detail::isOnTickGrid(warpMarker.beats()); }))
    detail::validation_failed("std::all_of( begin(mWarpMarkers), end(mWarpMarkers), [](const FWarpMarker& "
                              "warpMarker) { return warpMarker.seconds() >= 0.0_s && "
                              "time::isQuantized(warpMarker.beats()); })",
                              __FILE__, __LINE__);
}

void FWarpMarkerContainer::declare()
{
  flip::Class<FWarpMarkerContainer>::declare()
      .name("sorn.WarpMarkerContainer")
      .member<flip::Vector<FWarpMarker>, &FWarpMarkerContainer::mWarpMarkers>("mWarpMarkers")
      .member<flip::Float, &FWarpMarkerContainer::mTempoAfterLastMarker>("mTempoAfterLastMarker");
}

} // namespace vantrel::flip_model
