// The warp-marker and transient-marker lists of an audio clip: segment limits,
// edits that keep each list's order and limits, validation and undo.

#include "FlipModelLibTestHelpers.h"
#include "flip/Class.h"
#include "flip/DataModel.h"
#include "flip/Document.h"
#include "vantrel/flip_model/DataModel.h"
#include "vantrel/flip_model/FDocumentValidator.h"
#include "vantrel/flip_model/FTransientMarkerContainer.h"
#include "vantrel/flip_model/FWarpMarkerContainer.h"
#include "vantrel/flip_model/ModelRequire.h"
#include "vantrel/flip_model/TransactionHub.h"
#include "vantrel/testing/DeathTest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace vantrel;
using namespace vantrel::flip_model;
using time::Beats;
using time::Seconds;
using time::TempoD;
using Constraints = FWarpMarkerContainer::Constraints;
using Volatility = FTransientMarker::Volatility;

constexpr double kTick = 1.0 / 3843840.0;

double rounded(double beats)
{
  return time::quantize(Beats(beats)).value();
}

FWarpMarker marker(double seconds, double beats)
{
  return FWarpMarker(Seconds(seconds), Beats(beats));
}

using flip_model_test::validationError;

template <class F>
std::string failedRule(F&& action)
{
  return flip_model_test::failedRequirement(std::forward<F>(action));
}

TEST(WarpConstraintsTest, SegmentsRespectTheTempoLimits)
{
  struct Case
  {
    const char* name;
    FWarpMarker m1;
    FWarpMarker m2;
    bool respects;
  };
  const Case cases[] = {
      {"120 BPM", marker(0.0, 0.0), marker(1.0, 2.0), true},
      {"1020 BPM", marker(0.0, 0.0), marker(1.0, 17.0), false},
      {"2.5 BPM", marker(0.0, 0.0), marker(12.0, 0.5), false},
      {"999 BPM", marker(0.0, 0.0), marker(20.0, 333.0), true},
      {"5 BPM", marker(1.0, 1.0), marker(13.0, 2.0), true},
      {"equal beats", marker(0.0, 1.0), marker(1.0, 1.0), false},
      {"equal seconds", marker(1.0, 0.0), marker(1.0, 2.0), false},
      {"backwards", marker(1.0, 2.0), marker(0.0, 0.0), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Constraints::markersRespectConstraints(c.m1, c.m2), c.respects) << c.name;
}

TEST(WarpConstraintsTest, IntervalsOfOneSegmentLieOnTheGrid)
{
  EXPECT_EQ(Constraints::validBeatTimeDistanceInterval(marker(1.0, 0.0), marker(3.0, 4.0)),
            (time::BoundedBeatTimeInterval{Beats(rounded(1.0 / 6.0)), Beats(rounded(33.3))}));
  EXPECT_EQ(rounded(1.0 / 6.0), 640640.0 / 3843840.0);

  // m1 may lie 1/6 to 33.3 beats before m2's 40 beats.
  EXPECT_EQ(Constraints::validBeatTimeInterval(marker(1.0, 0.0), marker(3.0, 40.0)),
            (time::BoundedBeatTimeInterval{Beats(rounded(40.0 - rounded(33.3))),
                                           Beats(rounded(40.0 - rounded(1.0 / 6.0)))}));

  // Two beats take 2/16.65 to 24 seconds: m1 lies that much before m2's seconds, not before 0.
  const auto interval = Constraints::validSampleTimeInterval(marker(0.0, 0.0), marker(10.0, 2.0));
  ASSERT_TRUE(interval);
  EXPECT_EQ(interval->start, Seconds(0.0));
  EXPECT_EQ(interval->end, Seconds(10.0 - (rounded(2.0 / 16.65) + kTick)));
  const auto inside = Constraints::validSampleTimeInterval(marker(0.0, 0.0), marker(30.0, 2.0));
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->start, Seconds(30.0 - (24.0 - kTick)));
  EXPECT_FALSE(Constraints::validSampleTimeInterval(marker(0.0, 0.0), marker(0.05, 2.0)))
      << "2 beats cannot fit into 0.05 s at 999 BPM";
}

