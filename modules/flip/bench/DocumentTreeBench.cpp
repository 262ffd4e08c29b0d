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

void BM_WriteTree(benchmark::State& state)
{
  flip::Document& document = filledDocument();
  for (auto _ : state)
    benchmark::DoNotOptimize(document.write());
}
BENCHMARK(BM_WriteTree)->Unit(benchmark::kMillisecond);

void BM_ReadUnchangedTree(benchmark::State& state)
{
  flip::Document& document = filledDocument();
  flip::BackEndIR tree = document.write();
  for (auto _ : state)
    document.read(tree);
}
BENCHMARK(BM_ReadUnchangedTree)->Unit(benchmark::kMillisecond);

void BM_MakeElementsThroughTheArray(benchmark::State& state)
{
  flip::Document document(model(), 2, 0, 1);
  for (auto _ : state)
  {
    fill(document);
    document.revert();
  }
}
BENCHMARK(BM_MakeElementsThroughTheArray)->Unit(benchmark::kMillisecond);

void BM_ReadTreeIntoEmptyDocument(benchmark::State& state)
{
  flip::BackEndIR tree = filledDocument().write();
  flip::Document document(model(), 2, 0, 1);
  for (auto _ : state)
  {
    document.read(tree);
    document.revert();
  }
}
BENCHMARK(BM_ReadTreeIntoEmptyDocument)->Unit(benchmark::kMillisecond);

} // namespace
