#include "FlipModelLibTestHelpers.h"
#include "flip/DocumentObserver.h"
#include "vantrel/flip_model/FBreakpointFunctions.h"
#include "vantrel/flip_model/ScopedFlipObserver.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace
{

using namespace vantrel::flip_model;

// About 100,000 objects: each track brings its mixer device, the device's two
// components and their parameters.
constexpr int kTracks = 16'667;
constexpr int kObservers = 1'000;

// A stage document whose commits run the observer passes, with `observers`
// scoped observers on tracks that the measured commit does not touch.
class ObservedStage
{
public:
  explicit ObservedStage(int observers)
  {
    for (int i = 0; i < kTracks; ++i)
      stage::addTrack(stage(), stage::TrackType::kPlayerTrack, 0.0, 1);
    mDocument.commit();
    auto track = stage().mTracks.begin();
    for (int i = 0; i < observers; ++i, ++track)
      mObservers.emplace_back(
          *track, [this](flip::Type&) { ++mCalls; }, ScopedFlipObserver::kCallOnChange);
  }

  stage::Stage& stage() { return mDocument.root<stage::Stage>(); }
  flip::Document& document() { return mDocument; }
  int calls() const { return mCalls; }

private:
  flip::DocumentObserverLambda<stage::Stage> mObserver{[](stage::Stage& root) { processScopedFlipObservers(root); }};
  flip::Document mDocument{stage::stageModel(), mObserver, 1, 1, 1};
  std::vector<ScopedFlipObserver> mObservers;
  int mCalls = 0;
};

// Baseline: the same commit without scoped observers.
struct WithoutObservers
{
  static constexpr int kCount = 0;
};

// 1,000 scoped observers on tracks the commit does not touch.
struct With1000ObserversElsewhere
{
  static constexpr int kCount = kObservers;
};

// The stage's tempo changed and committed.
template <typename Observers>
void BM_OneValueCommit(benchmark::State& state)
{
  ObservedStage observed(Observers::kCount);
  int64_t tempo = 0;
  for (auto _ : state)
  {
    observed.stage().mTempo = ++tempo;
    benchmark::DoNotOptimize(observed.document().commit());
  }
  if (observed.calls() != 0)
    state.SkipWithError("an observer elsewhere was called");
}

constexpr int kBreakpoints = 100'000;

// Breakpoints one beat apart with values 0 to 7; positions drawn from a fixed seed.
struct CurveFixture
{
  CurveFixture()
  {
    for (int i = 0; i < kBreakpoints; ++i)
      curve.emplace_back(vantrel::time::Beats(i), i % 8);
    std::mt19937 random(20261218);
    std::uniform_int_distribution<int> at(1, kBreakpoints - 2);
    for (int i = 0; i < 1024; ++i)
      starts.push_back(at(random) + 0.25);
  }

  Breakpoints curve;
  std::vector<double> starts;
};

// Baseline: a binary search and one insertion into the same vector.
struct LowerBoundAndVectorInsert
{
  static void insert(Breakpoints& curve, double startValue)
  {
    const vantrel::time::Beats start(startValue);
    const auto at = std::lower_bound(curve.begin(), curve.end(), start,
                                     [](const FBreakpoint& b, vantrel::time::Beats t) { return b.beatTime() < t; });
    curve.insert(at, FBreakpoint(start, 9.0));
  }
};

// A half-beat segment inserted by the curve functions.
struct InsertSegment
{
  static void insert(Breakpoints& curve, double start)
  {
    detail::insertSegment(PerNoteAutomationInfo(), curve,
                          BoundedSegment(vantrel::time::Beats(start), vantrel::time::Beats(start + 0.5), 9.0));
  }
};

// One insertion into a curve of 100,000 breakpoints, which is restored untimed.
template <typename Subject>
void BM_InsertIntoCurve(benchmark::State& state)
{
  const CurveFixture fixture;
  Breakpoints curve = fixture.curve;
  size_t i = 0;
  for (auto _ : state)
  {
    Subject::insert(curve, fixture.starts[i++ % fixture.starts.size()]);
    benchmark::DoNotOptimize(curve.data());
    state.PauseTiming();
    curve = fixture.curve;
    state.ResumeTiming();
  }
}

} // namespace

BENCHMARK_TEMPLATE(BM_OneValueCommit, WithoutObservers);
BENCHMARK_TEMPLATE(BM_OneValueCommit, With1000ObserversElsewhere);
BENCHMARK_TEMPLATE(BM_InsertIntoCurve, LowerBoundAndVectorInsert);
BENCHMARK_TEMPLATE(BM_InsertIntoCurve, InsertSegment);