TEST(WarpConstraintsPropertyTest, AgreeWithTheSegmentTempoAwayFromTheLimits)
{
  const unsigned seed = 2903;
  SCOPED_TRACE(seed);
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> seconds(0.0, 60.0);
  std::uniform_real_distribution<double> logBpm(std::log(1.0), std::log(2000.0));
  for (int round = 0; round < 2000; ++round)
  {
    const double s1 = seconds(random);
    const double deltaSeconds = 0.01 + seconds(random);
    const double bpm = std::exp(logBpm(random));
    const double b1 = rounded(seconds(random));
    const double b2 = rounded(b1 + deltaSeconds * bpm / 60.0);
    const FWarpMarker m1 = marker(s1, b1);
    const FWarpMarker m2 = marker(s1 + deltaSeconds, b2);
    const double actualBpm = (b2 - b1) / (m2.seconds() - m1.seconds()).value() * 60.0;
    if (b2 <= b1 || std::abs(actualBpm - 5.0) < 0.01 || std::abs(actualBpm - 999.0) < 0.01)
      continue;
    EXPECT_EQ(Constraints::markersRespectConstraints(m1, m2), actualBpm > 5.0 && actualBpm < 999.0)
        << m1 << " " << m2 << " at " << actualBpm << " BPM";
  }
}

TEST(WarpMarkerContainerTest, TheTempoAfterTheLastMarkerStaysWithinTheLimits)
{
  FWarpMarkerContainer container;
  EXPECT_EQ(container.tempoAfterLastMarker(), TempoD(120.0));
  EXPECT_TRUE(container.warpMarkers().empty());
  const char* rule =
      "Constraints::kMinSegmentBpm <= tempoAfterLastMarker && tempoAfterLastMarker <= Constraints::kMaxSegmentBpm";
  const char* validationRule = "Constraints::kMinSegmentBpm <= tempoAfterLastMarker() && tempoAfterLastMarker() <= "
                               "Constraints::kMaxSegmentBpm";
  struct Case
  {
    double bpm;
    bool kept;
  };
  EXPECT_EQ(failedRule([&] { container.setTempoAfterLastMarker(TempoD(std::nan(""))); }), rule);
  for (const Case& c : {Case{4.9, false}, Case{999.5, false}, Case{5.0, true}, Case{999.0, true}})
  {
    SCOPED_TRACE(c.bpm);
    EXPECT_EQ(failedRule([&] { container.setTempoAfterLastMarker(TempoD(c.bpm)); }), c.kept ? "" : rule);
    container.tempoAfterLastMarkerRef() = c.bpm;
    EXPECT_EQ(validationError(container), c.kept ? "" : validationRule);
  }

  flip::Default tag;
  const FWarpMarkerContainer unread(tag);
  EXPECT_EQ(unread.tempoAfterLastMarker(), TempoD(0.0));
}

TEST(WarpMarkerContainerTest, ValidationRefusesMarkersThatBreakTheirOwnRules)
{
  const char* rule = "std::all_of( begin(mWarpMarkers), end(mWarpMarkers), [](const FWarpMarker& warpMarker) { "
                     "return warpMarker.seconds() >= 0.0_s && time::isQuantized(warpMarker.beats()); })";
  FWarpMarkerContainer container;
  container.warpMarkersRef() = std::vector<FWarpMarker>{marker(0.0, 0.0), marker(1.0, 2.0)};
  EXPECT_EQ(validationError(container), "");

  // Records as a stored document or a peer may bring them.
  const auto restored = [](double seconds, double beats)
  {
    std::vector<uint8_t> bytes;
    flip::StreamBinOut stream(bytes);
    stream << seconds << beats;
    flip::StreamBinIn in(bytes);
    FWarpMarker m;
    m.read(in);
    return m;
  };
  container.warpMarkersRef() = std::vector<FWarpMarker>{marker(0.0, 0.0), restored(-0.5, 1.0)};
  EXPECT_EQ(validationError(container), rule);
  container.warpMarkersRef() = std::vector<FWarpMarker>{restored(0.5, 1.0 / 17.0)};
  EXPECT_EQ(validationError(container), rule);
}

