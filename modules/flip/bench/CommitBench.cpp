// Commit latency of a one-value change against the document's size, and undo
// and redo of a 10,000-opcode transaction against the same sets made directly.
//
// The documents hold their objects as elements of a collection, whose random
// keys stay short however many elements it holds; the changed value belongs
// to one of those elements.

#include "ContainerModel.h"
#include "flip/Class.h"
#include "flip/DataModel.h"
#include "flip/Document.h"
#include "flip/Int.h"
#include "flip/Object.h"
#include "flip/Transaction.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>

namespace
{

using flip_test::Item;
using flip_test::Shelf;

// A committed document whose collection holds `objects` items.
std::unique_ptr<flip::Document> documentOf(int64_t objects)
{
  auto document = std::make_unique<flip::Document>(flip_test::shelfModel(), 1, 0, 1);
  auto& shelf = document->root<Shelf>();
  for (int64_t i = 0; i < objects; ++i)
    shelf.mBag.emplace(i);
  document->commit();
  return document;
}

// Baseline: the change without a commit (the value's own set and count).
struct SetOnly
{
  static void change(flip::Document&, Item& item, int64_t next)
  {
    item.mValue = next % 2;
    benchmark::DoNotOptimize(item.mValue.get());
  }
};

// The change committed.
struct SetAndCommit
{
  static void change(flip::Document& document, Item& item, int64_t next)
  {
    item.mValue = next;
    benchmark::DoNotOptimize(document.commit());
  }
};

// One value of one element changed, in a document of as many elements as the argument.
template <typename Subject>
void BM_OneValueChange(benchmark::State& state)
{
  const auto document = documentOf(state.range(0));
  Item& item = *document->root<Shelf>().mBag.begin();
  int64_t next = 0;
  for (auto _ : state)
    Subject::change(*document, item, ++next);
}

class Counter : public flip::Object
{
public:
  flip::Int mValue;
};

class CounterRoot : public flip::Object
{
public:
  Counter mCounters[500];
};

struct CounterModel
{
};

const flip::DataModelBase& counterModel()
{
  using M = flip::DataModel<CounterModel>;
  static const bool declared = []
  {
    M::version("bench.rev.1");
    flip::Class<Counter>::declare().name("bench.Counter").member<flip::Int, &Counter::mValue>("mValue");
    M::add<Counter>();
    flip::Class<CounterRoot>::declare()
        .name("bench.CounterRoot")
        .member<Counter[500], &CounterRoot::mCounters>("mCounters");
    M::add<CounterRoot>();
    return true;
  }();
  (void)declared;
  return M::use();
}

constexpr int kOpcodes = 10000;

// 10,000 sets over 500 counters: 20 steps of each, one after another.
flip::Transaction chainOfSets(CounterRoot& root)
{
  flip::Transaction tx(1, 1, 1);
  for (int i = 0; i < kOpcodes; ++i)
  {
    const int64_t step = i / 500;
    tx.push_int64_set(root.mCounters[i % 500].mValue.ref(), flip::Opcode::in_undo, step, step + 1);
  }
  return tx;
}

// Baseline: the same 20,000 changes made directly through the values.
struct DirectSets
{
  explicit DirectSets(flip::Document& document) : mRoot(document.root<CounterRoot>()) {}
  void undoAndRedo()
  {
    for (int i = kOpcodes - 1; i >= 0; --i)
      mRoot.mCounters[i % 500].mValue = i / 500;
    for (int i = 0; i < kOpcodes; ++i)
      mRoot.mCounters[i % 500].mValue = i / 500 + 1;
  }

  CounterRoot& mRoot;
};

// The committed transaction executed backward and forward again.
struct TransactionReplay
{
  explicit TransactionReplay(flip::Document& document)
      : mDocument(document), mTransaction(chainOfSets(document.root<CounterRoot>()))
  {
    mDocument.execute_forward(mTransaction);
    mDocument.commit();
  }
  void undoAndRedo()
  {
    benchmark::DoNotOptimize(mDocument.execute_backward(mTransaction, true));
    benchmark::DoNotOptimize(mDocument.execute_forward(mTransaction, true));
  }

  flip::Document& mDocument;
  flip::Transaction mTransaction;
};

// Undo and redo of a 10,000-opcode transaction.
template <typename Subject>
void BM_UndoRedo10000Opcodes(benchmark::State& state)
{
  flip::Document document(counterModel(), 1, 0, 1);
  Subject subject(document);
  for (auto _ : state)
    subject.undoAndRedo();
  state.SetItemsProcessed(state.iterations() * 2 * kOpcodes);
}

} // namespace

BENCHMARK_TEMPLATE(BM_OneValueChange, SetOnly)->Arg(100000);
BENCHMARK_TEMPLATE(BM_OneValueChange, SetAndCommit)->Arg(10)->Arg(10000)->Arg(100000);
BENCHMARK_TEMPLATE(BM_UndoRedo10000Opcodes, DirectSets);
BENCHMARK_TEMPLATE(BM_UndoRedo10000Opcodes, TransactionReplay);
