// URI parsing and path coding against uriparser called directly as the
// baseline, and content URI resolution against building the same path by hand.

#include "vantrel/krv_uri_scheme/VantrelScheme.h"
#include "vantrel/network/Uri.h"
#include "vantrel/uri_utils/UriUtils.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <uriparser/Uri.h>

namespace
{

const std::string kUriText = "vantrel:/packs/krv-core-library/Track%20Presets/Templates/Drum%20Kit.json";
const std::string kPathText = "/Users/me/Music/Library/Track Presets/Drums/Kit 808 (copy).json";

void parseWithUriparser(benchmark::State& state)
{
  for (auto _ : state)
  {
    UriUriA parsed;
    const char* errorPos = nullptr;
    benchmark::DoNotOptimize(
        uriParseSingleUriExA(&parsed, kUriText.data(), kUriText.data() + kUriText.size(), &errorPos));
    uriFreeUriMembersA(&parsed);
  }
}
BENCHMARK(parseWithUriparser);

void parseUri(benchmark::State& state)
{
  for (auto _ : state)
    benchmark::DoNotOptimize(vantrel::network::uri(kUriText));
}
BENCHMARK(parseUri);

void escapeWithUriparser(benchmark::State& state)
{
  std::string out(kPathText.size() * 3 + 1, '\0');
  for (auto _ : state)
    benchmark::DoNotOptimize(
        uriEscapeExA(kPathText.data(), kPathText.data() + kPathText.size(), out.data(), URI_FALSE, URI_FALSE));
}
BENCHMARK(escapeWithUriparser);

void percentEncodePath(benchmark::State& state)
{
  for (auto _ : state)
    benchmark::DoNotOptimize(vantrel::uri_utils::percentEncodePath(kPathText));
}
BENCHMARK(percentEncodePath);

void joinPathByHand(benchmark::State& state)
{
  const vantrel::filesystem::path core("/Applications/Vessa.app/Library");
  for (auto _ : state)
    benchmark::DoNotOptimize(core / vantrel::filesystem::path("Samples/Kicks/k.wav"));
}
BENCHMARK(joinPathByHand);

void resolveVersionedPackUri(benchmark::State& state)
{
  const vantrel::krv_uri_scheme::Config config(vantrel::filesystem::path("/Applications/Vessa.app/Library"),
                                               std::nullopt, std::nullopt, std::nullopt);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        vantrel::krv_uri_scheme::resolveVantrelPath("/packs/krv-core-library/v1/Samples/Kicks/k.wav", config));
}
BENCHMARK(resolveVersionedPackUri);

} // namespace
