#include "PartialJsonDomParser.h"

#include "ParseErrors.h"
#include "vantrel/debugging/Assert.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <rapidjson/filereadstream.h>
#include <rapidjson/reader.h>
#include <stdexcept>
#include <system_error>

namespace vantrel::json_utils
{

namespace
{

// Whether a path's first step names the member or position that comes next in the top node.
bool startsWithKey(const FilterPath& path, const std::optional<std::string>& oKey)
{
  const auto* name = std::get_if<std::string>(&path.front());
  return name != nullptr && *name == *oKey;
}

bool startsWithKey(const FilterPath& path, std::uint64_t index)
{
  const auto* position = std::get_if<std::uint64_t>(&path.front());
  return position != nullptr && *position == index;
}

} // namespace

PartialJsonDomParser::PartialJsonDomParser(const FilterPaths& filterPaths)
{
  VANTREL_ASSERT(std::none_of(filterPaths.begin(), filterPaths.end(), [](const auto& path) { return path.empty(); }));
  mStack.emplace_back(JsonDocumentNode{&filterPaths});
}

bool PartialJsonDomParser::Null()
{
  return scalar([] { return rapidjson::Value(); });
}

bool PartialJsonDomParser::Bool(bool b)
{
  return scalar([b] { return rapidjson::Value(b); });
}

bool PartialJsonDomParser::Int(int i)
{
  return scalar([i] { return rapidjson::Value(i); });
}

bool PartialJsonDomParser::Uint(unsigned i)
{
  return scalar([i] { return rapidjson::Value(i); });
}

bool PartialJsonDomParser::Int64(std::int64_t i)
{
  return scalar([i] { return rapidjson::Value(i); });
}

bool PartialJsonDomParser::Uint64(std::uint64_t i)
{
  return scalar([i] { return rapidjson::Value(i); });
}

bool PartialJsonDomParser::Double(double d)
{
  return scalar([d] { return rapidjson::Value(d); });
}

bool PartialJsonDomParser::RawNumber(const char* text, rapidjson::SizeType length, bool copy)
{
  return String(text, length, copy);
}

bool PartialJsonDomParser::String(const char* text, rapidjson::SizeType length, bool)
{
  return scalar([&] { return rapidjson::Value(text, length, mDocument.GetAllocator()); });
}

bool PartialJsonDomParser::Key(const char* text, rapidjson::SizeType length, bool)
{
  if (mSkippedDepth > 0)
    return true;
  auto* objectNode = std::get_if<JsonObjectNode>(&mStack.back());
  if (objectNode == nullptr)
    VANTREL_ASSERT_FALSE();
  objectNode->oCurrentKey.emplace(text, length);
  return true;
}

bool PartialJsonDomParser::StartObject()
{
  return startContainer(true);
}

bool PartialJsonDomParser::StartArray()
{
  return startContainer(false);
}

bool PartialJsonDomParser::EndObject(rapidjson::SizeType)
{
  return endContainer<JsonObjectNode>();
}

bool PartialJsonDomParser::EndArray(rapidjson::SizeType)
{
  return endContainer<JsonArrayNode>();
}

template <typename ContainerNode>
bool PartialJsonDomParser::endContainer()
{
  if (mSkippedDepth > 0)
  {
    if (--mSkippedDepth == 0)
      advance();
    return true;
  }
  auto* node = std::get_if<ContainerNode>(&mStack.back());
  if (node == nullptr)
    VANTREL_ASSERT_FALSE();
  if constexpr (std::is_same_v<ContainerNode, JsonObjectNode>)
    VANTREL_ASSERT(node->value.IsObject());
  else
    VANTREL_ASSERT(node->value.IsArray());
  rapidjson::Value value(std::move(node->value));
  mStack.pop_back();
  VANTREL_ASSERT(!mStack.empty());
  processValue(std::move(value));
  return true;
}

template <typename MakeValue>
bool PartialJsonDomParser::scalar(MakeValue&& makeValue)
{
  if (mSkippedDepth > 0)
    return true;
  // Tested before the value is made, so a dropped string is never copied.
  if (retainsCurrentValue())
    appendRetained(makeValue());
  advance();
  return true;
}

bool PartialJsonDomParser::startContainer(bool isObject)
{
  const std::size_t openContainers = mStack.size() - 1 + mSkippedDepth;
  if (openContainers == kMaxJsonDepth)
  {
    mTooDeep = true;
    return false;
  }
  if (mSkippedDepth > 0)
  {
    ++mSkippedDepth;
    return true;
  }
  const bool included = isCurrentSubtreeIncluded() || doesCurrentPathMatchFilter(true);
  FilterPaths paths = getFilterPathsForSubtree();
  // Below the root, a container that is neither kept whole nor on the way to a kept value is dropped
  // with everything in it.
  if (!included && paths.empty() && !std::holds_alternative<JsonDocumentNode>(mStack.back()))
  {
    mSkippedDepth = 1;
    return true;
  }
  if (isObject)
    mStack.emplace_back(
        JsonObjectNode{rapidjson::Value(rapidjson::kObjectType), std::nullopt, std::move(paths), included});
  else
    mStack.emplace_back(JsonArrayNode{rapidjson::Value(rapidjson::kArrayType), 0, std::move(paths), included});
  return true;
}

bool PartialJsonDomParser::isCurrentSubtreeIncluded() const
{
  return std::visit(
      [](const auto& node)
      {
        if constexpr (std::is_same_v<std::decay_t<decltype(node)>, JsonDocumentNode>)
          return false;
        else
          return node.isIncluded;
      },
      mStack.back());
}

bool PartialJsonDomParser::doesCurrentPathMatchFilter(bool startsContainer) const
{
  return std::visit(
      [startsContainer](const auto& node)
      {
        using NodeType = std::decay_t<decltype(node)>;
        if constexpr (std::is_same_v<NodeType, JsonDocumentNode>)
        {
          return !startsContainer;
        }
        else
        {
          if constexpr (std::is_same_v<NodeType, JsonObjectNode>)
            VANTREL_ASSERT(node.oCurrentKey);
          return std::any_of(node.filterPaths.begin(), node.filterPaths.end(),
                             [&](const FilterPath& path)
                             {
                               if constexpr (std::is_same_v<NodeType, JsonObjectNode>)
                                 return startsWithKey(path, node.oCurrentKey) && (!startsContainer || path.size() == 1);
                               else
                                 return startsWithKey(path, node.index) && (!startsContainer || path.size() == 1);
                             });
        }
      },
      mStack.back());
}

FilterPaths PartialJsonDomParser::getFilterPathsForSubtree() const
{
  return std::visit(
      [](const auto& node)
      {
        using NodeType = std::decay_t<decltype(node)>;
        if constexpr (std::is_same_v<NodeType, JsonDocumentNode>)
        {
          return *node.filterPaths;
        }
        else
        {
          FilterPaths paths;
          for (const FilterPath& path : node.filterPaths)
          {
            bool matches = false;
            if constexpr (std::is_same_v<NodeType, JsonObjectNode>)
              matches = startsWithKey(path, node.oCurrentKey);
            else
              matches = startsWithKey(path, node.index);
            if (path.size() > 1 && matches)
              paths.emplace_back(path.begin() + 1, path.end());
          }
          return paths;
        }
      },
      mStack.back());
}

bool PartialJsonDomParser::retainsCurrentValue() const
{
  if (std::holds_alternative<JsonDocumentNode>(mStack.back()))
    return true;
  return isCurrentSubtreeIncluded() || doesCurrentPathMatchFilter(false);
}

void PartialJsonDomParser::processValue(rapidjson::Value&& value)
{
  if (retainsCurrentValue())
    appendRetained(std::move(value));
  advance();
}

void PartialJsonDomParser::appendRetained(rapidjson::Value&& value)
{
  auto& allocator = mDocument.GetAllocator();
  Node& top = mStack.back();
  if (std::holds_alternative<JsonDocumentNode>(top))
  {
    static_cast<rapidjson::Value&>(mDocument) = value;
  }
  else if (auto* objectNode = std::get_if<JsonObjectNode>(&top))
  {
    VANTREL_ASSERT(objectNode->oCurrentKey);
    rapidjson::Value name(objectNode->oCurrentKey->data(),
                          static_cast<rapidjson::SizeType>(objectNode->oCurrentKey->size()), allocator);
    objectNode->value.AddMember(name, value, allocator);
  }
  else
  {
    std::get<JsonArrayNode>(top).value.PushBack(value, allocator);
  }
}

void PartialJsonDomParser::advance()
{
  if (auto* arrayNode = std::get_if<JsonArrayNode>(&mStack.back()))
    ++arrayNode->index;
}

namespace
{

template <typename Stream>
rapidjson::Document parseFiltered(Stream& stream, const FilterPaths& filterPaths, std::size_t& endOffset)
{
  PartialJsonDomParser handler(filterPaths);
  rapidjson::Reader reader;
  const rapidjson::ParseResult outcome = reader.Parse<rapidjson::kParseDefaultFlags>(stream, handler);
  if (handler.isTooDeep())
    throw std::runtime_error(detail::tooDeepErrorText(outcome.Offset() - 1));
  if (outcome.IsError())
    throw std::runtime_error(detail::parseErrorText(outcome.Offset(), outcome.Code()));
  endOffset = stream.Tell();
  return handler.takeDocument();
}

struct FileCloser
{
  void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

rapidjson::Document loadFilteredJsonDom(const filesystem::path& p, const FilterPaths& filterPaths)
{
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(p.string().c_str(), "r"));
  if (!file)
    throw std::runtime_error("Couldn't open song '" + p.string()
                             + "', error: " + std::generic_category().message(errno));
  char buffer[4096];
  rapidjson::FileReadStream stream(file.get(), buffer, sizeof buffer);
  std::size_t endOffset = 0;
  rapidjson::Document document = parseFiltered(stream, filterPaths, endOffset);
  // The reader stops at a zero byte as at the end of the file; taking it shows whether more follows.
  stream.Take();
  if (stream.Tell() != endOffset)
    throw std::runtime_error(detail::parseErrorText(endOffset, rapidjson::kParseErrorDocumentRootNotSingular));
  return document;
}

rapidjson::Document loadFilteredJsonDom(const char* text, const FilterPaths& filterPaths)
{
  rapidjson::StringStream stream(text);
  std::size_t endOffset = 0;
  return parseFiltered(stream, filterPaths, endOffset);
}

} // namespace vantrel::json_utils
