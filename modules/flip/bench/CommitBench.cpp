// Commit latency of a one-value change against the document's size, and undo
// and redo of a 10,000-opcode transaction against the same sets made directly.
//
// Without containers a document's tree is its root object's members, which
// take at most 1024 identities, so the largest document here has 963 objects.

#include "flip/Class.h"
#include "flip/DataModel.h"
#include "flip/Document.h"
#include "flip/Int.h"
#include "flip/Object.h"
#include "flip/Transaction.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace
{

class Dot : public flip::Object
{
};

class Line : public flip::Object
{
public:
  flip::Int mValue;
  Dot mDots[30];
};

// The documents differ only in a payload that the change does not touch.
class SmallPayload : public flip::Object
{
public:
  Dot mDots[8];
};

class MediumPayload : public flip::Object
{
public:
  Line mLines[3];
};

class LargePayload : public flip::Object
{
public:
  Line mLines[31];
};

template <class Payload>
class Holder : public flip::Object
{
public:
  flip::Int mValue;
  Payload mPayload;
};

// 10, 95 and 963 objects.
using SmallRoot = Holder<SmallPayload>;
using MediumRoot = Holder<MediumPayload>;
using LargeRoot = Holder<LargePayload>;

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

template <class Root>
struct Model
{
};

void declareShared()
{
  static const bool declared = []
  {
    flip::Class<Dot>::declare().name("bench.Dot");
    flip::Class<Line>::declare()
        .name("bench.Line")
        .member<flip::Int, &Line::mValue>("mValue")
        .member<Dot[30], &Line::mDots>("mDots");
    flip::Class<Counter>::declare().name("bench.Counter").member<flip::Int, &Counter::mValue>("mValue");
    return true;
  }();
  (void)declared;
}

template <class Root>
const flip::DataModelBase& declareRoot(const char* name);

template <class Payload, class Content, size_t N, auto Member>
const flip::DataModelBase& declareHolder(const char* name, const char* payload_name)
{
  using Root = Holder<Payload>;
  using M = flip::DataModel<Model<Root>>;
  static const bool declared = [&]
  {
    declareShared();
    M::version("bench.rev.1");
    M::template add<Dot>();
    M::template add<Line>();
    flip::Class<Payload>::declare().name(payload_name).template member<Content[N], Member>("mContent");
    M::template add<Payload>();
    flip::Class<Root>::declare()
        .name(name)
        .template member<flip::Int, &Root::mValue>("mValue")
        .template member<Payload, &Root::mPayload>("mPayload");
    M::template add<Root>();
    return true;
  }();
  (void)declared;
  return M::use();
}

template <>
const flip::DataModelBase& declareRoot<SmallRoot>(const char* name)
{
  return declareHolder<SmallPayload, Dot, 8, &SmallPayload::mDots>(name, "bench.SmallPayload");
}

template <>
const flip::DataModelBase& declareRoot<MediumRoot>(const char* name)
{
  return declareHolder<MediumPayload, Line, 3, &MediumPayload::mLines>(name, "bench.MediumPayload");
}

template <>
const flip::DataModelBase& declareRoot<LargeRoot>(const char* name)
{
  return declareHolder<LargePayload, Line, 31, &LargePayload::mLines>(name, "bench.LargePayload");
}

template <>
const flip::DataModelBase& declareRoot<CounterRoot>(const char* name)
{
  using M = flip::DataModel<Model<CounterRoot>>;
  static const bool declared = [&]
  {
    declareShared();
    M::version("bench.rev.1");
    M::add<Counter>();
    flip::Class<CounterRoot>::declare().name(name).member<Counter[500], &CounterRoot::mCounters>("mCounters");
    M::add<CounterRoot>();
    return true;
  }();
  (void)declared;
  return M::use();
}

template <class Root>
flip::Int& changedValue(Root& root)
{
  return root.mValue;
}

template <class Root>
void commitOneChange(benchmark::State& state, const char* name)
{
  flip::Document document(declareRoot<Root>(name), 1, 0, 1);
  flip::Int& value = changedValue(document.template root<Root>());
  int64_t next = 0;
  for (auto _ : state)
  {
    value = ++next;
    benchmark::DoNotOptimize(document.commit());
  }
}

void BM_CommitOneChange10Objects(benchmark::State& state)
{
  commitOneChange<SmallRoot>(state, "bench.SmallRoot");
}
BENCHMARK(BM_CommitOneChange10Objects);

void BM_CommitOneChange95Objects(benchmark::State& state)
{
  commitOneChange<MediumRoot>(state, "bench.MediumRoot");
}
BENCHMARK(BM_CommitOneChange95Objects);

void BM_CommitOneChange963Objects(benchmark::State& state)
{
  commitOneChange<LargeRoot>(state, "bench.LargeRoot");
}
BENCHMARK(BM_CommitOneChange963Objects);

// Baseline: the same change without a commit (the value's own set and count).
void BM_BaselineSetOnly(benchmark::State& state)
{
  flip::Document document(declareRoot<LargeRoot>("bench.LargeRoot"), 1, 0, 1);
  flip::Int& value = changedValue(document.root<LargeRoot>());
  int64_t next = 0;
  for (auto _ : state)
  {
    value = ++next % 2;
    benchmark::DoNotOptimize(value.get());
  }
}
BENCHMARK(BM_BaselineSetOnly);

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

void BM_UndoRedo10000Opcodes(benchmark::State& state)
{
  flip::Document document(declareRoot<CounterRoot>("bench.CounterRoot"), 1, 0, 1);
  flip::Transaction tx = chainOfSets(document.root<CounterRoot>());
  document.execute_forward(tx);
  document.commit();
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(document.execute_backward(tx, true));
    benchmark::DoNotOptimize(document.execute_forward(tx, true));
  }
  state.SetItemsProcessed(state.iterations() * 2 * kOpcodes);
}
BENCHMARK(BM_UndoRedo10000Opcodes);

// Baseline: the same 20,000 changes made directly through the values.
void BM_BaselineDirectSets(benchmark::State& state)
{
  flip::Document document(declareRoot<CounterRoot>("bench.CounterRoot"), 1, 0, 1);
  auto& root = document.root<CounterRoot>();
  for (auto _ : state)
  {
    for (int i = kOpcodes - 1; i >= 0; --i)
      root.mCounters[i % 500].mValue = i / 500;
    for (int i = 0; i < kOpcodes; ++i)
      root.mCounters[i % 500].mValue = i / 500 + 1;
  }
  state.SetItemsProcessed(state.iterations() * 2 * kOpcodes);
}
BENCHMARK(BM_BaselineDirectSets);

} // namespace
