#include "vantrel/filesystem/FileUtils.h"
#include "vantrel/json_utils/ParseUtils.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <random>
#include <string>
#include <unistd.h>

using namespace vantrel;
using namespace vantrel::json_utils;

namespace
{

// A song of about 50 MB: tracks of clips with notes and envelopes, devices with parameters, and the
// small "$schema" and "metadata" at either end.
const std::string& songText()
{
  static const std::string text = []
  {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::string out = R"({"$schema":"http://schema.vantrel.io/schema/song/1.7.3/song.json","tempo":120.0,"tracks":[)";
    const auto separate = [&out](int index) { out += index ? "," : ""; };
    for (int track = 0; out.size() < 50'000'000; ++track)
    {
      separate(track);
      out.append(R"({"name":"Track )").append(std::to_string(track)).append(R"(","devices":[)");
      for (int device = 0; device < 4; ++device)
      {
        separate(device);
        out += R"({"kind":"saturator","parameters":{)";
        for (int p = 0; p < 20; ++p)
        {
          separate(p);
          out.append("\"Param").append(std::to_string(p)).append("\":{\"value\":");
          out.append(std::to_string(unit(random)))
              .append(",\"id\":")
              .append(std::to_string(track * 100 + p))
              .append("}");
        }
        out += "}}";
      }
      out += R"(],"clipSlots":[)";
      for (int clip = 0; clip < 8; ++clip)
      {
        separate(clip);
        out += R"({"clip":{"name":"Clip","region":{"start":0.0,"end":16.0},"notes":[)";
        for (int note = 0; note < 64; ++note)
        {
          separate(note);
          out.append("{\"noteNumber\":").append(std::to_string(36 + note % 24)).append(",\"start\":");
          out.append(std::to_string(note * 0.25)).append(",\"duration\":0.25,\"velocity\":");
          out.append(std::to_string(unit(random) * 127)).append("}");
        }
        out +=
            R"(],"envelopes":[{"parameterId":3,"breakpoints":[{"time":0.0,"value":0.1},{"time":4.0,"value":0.9}]}]}})";
      }
      out += "]}";
    }
    out += R"(],"metadata":{"usedFeatures":["saturator","envelopes"]}})";
    return out;
  }();
  return text;
}

void bytesProcessed(benchmark::State& state)
{
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * songText().size()));
}

// Baseline: rapidjson's own whole-document parse of the same bytes.
struct RapidjsonDocument
{
  static bool parse(const std::string& text)
  {
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    return document.HasParseError();
  }
};

// Baseline: the same with rapidjson's full-precision number conversion.
struct RapidjsonDocumentFullPrecision
{
  static bool parse(const std::string& text)
  {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
    return document.HasParseError();
  }
};

// The library's `parseJson`.
struct ParseJson
{
  static std::size_t parse(const std::string& text) { return parseJson(text.data(), text.size()).index(); }
};

// The whole song parsed from memory.
template <typename Subject>
void BM_ParseSong(benchmark::State& state)
{
  const std::string& text = songText();
  for (auto _ : state)
    benchmark::DoNotOptimize(Subject::parse(text));
  bytesProcessed(state);
}

// The song on disk for the life of the program.
const filesystem::path& songFile()
{
  static const filesystem::detail::TempDirHelper folder(filesystem::createTempDir("json-bench"));
  static const filesystem::path file = [&]
  {
    filesystem::path p = folder.path() / "song.json";
    filesystem::writeToFile(p, songText());
    return p;
  }();
  return file;
}

// Baseline: reading the file in 4 KB pieces and nothing else.
struct ReadLoop4K
{
  std::size_t read()
  {
    const int fd = ::open(mPath.c_str(), O_RDONLY);
    std::size_t total = 0;
    for (ssize_t n; (n = ::read(fd, mBuffer, sizeof mBuffer)) > 0;)
      total += static_cast<std::size_t>(n);
    ::close(fd);
    return total;
  }

  const std::string mPath = songFile().string();
  char mBuffer[4096];
};

// The file loaded keeping only "$schema" and "metadata".
struct LoadFilteredSchemaAndMetadata
{
  rapidjson::SizeType read() { return loadFilteredJsonDom(mFile, mFilters).MemberCount(); }

  const filesystem::path& mFile = songFile();
  const FilterPaths mFilters = {{"$schema"}, {"metadata"}};
};

// The song file read from disk.
template <typename Subject>
void BM_ReadSongFile(benchmark::State& state)
{
  Subject subject;
  for (auto _ : state)
    benchmark::DoNotOptimize(subject.read());
  bytesProcessed(state);
}

} // namespace

BENCHMARK_TEMPLATE(BM_ParseSong, RapidjsonDocument)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ParseSong, RapidjsonDocumentFullPrecision)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ParseSong, ParseJson)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ReadSongFile, ReadLoop4K)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ReadSongFile, LoadFilteredSchemaAndMetadata)->Unit(benchmark::kMillisecond);
