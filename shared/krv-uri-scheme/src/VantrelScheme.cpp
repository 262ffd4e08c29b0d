#include "vantrel/krv_uri_scheme/VantrelScheme.h"

#include "vantrel/debugging/Assert.h"
#include "vantrel/devices/wavetable/WavetableSprites.h"
#include "vantrel/filesystem/FileUtils.h"
#include "vantrel/filesystem/LexicalPathUtils.h"
#include "vantrel/filesystem/Operations.h"
#include "vantrel/uri_utils/UriUtils.h"

#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

// Reads as the contract it checks: when the first holds, the second must.
#define KRV_IMPLIES(condition, consequence) (!(condition) || (consequence))

namespace vantrel::krv_uri_scheme
{

using filesystem::path;

namespace
{

constexpr std::string_view kScheme = "vantrel";
constexpr std::string_view kCoreLibraryUriPrefix = "vantrel:/packs/krv-core-library/";

struct Split
{
  std::string_view segment;
  std::string_view remainder;
  bool hadSeparator;
};

// The text up to the first "/" and what follows that "/".
Split split(std::string_view text)
{
  const std::size_t separator = text.find('/');
  if (separator == std::string_view::npos)
    return {text, {}, false};
  return {text.substr(0, separator), text.substr(separator + 1), true};
}

struct CategoryFolder
{
  std::string_view key;
  std::string_view folder;
};

constexpr std::array<CategoryFolder, 4> kCategoryFolders = {{
    {"samples", "Samples"},
    {"track-presets", "Track Presets"},
    {"audio-effects", "Audio Effects"},
    {"songs", "Songs"},
}};

const devices::wavetable::WavetableSprites& spriteCatalogue()
{
  static const devices::wavetable::WavetableSprites catalogue;
  return catalogue;
}

// `candidate`, or nothing when it lies outside `base`: the URIs come from
// documents made elsewhere, and ".." must not lead out of the content folders.
std::optional<path> keptInside(path candidate, const path& base)
{
  if (!filesystem::isContainedOrEqual(candidate, base))
    return std::nullopt;
  return candidate;
}

std::optional<path> insideBase(const path& base, std::string_view rest)
{
  return keptInside(base / path(rest), base);
}

// `p` relative to `base` / `subFolder`, or nothing when `p` is not inside it.
std::optional<path> makeRelativeChildPath(const OptionalPath& base, std::string_view subFolder, const path& p)
{
  if (!base)
    return std::nullopt;
  path relative = p.lexically_relative(*base / path(subFolder));
  if (relative.empty() || relative.begin()->string() == "..")
    return std::nullopt;
  return relative;
}

std::optional<path> resolvePacks(std::string_view rest, const Config& config)
{
  const Split library = split(rest);
  if (library.segment != "built-ins" && library.segment != "krv-core-library")
    return std::nullopt;
  VANTREL_ASSERT(config.coreLibraryPath().has_value());
  const path coreLibrary = *config.coreLibraryPath();
  const std::string_view packPath = library.remainder;
  if (const Split version = split(packPath); version.segment == "v1")
    return insideBase(coreLibrary, version.remainder);

  auto inCore = insideBase(coreLibrary, packPath);
  if (!inCore || filesystem::exists_or_false(*inCore))
    return inCore;
  if (const auto fallback = config.coreLibraryWritableFallbackPath())
  {
    if (auto inFallback = insideBase(*fallback, packPath); inFallback && filesystem::exists_or_false(*inFallback))
      return inFallback;
  }
  return inCore;
}

std::optional<path> resolveBuiltIns(std::string_view rest, const Config& config)
{
  const Split key = split(rest);
  for (const CategoryFolder& category : kCategoryFolders)
  {
    if (category.key != key.segment)
      continue;
    VANTREL_ASSERT(config.coreLibraryPath().has_value());
    const path coreLibrary = *config.coreLibraryPath();
    return keptInside(coreLibrary / path(category.folder) / path(key.remainder), coreLibrary);
  }
  return std::nullopt;
}

std::optional<path> resolveDeviceResources(std::string_view rest, const Config& config)
{
  const Split kind = split(rest);
  if (kind.segment != "wavetable-sprites" || !kind.hadSeparator)
    return std::nullopt;
  // The name runs to the end of the text, "/" included.
  const std::string_view spriteName = kind.remainder;
  const auto found = spriteCatalogue().nameToIndex(std::string(spriteName).c_str());
  if (!found)
    return std::nullopt;
  VANTREL_ASSERT(config.deviceResourcesPath().has_value());
  const std::string categoryName =
      devices::wavetable::WavetableSprites::categoryNames()[static_cast<std::size_t>(found->first)];
  const std::string fileName = "Vector_Sprite_" + categoryName + " " + std::string(spriteName) + ".wav";
  return *config.deviceResourcesPath() / path("Vector") / path("Sprites") / path(fileName);
}

network::uri makeSchemeUri(std::string_view uriPath)
{
  return network::uri::fromComponents(kScheme, std::nullopt, uri_utils::percentEncodePath(uriPath));
}

} // namespace

Config::Config(OptionalPath coreLibraryPath, OptionalPath coreLibraryWritableFallbackPath, OptionalPath userLibraryPath,
               OptionalPath deviceResourcesPath)
    : moCoreLibraryPath(std::move(coreLibraryPath)),
      moCoreLibraryWritableFallbackPath(std::move(coreLibraryWritableFallbackPath)),
      moUserLibraryPath(std::move(userLibraryPath)), moDeviceResourcesPath(std::move(deviceResourcesPath))
{
  // clang-format off
  VANTREL_ASSERT(KRV_IMPLIES(moCoreLibraryPath, isValidPath(*moCoreLibraryPath)));
  VANTREL_ASSERT(KRV_IMPLIES( moCoreLibraryWritableFallbackPath, isValidPath(*moCoreLibraryWritableFallbackPath)));
  VANTREL_ASSERT(KRV_IMPLIES(moUserLibraryPath, isValidPath(*moUserLibraryPath)));
  VANTREL_ASSERT(KRV_IMPLIES(moDeviceResourcesPath, isValidPath(*moDeviceResourcesPath)));
  // clang-format on
}

bool Config::isValidPath(const path& p)
{
  return !p.root_directory().empty();
}

path Config::toWriteableFallbackPath(const path& p) const
{
  const auto relative = makeRelativeChildPath(moCoreLibraryPath, {}, p);
  if (!relative || !moCoreLibraryWritableFallbackPath)
    return p;
  return *moCoreLibraryWritableFallbackPath / *relative;
}

Config makeVirtualConfig()
{
  const path root("//<vfs>");
  Config config(root / "coreLibrary", root / "coreLibraryWritableFallback", root / "userLibrary",
                root / "deviceResources");
  for (const auto& folder : {config.coreLibraryPath(), config.coreLibraryWritableFallbackPath(),
                             config.userLibraryPath(), config.deviceResourcesPath()})
  {
    if (folder)
      filesystem::create_directories(*folder);
  }
  return config;
}

Config makeTestConfig()
{
  return Config(path("/mock-coreLibrary"), path("/mock-coreLibraryWritableFallback"), path("/mock-userLibrary"),
                path("/mock-deviceResources"));
}

std::optional<path> resolveVantrelPath(std::string_view uriPath, const Config& config)
{
  const std::string decoded = network::percentDecode(uriPath);
  if (decoded.empty() || decoded.front() != '/')
    return std::nullopt;
  // The system would cut a path at a NUL byte, after the containment check saw it whole.
  if (decoded.find('\0') != std::string::npos)
    return std::nullopt;
  const Split first = split(std::string_view(decoded).substr(1));
  if (first.segment == "packs")
    return resolvePacks(first.remainder, config);
  if (first.segment == "built-ins")
    return resolveBuiltIns(first.remainder, config);
  if (first.segment == "user-library")
  {
    VANTREL_ASSERT(config.userLibraryPath().has_value());
    return insideBase(*config.userLibraryPath(), first.remainder);
  }
  if (first.segment == "device-resources")
    return resolveDeviceResources(first.remainder, config);
  return std::nullopt;
}

UriPathResolver makeUriPathResolver(const Config& config)
{
  return [config](const network::uri& u) -> std::optional<path>
  {
    if (auto filePath = uri_utils::toPath(u))
      return filePath;
    if (u.scheme() == kScheme)
      return resolveVantrelPath(u.path(), config);
    return std::nullopt;
  };
}

network::uri uriFromPath(const path& p, const Config& config)
{
  auto packUri = [](const path& relative)
  {
    // "v1" right after the library is the version marker, so a top-level folder
    // of that name must come after one.
    if (relative.begin()->string() == "v1")
      return makeUri({"packs", "krv-core-library", "v1", relative.string()});
    return makeUri({"packs", "krv-core-library", relative.string()});
  };
  if (const auto relative = makeRelativeChildPath(config.coreLibraryPath(), {}, p))
    return packUri(*relative);
  if (const auto relative = makeRelativeChildPath(config.coreLibraryWritableFallbackPath(), {}, p))
    return packUri(*relative);
  if (const auto relative = makeRelativeChildPath(config.userLibraryPath(), {}, p))
    return makeUri({"user-library", relative->string()});
  return uri_utils::fromPath(p);
}

network::uri makeUri(const std::vector<std::string>& segments)
{
  std::string joined;
  for (std::size_t i = 0; i < segments.size(); ++i)
  {
    if (i > 0)
      joined += '/';
    joined += segments[i];
  }
  std::string collapsed;
  collapsed.reserve(joined.size() + 1);
  for (std::size_t i = 0; i < joined.size(); ++i)
  {
    collapsed += joined[i];
    if (joined.compare(i, 2, "//") == 0)
      ++i;
  }
  if (!collapsed.empty() && collapsed.front() != '/')
    collapsed.insert(collapsed.begin(), '/');
  return makeSchemeUri(collapsed);
}

network::uri makeWavetableSpriteUri(std::string_view spriteName)
{
  return makeSchemeUri("/device-resources/wavetable-sprites/" + std::string(spriteName));
}

bool isCoreLibraryUri(std::string_view uriText)
{
  return uriText.starts_with(kCoreLibraryUriPrefix);
}

} // namespace vantrel::krv_uri_scheme
