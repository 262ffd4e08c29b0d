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

// Baseline: uriparser called directly.
struct Uriparser
{
  int parse() const
  {
    UriUriA parsed;
    const char* errorPos = nullptr;
    const int result = uriParseSingleUriExA(&parsed, kUriText.data(), kUriText.data() + kUriText.size(), &errorPos);
    uriFreeUriMembersA(&parsed);
    return result;
  }
  char* escape()
  {
    return uriEscapeExA(kPathText.data(), kPathText.data() + kPathText.size(), mOut.data(), URI_FALSE, URI_FALSE);
  }

  std::string mOut = std::string(kPathText.size() * 3 + 1, '\0');
};

// The library's URI parser and path coding.
struct VantrelUri
{
  static auto parse() { return vantrel::network::uri(kUriText); }
  static auto escape() { return vantrel::uri_utils::percentEncodePath(kPathText); }
};

template <typename Subject>
void BM_ParseUri(benchmark::State& state)
{
  Subject subject;
  for (auto _ : state)
    benchmark::DoNotOptimize(subject.parse());
}

template <typename Subject>
void BM_PercentEncodePath(benchmark::State& state)
{
  Subject subject;
  for (auto _ : state)
    benchmark::DoNotOptimize(subject.escape());
}

// Baseline: the sample's path joined to the core library folder by hand.
struct JoinPathByHand
{
  vantrel::filesystem::path resolve() const { return mCore / vantrel::filesystem::path("Samples/Kicks/k.wav"); }

  const vantrel::filesystem::path mCore{"/Applications/Vessa.app/Library"};
};

// The scheme resolving a versioned pack URI path.
struct ResolveVantrelPath
{
  auto resolve() const
  {
    return vantrel::krv_uri_scheme::resolveVantrelPath("/packs/krv-core-library/v1/Samples/Kicks/k.wav", mConfig);
  }

  const vantrel::krv_uri_scheme::Config mConfig{vantrel::filesystem::path("/Applications/Vessa.app/Library"),
                                                std::nullopt, std::nullopt, std::nullopt};
};

template <typename Subject>
void BM_ResolvePackUri(benchmark::State& state)
{
  const Subject subject;
  for (auto _ : state)
    benchmark::DoNotOptimize(subject.resolve());
}

} // namespace

BENCHMARK_TEMPLATE(BM_ParseUri, Uriparser);
BENCHMARK_TEMPLATE(BM_ParseUri, VantrelUri);
BENCHMARK_TEMPLATE(BM_PercentEncodePath, Uriparser);
BENCHMARK_TEMPLATE(BM_PercentEncodePath, VantrelUri);
BENCHMARK_TEMPLATE(BM_ResolvePackUri, JoinPathByHand);
BENCHMARK_TEMPLATE(BM_ResolvePackUri, ResolveVantrelPath);
