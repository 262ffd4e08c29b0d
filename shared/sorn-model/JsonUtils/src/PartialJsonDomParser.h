#pragma once

// The event handler behind loadFilteredJsonDom: it builds, from rapidjson's reader events, a document
// that holds only the values its filter paths select. A container that cannot hold anything selected
// is passed over by counting its brackets, so dropped parts of a large file cost no memory.

#include "vantrel/json_utils/ParseUtils.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <rapidjson/document.h>
#include <string>
#include <variant>
#include <vector>

namespace vantrel::json_utils
{

class PartialJsonDomParser
{
public:
  // Every filter path must be non-empty; the paths must outlive the parser.
  explicit PartialJsonDomParser(const FilterPaths& filterPaths);

  bool Null();
  bool Bool(bool b);
  bool Int(int i);
  bool Uint(unsigned i);
  bool Int64(std::int64_t i);
  bool Uint64(std::uint64_t i);
  bool Double(double d);
  // Only sent when numbers are read as text, which the loader never asks for.
  bool RawNumber(const char* text, rapidjson::SizeType length, bool copy);
  bool String(const char* text, rapidjson::SizeType length, bool copy);
  bool Key(const char* text, rapidjson::SizeType length, bool copy);
  bool StartObject();
  bool EndObject(rapidjson::SizeType memberCount);
  bool StartArray();
  bool EndArray(rapidjson::SizeType elementCount);

  // True when the reader was stopped at a container beyond kMaxJsonDepth.
  bool isTooDeep() const { return mTooDeep; }
  // The result, once the reader has finished without error.
  rapidjson::Document takeDocument() { return std::move(mDocument); }

private:
  struct JsonDocumentNode
  {
    const FilterPaths* filterPaths;
  };
  struct JsonObjectNode
  {
    rapidjson::Value value;
    std::optional<std::string> oCurrentKey;
    FilterPaths filterPaths;
    bool isIncluded;
  };
  struct JsonArrayNode
  {
    rapidjson::Value value;
    std::uint64_t index;
    FilterPaths filterPaths;
    bool isIncluded;
  };
  using Node = std::variant<JsonDocumentNode, JsonObjectNode, JsonArrayNode>;

  template <typename MakeValue>
  bool scalar(MakeValue&& makeValue);
  bool startContainer(bool isObject);
  template <typename ContainerNode>
  bool endContainer();
  bool isCurrentSubtreeIncluded() const;
  bool doesCurrentPathMatchFilter(bool startsContainer) const;
  FilterPaths getFilterPathsForSubtree() const;
  bool retainsCurrentValue() const;
  void processValue(rapidjson::Value&& value);
  void appendRetained(rapidjson::Value&& value);
  void advance();

  std::vector<Node> mStack;
  rapidjson::Document mDocument;
  // Containers open inside one that is passed over.
  std::size_t mSkippedDepth = 0;
  bool mTooDeep = false;
};

} // namespace vantrel::json_utils