TEST(WarpMarkerContainerTest, ReplaceChecksTheSeamsAndThePairsInOrder)
{
  FWarpMarkerContainer container;
  container.replace(0, 0, {marker(0.0, 0.0), marker(1.0, 2.0), marker(2.0, 4.0)});
  ASSERT_EQ(container.warpMarkers().size(), 3u);

  const char* before = "Constraints::markersRespectConstraints( mWarpMarkers.value()[dstStart - 1], *begin(range))";
  const char* pairs = "std::adjacent_find( begin(range), end(range), [](FWarpMarker leftMarker, FWarpMarker "
                      "rightMarker) { return !Constraints::markersRespectConstraints(leftMarker, rightMarker); }) == "
                      "end(range)";
  const char* after = "Constraints::markersRespectConstraints( *range.rbegin(), mWarpMarkers.value()[dstEnd])";
  struct Case
  {
    const char* name;
    size_t dstStart;
    size_t dstEnd;
    std::vector<FWarpMarker> range;
    const char* rule;
  };
  const std::vector<Case> cases{
      {"before the run", 1, 2, {marker(1.0, 30.0)}, before},
      {"inside the range", 1, 1, {marker(0.5, 1.0), marker(0.6, 1.0)}, pairs},
      {"after the run", 0, 1, {marker(0.0, 1.95)}, after},
      {"the first of several", 1, 1, {marker(0.0, 1.0), marker(0.5, 0.5)}, before},
      {"fits", 1, 2, {marker(1.5, 2.5)}, ""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const std::vector<FWarpMarker> old = container.warpMarkers();
    EXPECT_EQ(failedRule([&] { container.replace(c.dstStart, c.dstEnd, c.range); }), c.rule);
    if (*c.rule != '\0')
    {
      EXPECT_EQ(container.warpMarkers(), old) << "a refused edit stores nothing";
    }
  }
  EXPECT_EQ(container.warpMarkers(), (std::vector<FWarpMarker>{marker(0.0, 0.0), marker(1.5, 2.5), marker(2.0, 4.0)}));

  container.replace(0, 2, {});
  EXPECT_EQ(container.warpMarkers(), (std::vector<FWarpMarker>{marker(2.0, 4.0)})) << "an empty range only erases";
}

TEST(WarpMarkerContainerDeathTest, PositionsPastTheEndStopTheProgram)
{
  FWarpMarkerContainer container;
  container.replace(0, 0, {marker(0.0, 0.0)});
  VANTREL_EXPECT_ASSERTION_DEATH(container.replace(1, 2, {marker(1.0, 2.0)}), "dstEnd <= records.size");
  VANTREL_EXPECT_ASSERTION_DEATH(container.replace(1, 0, {}), "dstStart <= dstEnd");
}

TEST(TransientMarkerContainerTest, ReplaceKeepsTheMarkersSorted)
{
  const FTransientMarker a(Seconds(1.0), Volatility::kNonVolatile, 0.5);
  const FTransientMarker b(Seconds(2.0), Volatility::kVolatile, 0.1);
  const FTransientMarker c(Seconds(2.0), Volatility::kNonVolatile, 0.1);
  const FTransientMarker d(Seconds(3.0), Volatility::kNonVolatile, 0.2);
  FTransientMarkerContainer container;
  container.replace(0, 0, {a, d});

  struct Case
  {
    const char* name;
    size_t dstStart;
    size_t dstEnd;
    std::vector<FTransientMarker> range;
    const char* rule;
  };
  const std::vector<Case> cases{
      {"before the run", 2, 2, {c}, "*iBeforeDstStart <= range.front()"},
      {"unsorted range", 1, 1, {c, b}, "is_sorted(begin(range), end(range))"},
      {"after the run", 0, 0, {c}, "range.back() <= *iDstEnd"},
      {"equal neighbours", 1, 1, {a, d}, ""},
      {"fits", 2, 2, {b, c}, ""},
  };
  for (const Case& k : cases)
  {
    SCOPED_TRACE(k.name);
    const std::vector<FTransientMarker> old = container.transientMarkers();
    EXPECT_EQ(failedRule([&] { container.replace(k.dstStart, k.dstEnd, k.range); }), k.rule);
    if (*k.rule != '\0')
    {
      EXPECT_EQ(container.transientMarkers(), old);
    }
  }
  EXPECT_EQ(container.transientMarkers(), (std::vector<FTransientMarker>{a, a, b, c, d, d}));
  EXPECT_EQ(container.transientMarkersRef().flip::Blob::value().size(), 6u * 17u);
}

// A document holding one of each marker list, with its hub.
class MarkerHost : public flip::Object
{
public:
  FWarpMarkerContainer mWarpMarkers;
  FTransientMarkerContainer mTransientMarkers;
};

struct MarkerModel
{
};

const flip::DataModelBase& markerModel()
{
  using Model = flip::DataModel<MarkerModel>;
  if (!Model::has<MarkerHost>())
  {
    Model::version("markers.rev.1");
    registerClassInDataModel<FWarpMarkerContainer, MarkerModel>();
    registerClassInDataModel<FTransientMarkerContainer, MarkerModel>();
    flip::Class<MarkerHost>::declare()
        .name("test.MarkerHost")
        .member<FWarpMarkerContainer, &MarkerHost::mWarpMarkers>("mWarpMarkers")
        .member<FTransientMarkerContainer, &MarkerHost::mTransientMarkers>("mTransientMarkers");
    Model::add<MarkerHost>();
  }
  return Model::use();
}

class MarkerDocumentTest : public ::testing::Test
{
protected:
  MarkerDocumentTest() : document(markerModel(), validator, 1, 1, 1), hub(document), host(document.root<MarkerHost>())
  {
    hub.commitWithoutUndoStep();
  }

  FDocumentValidator validator;
  flip::Document document;
  TransactionHub hub;
  MarkerHost& host;
};

TEST_F(MarkerDocumentTest, AnUnchangedListIsNoChangeAndUndoRestoresTheOldBytes)
{
  FWarpMarkerContainer& warp = host.mWarpMarkers;
  warp.replace(0, 0, {marker(0.0, 0.0), marker(1.0, 2.0)});
  ASSERT_TRUE(hub.commit("Add warp markers"));
  const std::vector<uint8_t> added = warp.warpMarkersRef().flip::Blob::value();
  EXPECT_EQ(added.size(), 32u);

  warp.replace(0, 2, warp.warpMarkers());
  EXPECT_FALSE(warp.warpMarkersRef().changed());
  EXPECT_FALSE(hub.commit("Nothing"));

  warp.replace(1, 2, {marker(2.0, 2.0)});
  ASSERT_TRUE(hub.commit("Move warp marker"));
  ASSERT_TRUE(hub.undo());
  EXPECT_EQ(warp.warpMarkersRef().flip::Blob::value(), added);
  EXPECT_EQ(warp.warpMarkers(), (std::vector<FWarpMarker>{marker(0.0, 0.0), marker(1.0, 2.0)}));
}

// Random edit scripts: every accepted edit leaves a list that respects its
// rules and equals the reference edit; every refused one stores nothing and
// was refused exactly when the reference edit breaks the rules. Undo brings
// back each earlier list.
TEST_F(MarkerDocumentTest, RandomEditsKeepTheRulesRefuseViolationsAndUndoBack)
{
  const unsigned seed = 2904;
  SCOPED_TRACE(seed);
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> logBpm(std::log(2.0), std::log(1500.0));
  std::uniform_real_distribution<double> gap(0.01, 3.0);
  const auto respects = [](const std::vector<FWarpMarker>& markers)
  {
    return std::adjacent_find(markers.begin(), markers.end(), [](const FWarpMarker& l, const FWarpMarker& r)
                              { return !Constraints::markersRespectConstraints(l, r); })
           == markers.end();
  };
  std::vector<std::vector<uint8_t>> warpHistory{host.mWarpMarkers.warpMarkersRef().flip::Blob::value()};
  std::vector<std::vector<uint8_t>> transientHistory{
      host.mTransientMarkers.transientMarkersRef().flip::Blob::value()};
  int accepted = 0;
  int refused = 0;
  for (int step = 0; step < 300; ++step)
  {
    const std::vector<FWarpMarker> warp = host.mWarpMarkers.warpMarkers();
    const size_t dstStart = random() % (warp.size() + 1);
    const size_t dstEnd = dstStart + random() % (warp.size() - dstStart + 1);
    // A run of markers from near the previous one on, at random segment tempos.
    std::vector<FWarpMarker> range;
    double seconds = dstStart > 0 ? warp[dstStart - 1].seconds().value() : gap(random);
    double beats = dstStart > 0 ? warp[dstStart - 1].beats().value() : 0.0;
    for (size_t i = 0, n = random() % 4; i < n; ++i)
    {
      const double delta = gap(random);
      seconds += delta;
      beats = rounded(beats + delta * std::exp(logBpm(random)) / 60.0);
      range.push_back(marker(seconds, beats));
    }
    std::vector<FWarpMarker> expectedWarp = warp;
    expectedWarp.erase(expectedWarp.begin() + dstStart, expectedWarp.begin() + dstEnd);
    expectedWarp.insert(expectedWarp.begin() + dstStart, range.begin(), range.end());
    const bool warpRefused =
        !failedRule([&] { host.mWarpMarkers.replace(dstStart, dstEnd, range); }).empty();
    ASSERT_EQ(warpRefused, !respects(expectedWarp)) << "step " << step;
    ASSERT_EQ(host.mWarpMarkers.warpMarkers(), warpRefused ? warp : expectedWarp) << "step " << step;

    const std::vector<FTransientMarker> transients = host.mTransientMarkers.transientMarkers();
    const size_t tStart = random() % (transients.size() + 1);
    const size_t tEnd = tStart + random() % (transients.size() - tStart + 1);
    std::vector<FTransientMarker> tRange;
    for (size_t i = 0, n = random() % 4; i < n; ++i)
      tRange.emplace_back(Seconds(double(random() % 20) / 4.0),
                          random() % 2 ? Volatility::kVolatile : Volatility::kNonVolatile, double(random() % 3));
    if (random() % 2)
      std::sort(tRange.begin(), tRange.end());
    std::vector<FTransientMarker> expectedTransients = transients;
    expectedTransients.erase(expectedTransients.begin() + tStart, expectedTransients.begin() + tEnd);
    expectedTransients.insert(expectedTransients.begin() + tStart, tRange.begin(), tRange.end());
    const bool transientRefused =
        !failedRule([&] { host.mTransientMarkers.replace(tStart, tEnd, tRange); }).empty();
    ASSERT_EQ(transientRefused, !std::is_sorted(expectedTransients.begin(), expectedTransients.end()))
        << "step " << step;
    ASSERT_EQ(host.mTransientMarkers.transientMarkers(), transientRefused ? transients : expectedTransients);

    (warpRefused ? refused : accepted) += 1;
    (transientRefused ? refused : accepted) += 1;
    if (hub.commit("Edit markers"))
    {
      warpHistory.push_back(host.mWarpMarkers.warpMarkersRef().flip::Blob::value());
      transientHistory.push_back(host.mTransientMarkers.transientMarkersRef().flip::Blob::value());
    }
  }
  EXPECT_GT(accepted, 100);
  EXPECT_GT(refused, 100);
  for (size_t i = warpHistory.size() - 1; i > 0; --i)
  {
    ASSERT_TRUE(hub.undo());
    ASSERT_EQ(host.mWarpMarkers.warpMarkersRef().flip::Blob::value(), warpHistory[i - 1]);
    ASSERT_EQ(host.mTransientMarkers.transientMarkersRef().flip::Blob::value(), transientHistory[i - 1]);
  }
}

} // namespace
