#include "flip/BackEndBinary.h"
#include "flip/BackEndIR.h"
#include "flip/DataConsumerMemory.h"
#include "flip/DataProviderMemory.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using Node = flip::BackEndIR::Type;
using Kind = Node::Kind;

constexpr uint64_t kObjects = 100000;

// A root object whose array holds 100,000 objects of an Int and a Blob member.
const flip::BackEndIR& bigTree()
{
  static const flip::BackEndIR tree = []
  {
    flip::BackEndIR made;
    made.version = "bench.rev.1";
    uint64_t count = 0;
    auto node = [&](const char* typeName, Kind kind)
    {
      Node result;
      result.ref = flip::Ref::make(1, 1, ++count);
      result.type_name = typeName;
      result.kind = kind;
      return result;
    };
    made.root = node("bench.Root", Kind::object);
    made.root.ref = flip::Ref::root;
    Node items = node("flip.Array", Kind::array);
    for (uint64_t i = 0; i < kObjects; ++i)
    {
      Node item = node("bench.Item", Kind::object);
      Node value = node("flip.Int", Kind::int64);
      value.value.int_value = static_cast<int64_t>(i * 7);
      Node name = node("flip.Blob", Kind::blob);
      const std::string text = "item " + std::to_string(i);
      name.value.blob_value.assign(text.begin(), text.end());
      item.members.emplace_back("mValue", std::move(value));
      item.members.emplace_back("mName", std::move(name));
      const uint64_t position = i + 1;
      items.array.emplace(flip::KeyFloat({uint8_t(position >> 16), uint8_t(position >> 8), uint8_t(position), 0x80}),
                          std::move(item));
    }
    made.root.members.emplace_back("mItems", std::move(items));
    made.type_names = {"bench.Item", "bench.Root", "flip.Array", "flip.Blob", "flip.Int"};
    made.member_names = {"mItems", "mName", "mValue"};
    return made;
  }();
  return tree;
}

const std::vector<uint8_t>& bigTreeBytes()
{
  static const std::vector<uint8_t> bytes = []
  {
    std::vector<uint8_t> written;
    flip::DataConsumerMemory consumer(written);
    bigTree().write<flip::BackEndBinary>(consumer);
    return written;
  }();
  return bytes;
}

void BM_BinaryFormatWrite(benchmark::State& state)
{
  const flip::BackEndIR& tree = bigTree();
  std::vector<uint8_t> bytes;
  bytes.reserve(bigTreeBytes().size());
  for (auto _ : state)
  {
    bytes.clear();
    flip::DataConsumerMemory consumer(bytes);
    tree.write<flip::BackEndBinary>(consumer);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.counters["stream_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_BinaryFormatWrite)->Unit(benchmark::kMillisecond);

void BM_BinaryFormatRead(benchmark::State& state)
{
  const std::vector<uint8_t>& bytes = bigTreeBytes();
  for (auto _ : state)
  {
    flip::BackEndIR tree;
    tree.register_backend<flip::BackEndBinary>();
    flip::DataProviderMemory provider(bytes);
    if (!tree.read(provider))
      state.SkipWithError("the stream did not read");
    benchmark::DoNotOptimize(tree.root.members.size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_BinaryFormatRead)->Unit(benchmark::kMillisecond);

// Baseline: copying the same number of bytes.
void BM_BaselineMemcpy(benchmark::State& state)
{
  const std::vector<uint8_t>& bytes = bigTreeBytes();
  std::vector<uint8_t> copy(bytes.size());
  for (auto _ : state)
  {
    std::memcpy(copy.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_BaselineMemcpy)->Unit(benchmark::kMillisecond);

} // namespace
