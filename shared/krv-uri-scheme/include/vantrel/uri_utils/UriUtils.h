#pragma once

// The bridge between filesystem paths and the URI text that documents, bundles
// and sample references store: "file" URIs for absolute paths, relative
// references for relative ones, and the path percent-encoding they share.

#include "vantrel/filesystem/Path.h"
#include "vantrel/network/Uri.h"

#include <optional>
#include <string>
#include <string_view>

namespace vantrel::uri_utils
{

// "file:///Users/me/a%20b.wav" for an absolute path; the reference
// "Samples/a%20b.wav" for a relative one.
network::uri fromPath(const filesystem::path& p);

// The decoded path of a "file" URI of this host (empty authority or
// "localhost") or of a relative reference; nothing for any other URI.
// Throws network::percent_decoding_error on a malformed escape.
std::optional<filesystem::path> toPath(const network::uri& u);

// Keeps letters, digits and "-._~/@;=" and writes every other byte as "%XX".
std::string percentEncodePath(std::string_view text);

// The decoded text, or nothing when an escape is malformed.
std::optional<std::string> decode(std::string_view text);

} // namespace vantrel::uri_utils
