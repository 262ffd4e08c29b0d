#include "vantrel/json_document/DocumentMigration.h"

#include <benchmark/benchmark.h>
#include <string>

using namespace vantrel::json_document;

namespace
{

// A 0.9.0 song of about 5 MB that every migrator has work in: clips with envelopes, limiters,
// saturators whose automation is converted, and racks.
const rapidjson::Document& oldSong()
{
  static const rapidjson::Document document = []
  {
    std::string text =
        "{\"$schema\":\"" + schemaUri("0.9.0", DocumentType::Song) + "\",\"stepArrangement\":{},\"tracks\":[";
    for (int track = 0; text.size() < 5'000'000; ++track)
    {
      const std::string id = std::to_string(track);
      text += (track ? "," : "") + std::string(R"({"isArmed":true,"sessionClips":[)");
      for (int clip = 0; clip < 16; ++clip)
      {
        text += (clip ? "," : "") + std::string(R"({"clip":{"id":1,"clipLoop":{},"isWarped":true,"envelopes":[)");
        text += R"({"parameterId":)" + id + R"(,"clipLoop":{},"breakpoints":[)";
        for (int point = 0; point < 32; ++point)
          text += (point ? "," : "") + std::string(R"({"time":)") + std::to_string(point) + R"(,"value":true})";
        text += "]}]}}";
      }
      text += R"(],"devices":[{"kind":"instrumentRack","deviceState":{},"chains":[{"devices":[)"
              R"({"kind":"limiter","parameters":{"LinkChannels":"On","Gain":1}},)"
              R"({"kind":"drumCell","parameters":{"Effect_LofiTone":1,"Gain":1}}]}]},)"
              R"({"kind":"saturator","parameters":{"PostClip":{"value":true,"presetValue":false,"id":)"
              + id + "}}}]}";
    }
    text += "]}";
    rapidjson::Document song;
    song.Parse(text.data(), text.size());
    return song;
  }();
  return document;
}

// Baseline: the fresh copy every migration needs, and nothing else.
struct CopyOnly
{
  static void migrate(rapidjson::Document&) {}
};

// The copy migrated from 0.9.0 to the current version.
struct CopyAndMigrateFrom090
{
  static void migrate(rapidjson::Document& copy) { migrateDocument(copy); }
};

template <typename Subject>
void BM_MigrateSong(benchmark::State& state)
{
  for (auto _ : state)
  {
    rapidjson::Document copy;
    copy.CopyFrom(oldSong(), copy.GetAllocator());
    Subject::migrate(copy);
    benchmark::DoNotOptimize(copy.MemberCount());
  }
}

} // namespace

BENCHMARK_TEMPLATE(BM_MigrateSong, CopyOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_MigrateSong, CopyAndMigrateFrom090)->Unit(benchmark::kMillisecond);
