#pragma once

// The "vantrel" content URI scheme.
//
// Songs, presets and bundles name content as "vantrel:/packs/krv-core-library/...",
// "vantrel:/built-ins/<category>/...", "vantrel:/user-library/..." or
// "vantrel:/device-resources/wavetable-sprites/<sprite>" instead of by file
// paths, so that they keep pointing at the right file when the folders move. A
// Config names the folders; resolution maps a URI to a file path inside them and
// uriFromPath maps back. Other URIs ("file" URIs, relative references) go
// through uri_utils.
//
// Everything may run on any thread at once. Only "/packs/" URIs without "v1"
// look at the disk (existence checks); the rest is lexical.

#include "vantrel/filesystem/Path.h"
#include "vantrel/network/Uri.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::krv_uri_scheme
{

using OptionalPath = std::optional<filesystem::path>;

// The four base folders of the scheme; each one that is set has a root directory.
class Config
{
public:
  Config(OptionalPath coreLibraryPath, OptionalPath coreLibraryWritableFallbackPath, OptionalPath userLibraryPath,
         OptionalPath deviceResourcesPath);

  // True for a path with a root directory ("//<vfs>/x" counts).
  static bool isValidPath(const filesystem::path& p);

  // Content that ships with the app, read-only.
  OptionalPath coreLibraryPath() const { return moCoreLibraryPath; }
  // A writable folder with the core library's layout, for pack content the core library lacks.
  OptionalPath coreLibraryWritableFallbackPath() const { return moCoreLibraryWritableFallbackPath; }
  OptionalPath userLibraryPath() const { return moUserLibraryPath; }
  // The audio files of wavetable sprites.
  OptionalPath deviceResourcesPath() const { return moDeviceResourcesPath; }

  // A path inside the core library moved to the same place in the writable
  // fallback; any other path (or any path without a fallback) unchanged.
  filesystem::path toWriteableFallbackPath(const filesystem::path& p) const;

private:
  OptionalPath moCoreLibraryPath;
  OptionalPath moCoreLibraryWritableFallbackPath;
  OptionalPath moUserLibraryPath;
  OptionalPath moDeviceResourcesPath;
};

// Folders "coreLibrary", "coreLibraryWritableFallback", "userLibrary" and
// "deviceResources" under the virtual root "//<vfs>", created there (a virtual
// filesystem must be registered under that root). Throws filesystem_error when a
// folder cannot be created.
Config makeVirtualConfig();

// Folders "/mock-coreLibrary", "/mock-coreLibraryWritableFallback",
// "/mock-userLibrary" and "/mock-deviceResources"; nothing is created.
Config makeTestConfig();

// The file a "vantrel" URI's path (still percent-encoded) names, or nothing for
// a form the scheme does not know. A path that would leave its base folder
// (through ".." segments, also encoded ones) or holds a NUL byte gives nothing.
// Throws network::percent_decoding_error on a malformed escape.
std::optional<filesystem::path> resolveVantrelPath(std::string_view uriPath, const Config& config);

using UriPathResolver = std::function<std::optional<filesystem::path>(const network::uri&)>;

// Resolves "file" URIs of this host, relative references and "vantrel" URIs;
// the callable keeps its own copy of the Config.
UriPathResolver makeUriPathResolver(const Config& config);

// The "vantrel" URI of a file in the core library, its fallback or the user
// library; a "file" URI or relative reference for any other path.
network::uri uriFromPath(const filesystem::path& p, const Config& config);

// "vantrel:" and the segments joined with "/", percent-encoded.
network::uri makeUri(const std::vector<std::string>& segments);

network::uri makeWavetableSpriteUri(std::string_view spriteName);

// True for URI text that begins with "vantrel:/packs/krv-core-library/".
bool isCoreLibraryUri(std::string_view uriText);

} // namespace vantrel::krv_uri_scheme
