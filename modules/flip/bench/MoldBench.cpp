// Duplicating a shelf of 10,000 items and 100 boxes of 10 items through a
// mold (capture, then cast into a fresh shelf), against the baseline of the
// framework's own deep copy (`assign` into a fresh shelf).

#include "ContainerModel.h"
#include "flip/Mold.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace
{

using namespace flip_test;

constexpr int64_t kItems = 10000;
constexpr int64_t kBoxes = 100;
constexpr int64_t kItemsPerBox = 10;

std::unique_ptr<Shelf> makeShelf()
{
  shelfModel();
  auto shelf = std::make_unique<Shelf>();
  shelf->impl_set_class(flip::Class<Shelf>::use());
  for (int64_t i = 0; i < kItems; ++i)
    shelf->mList.emplace(shelf->mList.end(), i);
  for (int64_t b = 0; b < kBoxes; ++b)
  {
    auto box = shelf->mBoxes.emplace(shelf->mBoxes.end());
    box->mTag = b;
    for (int64_t i = 0; i < kItemsPerBox; ++i)
      box->mItems.emplace(box->mItems.end(), i);
  }
  return shelf;
}

// Baseline: the framework's own deep copy into a fresh shelf.
struct AssignCopy
{
  static std::unique_ptr<Shelf> duplicate(Shelf& source)
  {
    auto copy = std::make_unique<Shelf>();
    copy->impl_set_class(flip::Class<Shelf>::use());
    copy->assign(source);
    return copy;
  }
};

// A mold captured from the shelf and cast into a fresh one.
struct MoldMakeAndCast
{
  static std::unique_ptr<Shelf> duplicate(Shelf& source)
  {
    flip::Mold mold(shelfModel());
    mold.make(source);
    auto copy = std::make_unique<Shelf>();
    mold.cast(*copy);
    return copy;
  }
};

template <typename Subject>
void BM_DuplicateShelf(benchmark::State& state)
{
  const auto source = makeShelf();
  for (auto _ : state)
  {
    auto copy = Subject::duplicate(*source);
    benchmark::DoNotOptimize(copy.get());
    state.PauseTiming();
    copy.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * (kItems + kBoxes * (1 + kItemsPerBox)));
}

} // namespace

BENCHMARK_TEMPLATE(BM_DuplicateShelf, AssignCopy)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_DuplicateShelf, MoldMakeAndCast)->Unit(benchmark::kMillisecond);
