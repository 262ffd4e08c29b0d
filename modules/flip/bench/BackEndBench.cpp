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

// Baseline: copying the stream's bytes.
struct Memcpy
{
  void run(benchmark::State&)
  {
    std::memcpy(mCopy.data(), mBytes.data(), mBytes.size());
    benchmark::DoNotOptimize(mCopy.data());
    benchmark::ClobberMemory();
  }
  void report(benchmark::State&) const {}

  const std::vector<uint8_t>& mBytes = bigTreeBytes();
  std::vector<uint8_t> mCopy = std::vector<uint8_t>(mBytes.size());
};

// The tree written in the binary format.
struct BinaryFormatWrite
{
  BinaryFormatWrite() { mBytes.reserve(bigTreeBytes().size()); }
  void run(benchmark::State&)
  {
    mBytes.clear();
    flip::DataConsumerMemory consumer(mBytes);
    mTree.write<flip::BackEndBinary>(consumer);
    benchmark::DoNotOptimize(mBytes.data());
  }
  void report(benchmark::State& state) const { state.counters["stream_bytes"] = static_cast<double>(mBytes.size()); }

  const flip::BackEndIR& mTree = bigTree();
  std::vector<uint8_t> mBytes;
};

// The stream read back into a fresh tree.
struct BinaryFormatRead
{
  void run(benchmark::State& state)
  {
    flip::BackEndIR tree;
    tree.register_backend<flip::BackEndBinary>();
    flip::DataProviderMemory provider(mBytes);
    if (!tree.read(provider))
      state.SkipWithError("the stream did not read");
    benchmark::DoNotOptimize(tree.root.members.size());
  }
  void report(benchmark::State&) const {}

  const std::vector<uint8_t>& mBytes = bigTreeBytes();
};

// The 100,000-object tree's stream: written or read, against copying as many bytes.
template <typename Subject>
void BM_TreeStream(benchmark::State& state)
{
  Subject subject;
  for (auto _ : state)
    subject.run(state);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bigTreeBytes().size()));
  subject.report(state);
}

} // namespace

BENCHMARK_TEMPLATE(BM_TreeStream, Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TreeStream, BinaryFormatWrite)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TreeStream, BinaryFormatRead)->Unit(benchmark::kMillisecond);
