// A clip's whole note list goes through its byte form on every note edit:
// encoding and decoding the largest list the experiment commands build
// (18,432 notes), against copying the same bytes.

#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "flip/Vector.h"
#include "vantrel/flip_model/FMidiNote.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace
{

using namespace vantrel;
using namespace vantrel::flip_model;

// A checkerboard: pitches 48 to 83, steps of 1/32 beat, every other step per pitch.
std::vector<FMidiNote> checkerboard()
{
  std::vector<FMidiNote> notes;
  int id = 0;
  for (int pitch = 48; pitch <= 83; ++pitch)
    for (int step = 0; step < 1024; ++step)
      if ((pitch + step) % 2 == 0)
        notes.emplace_back(pitch, time::Beats(step / 32.0), time::Beats(1.0 / 32.0), 80.0f, 30.0f, true,
                           FMidiNote::PerNoteAutomations{}, Id(++id));
  return notes;
}

// Appends to `bytes` after clearing it, so its capacity is reused.
void encodeNotes(const std::vector<FMidiNote>& notes, std::vector<uint8_t>& bytes)
{
  bytes.clear();
  flip::StreamBinOut stream(bytes);
  for (const FMidiNote& note : notes)
    note.write(stream);
}

struct Fixture
{
  std::vector<FMidiNote> notes = checkerboard();
  std::vector<uint8_t> bytes = [this]
  {
    std::vector<uint8_t> b;
    encodeNotes(notes, b);
    return b;
  }();
};

const Fixture& fixture()
{
  static const Fixture instance;
  return instance;
}

// Baseline: the list's bytes copied with memcpy.
struct Memcpy
{
  static void encode(const Fixture& f, std::vector<uint8_t>& out)
  {
    std::memcpy(out.data(), f.bytes.data(), f.bytes.size());
  }
  static void decode(const Fixture& f, std::vector<uint8_t>& out)
  {
    std::memcpy(out.data(), f.bytes.data(), f.bytes.size());
  }
};

// The note list's own byte form, written and read as the clip's vector member does.
struct NoteListCodec
{
  static void encode(const Fixture& f, std::vector<uint8_t>& out) { encodeNotes(f.notes, out); }
  static void decode(const Fixture& f, std::vector<uint8_t>&)
  {
    benchmark::DoNotOptimize(flip::Vector<FMidiNote>::make_vector(f.bytes));
  }
};

template <typename Subject>
void BM_EncodeNoteList(benchmark::State& state)
{
  const Fixture& f = fixture();
  std::vector<uint8_t> out(f.bytes.size());
  for (auto _ : state)
  {
    Subject::encode(f, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.bytes.size()));
  state.counters["notes"] = double(f.notes.size());
}
BENCHMARK_TEMPLATE(BM_EncodeNoteList, Memcpy);
BENCHMARK_TEMPLATE(BM_EncodeNoteList, NoteListCodec);

template <typename Subject>
void BM_DecodeNoteList(benchmark::State& state)
{
  const Fixture& f = fixture();
  std::vector<uint8_t> out(f.bytes.size());
  for (auto _ : state)
  {
    Subject::decode(f, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.bytes.size()));
  state.counters["notes"] = double(f.notes.size());
}
BENCHMARK_TEMPLATE(BM_DecodeNoteList, Memcpy);
BENCHMARK_TEMPLATE(BM_DecodeNoteList, NoteListCodec);

} // namespace
