// Writing a document's tree, and reading trees into documents: the reading
// of an unchanged tree against writing it, and the reading of a whole tree
// into an empty document against making the same elements through the array.

#include "flip/Array.h"
#include "flip/Blob.h"
#include "flip/Class.h"
#include "flip/DataModel.h"
#include "flip/Document.h"
#include "flip/Int.h"
#include "flip/Object.h"

#include <benchmark/benchmark.h>
#include <string>

namespace
{

class Item : public flip::Object
{
public:
  flip::Int mValue;
  flip::String mName;
};

class Root : public flip::Object
{
public:
  flip::Array<Item> mItems;
};

struct BenchModel
{
};

const flip::DataModelBase& model()
{
  using Model = flip::DataModel<BenchModel>;
  if (!Model::has<Root>())
  {
    Model::version("bench.tree.1");
    flip::Class<Item>::declare()
        .name("bench.Item")
        .member<flip::Int, &Item::mValue>("mValue")
        .member<flip::String, &Item::mName>("mName");
    Model::add<Item>();
    flip::Class<Root>::declare().name("bench.Root").member<flip::Array<Item>, &Root::mItems>("mItems");
    Model::add<Root>();
  }
  return Model::use();
}

constexpr int kItems = 10000;

void fill(flip::Document& document)
{
  auto& items = document.root<Root>().mItems;
  for (int i = 0; i < kItems; ++i)
  {
    auto it = items.emplace(items.end());
    it->mValue = i * 7;
    it->mName = "item " + std::to_string(i);
  }
}

flip::Document& filledDocument()
{
  static flip::Document* document = []
  {
    auto* made = new flip::Document(model(), 1, 0, 1);
    fill(*made);
    made->commit();
    return made;
  }();
  return *document;
}

// Baseline: the filled document's tree written.
struct WriteTree
{
  void run() { benchmark::DoNotOptimize(mDocument.write()); }

  flip::Document& mDocument = filledDocument();
};

// The same tree read back into the document, which it already matches.
struct ReadUnchangedTree
{
  void run() { mDocument.read(mTree); }

  flip::Document& mDocument = filledDocument();
  flip::BackEndIR mTree = mDocument.write();
};

template <typename Subject>
void BM_TreeOfFilledDocument(benchmark::State& state)
{
  Subject subject;
  for (auto _ : state)
    subject.run();
}

// Baseline: the same elements made through the array of an empty document.
struct MakeElementsThroughArray
{
  void run()
  {
    fill(mDocument);
    mDocument.revert();
  }

  flip::Document mDocument{model(), 2, 0, 1};
};

// The whole tree read into an empty document.
struct ReadWholeTree
{
  void run()
  {
    mDocument.read(mTree);
    mDocument.revert();
  }

  flip::BackEndIR mTree = filledDocument().write();
  flip::Document mDocument{model(), 2, 0, 1};
};

template <typename Subject>
void BM_FillEmptyDocument(benchmark::State& state)
{
  Subject subject;
  for (auto _ : state)
    subject.run();
}

} // namespace

BENCHMARK_TEMPLATE(BM_TreeOfFilledDocument, WriteTree)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TreeOfFilledDocument, ReadUnchangedTree)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FillEmptyDocument, MakeElementsThroughArray)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FillEmptyDocument, ReadWholeTree)->Unit(benchmark::kMillisecond);
