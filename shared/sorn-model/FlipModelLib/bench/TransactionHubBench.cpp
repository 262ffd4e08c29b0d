// A one-value commit through the transaction hub against the bare document
// commit of the same change, and one change of a rollback session, in
// documents of 10 and 100,000 objects. The documents validate with the
// document validator in every case; the changed knob is one of the spare
// knobs of one rack (a collection, whose random keys stay short however many
// elements it holds), so walks that looked at every element would show.

#include "FlipModelLibTestHelpers.h"
#include "vantrel/flip_model/FDocumentValidator.h"
#include "vantrel/flip_model/TransactionHub.h"
#include "vantrel/flip_model/TransactionSession.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>

namespace
{

using namespace flip_model_test;
using namespace vantrel::flip_model;

// A committed studio of `objects` objects: the root, its main knob, one rack
// and the rest as spare knobs of that rack.
struct Studios
{
  explicit Studios(int64_t objects) : document(studioModel(), validator, 1, 1, 1), hub(document)
  {
    auto& studio = document.root<Studio>();
    auto& rack = *studio.mRacks.emplace(studio.mRacks.end(), "rack");
    for (int64_t i = 3; i < objects; ++i)
      rack.mSpares.emplace(0.5);
    document.commit();
    knob = &*rack.mSpares.begin();
  }

  FDocumentValidator validator;
  flip::Document document;
  TransactionHub hub;
  Knob* knob = nullptr;
};

// The knob takes another value each time; the validation log is not kept.
double nextValue(int64_t& counter)
{
  rules().log.clear();
  return static_cast<double>(++counter % 1000);
}

// Baseline: the document's own commit of the change.
struct DocumentCommit
{
  explicit DocumentCommit(Studios& studios) : mStudios(studios) {}
  void change(benchmark::State&, int64_t& counter)
  {
    mStudios.knob->mValue = nextValue(counter);
    benchmark::DoNotOptimize(mStudios.document.commit());
  }

  Studios& mStudios;
};

// The change committed through the hub.
struct HubCommit
{
  explicit HubCommit(Studios& studios) : mStudios(studios) {}
  void change(benchmark::State& state, int64_t& counter)
  {
    mStudios.knob->mValue = nextValue(counter);
    benchmark::DoNotOptimize(mStudios.hub.commit("Turn knob"));
    // The history grows without end otherwise.
    if (counter % 4096 == 0)
    {
      state.PauseTiming();
      mStudios.hub.clearHistory();
      state.ResumeTiming();
    }
  }

  Studios& mStudios;
};

// One change of a gesture: back to the start of the session's step, the new
// value, and the step rewritten.
struct RollbackSessionChange
{
  explicit RollbackSessionChange(Studios& studios) : mStudios(studios)
  {
    mSession.begin(mStudios.hub, TransactionSession::Type::rollback);
  }
  ~RollbackSessionChange() { mSession.end(); }
  void change(benchmark::State&, int64_t& counter)
  {
    mSession.beginChange();
    mStudios.knob->mValue = nextValue(counter) + 1.0;
    mSession.endChange("Turn knob");
  }

  Studios& mStudios;
  TransactionSession mSession;
};

// One knob's value changed in a studio of as many objects as the argument.
template <typename Subject>
void BM_OneValueChange(benchmark::State& state)
{
  Studios studios(state.range(0));
  Subject subject(studios);
  int64_t counter = 0;
  for (auto _ : state)
    subject.change(state, counter);
}

} // namespace

BENCHMARK_TEMPLATE(BM_OneValueChange, DocumentCommit)->Arg(10)->Arg(100000);
BENCHMARK_TEMPLATE(BM_OneValueChange, HubCommit)->Arg(10)->Arg(100000);
BENCHMARK_TEMPLATE(BM_OneValueChange, RollbackSessionChange)->Arg(10)->Arg(100000);
