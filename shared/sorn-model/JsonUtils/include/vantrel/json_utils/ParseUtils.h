#pragma once

// The entry layer for every JSON document the engine reads: songs, device presets and content files.
//
// `JsonInput` turns a file, a URI that resolves to a file, text, a buffer, a stream or a document
// handed over into a parsed document, and remembers the path and URI it came from so readers can
// resolve relative references. Syntax errors are kept as text and thrown by `jsonDoc`, so an input
// can be made early and read later; file errors throw at once. `loadFilteredJsonDom` streams a file
// or text through rapidjson's event reader and keeps only the values that a list of filter paths
// selects, so a large song's metadata can be read without holding the song.
//
// Documents use rapidjson's memory-pool allocator and own every value and string in it. Input
// nested deeper than `kMaxJsonDepth` containers is refused as a parse error, so hostile files can
// neither exhaust the stack here nor in the recursive readers and writers that walk the result.
// Nothing here has shared state: any thread may call it on its own objects.

#include "vantrel/filesystem/Path.h"
#include "vantrel/network/Uri.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <rapidjson/document.h>
#include <string>
#include <variant>
#include <vector>

namespace vantrel::json_utils
{

// Containers may nest this deep; one more level is a parse error.
inline constexpr std::size_t kMaxJsonDepth = 512;

// The parsed document, or the text of its parse error.
using ParseResult = std::variant<rapidjson::Document, std::string>;

// Parses exactly `length` bytes (no terminating zero needed), skipping a leading UTF-8 byte-order
// mark. Integers keep rapidjson's integer types; every other number is the double nearest its text,
// and one beyond the range of a double is an error. Never throws for bad input: the error comes back as
// "Parse error at offset <n>: <rapidjson's English message>", n counting from the buffer's first byte.
ParseResult parseJson(const char* text, std::size_t length);

// Pretty-printed text with two spaces per level and one final line feed; numbers in the shortest form
// that reads back as the same double. Throws std::runtime_error for a NaN or infinite number, which
// JSON cannot hold.
std::string writeJson(const rapidjson::Document& document);

class JsonInput
{
public:
  using UriResolver = std::function<std::optional<filesystem::path>(const network::uri&)>;

  // Reads the file the resolver gives for the URI and keeps that URI. Throws std::runtime_error
  // "Failed to resolve URI <uri>." when the resolver gives nothing, std::bad_function_call for an
  // empty resolver.
  JsonInput(const network::uri& uri, const UriResolver& resolver);
  // Reads the file and keeps the "file" URI of its canonical path.
  explicit JsonInput(const filesystem::path& p);
  explicit JsonInput(const std::string& text, std::optional<network::uri> uri = std::nullopt);
  JsonInput(const char* bytes, std::size_t size, std::optional<network::uri> uri = std::nullopt);
  // Zero-terminated text.
  explicit JsonInput(const char* text, std::optional<network::uri> uri = std::nullopt);
  // Takes the document over; the caller's document is left an empty one of its own.
  explicit JsonInput(rapidjson::Document&& document, std::optional<network::uri> uri = std::nullopt);
  // Reads the stream to its end.
  explicit JsonInput(std::istream& stream, std::optional<network::uri> uri = std::nullopt);

  // Both throw std::runtime_error with the parse error's text when the input did not parse.
  const rapidjson::Document& jsonDoc() const;
  rapidjson::Document& jsonDoc();

  std::optional<network::uri> uri() const { return moUri; }
  std::optional<filesystem::path> path() const { return moPath; }

private:
  std::optional<filesystem::path> moPath;
  ParseResult mResult;
  std::optional<network::uri> moUri;
};

// One step of a filter path: a member name or a position in an array. A name never equals a position.
using FilterPathElement = std::variant<std::string, std::uint64_t>;
// A non-empty list of steps from the root.
using FilterPath = std::vector<FilterPathElement>;
using FilterPaths = std::vector<FilterPath>;

// The document holding only what the filter paths select: a container on a filter path is kept whole;
// a value on the way to one is kept (a container with only its selected content, a scalar unchanged);
// everything else is dropped. The root is always kept. Retained array elements close up, so their
// positions can differ from the source's. Numbers use the reader's default precision and a byte-order
// mark is not skipped. Syntax errors throw std::runtime_error "Parse error at offset <n>: <message>".
// Every filter path must be non-empty.
//
// Reads the file in 4096-byte pieces and never holds it whole. Throws std::runtime_error
// "Couldn't open song '<path>', error: <system text>" when it cannot be opened.
rapidjson::Document loadFilteredJsonDom(const filesystem::path& p, const FilterPaths& filterPaths);
// Zero-terminated text; offsets count bytes from its start.
rapidjson::Document loadFilteredJsonDom(const char* text, const FilterPaths& filterPaths);

} // namespace vantrel::json_utils
