#include "JsonUtilsTestHelpers.h"
#include "vantrel/json_utils/ParseUtils.h"
#include "vantrel/testing/DeathTest.h"
#include "vantrel/testing/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <random>

using namespace vantrel::json_utils;
using vantrel::json_utils::testing::compact;
using vantrel::json_utils::testing::nested;
using vantrel::json_utils::testing::writeBytes;

namespace
{
const FilterPaths kSchemaAndMetadata = {{"$schema"}, {"metadata"}};

// Both loaders, the text one and the file one, must give the same outcome.
struct Outcome
{
  std::string fromText;
  std::string fromFile;
};

std::string attempt(const std::function<rapidjson::Document()>& load)
{
  try
  {
    return compact(load());
  }
  catch (const std::runtime_error& e)
  {
    return e.what();
  }
}

Outcome loadBoth(const std::string& text, const FilterPaths& filters)
{
  vantrel::testing::TemporaryFolder folder("json-filter");
  writeBytes(folder / "song.json", text);
  const vantrel::filesystem::path file((folder / "song.json").string());
  return {attempt([&] { return loadFilteredJsonDom(text.c_str(), filters); }),
          attempt([&] { return loadFilteredJsonDom(file, filters); })};
}

struct Case
{
  const char* name;
  std::string text;
  FilterPaths filters;
  std::string expected;
};

void expectBothLoaders(const std::vector<Case>& cases)
{
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const Outcome outcome = loadBoth(c.text, c.filters);
    EXPECT_EQ(outcome.fromText, c.expected);
    EXPECT_EQ(outcome.fromFile, c.expected);
  }
}

// An independent reading of what the filter keeps, on a whole document.
rapidjson::Value keep(const rapidjson::Value& value, const FilterPaths& paths,
                      rapidjson::Document::AllocatorType& allocator)
{
  const bool whole = std::any_of(paths.begin(), paths.end(), [](const FilterPath& p) { return p.empty(); });
  if (whole || !(value.IsObject() || value.IsArray()))
    return rapidjson::Value(value, allocator);
  const auto below = [&](const FilterPathElement& key)
  {
    FilterPaths result;
    for (const FilterPath& p : paths)
      if (p.front() == key)
        result.emplace_back(p.begin() + 1, p.end());
    return result;
  };
  if (value.IsObject())
  {
    rapidjson::Value result(rapidjson::kObjectType);
    for (const auto& member : value.GetObject())
      if (const FilterPaths sub = below(std::string(member.name.GetString(), member.name.GetStringLength()));
          !sub.empty())
        result.AddMember(rapidjson::Value(member.name, allocator), keep(member.value, sub, allocator), allocator);
    return result;
  }
  rapidjson::Value result(rapidjson::kArrayType);
  for (rapidjson::SizeType i = 0; i < value.Size(); ++i)
    if (const FilterPaths sub = below(std::uint64_t{i}); !sub.empty())
      result.PushBack(keep(value[i], sub, allocator), allocator);
  return result;
}
} // namespace

TEST(LoadFilteredJsonDom, KeepsOnlyWhatTheFilterPathsSelect)
{
  const std::string song =
      R"({"$schema":"s","tracks":[{"name":"A","devices":[]},{"name":"B","x":[1]},{"name":"C"},4,5],)"
      R"("metadata":{"usedFeatures":["f"],"other":2},"scenes":[]})";
  expectBothLoaders({
      {"schema and metadata in source order", song, kSchemaAndMetadata,
       R"({"$schema":"s","metadata":{"usedFeatures":["f"],"other":2}})"},
      {"one member of the second track", song, {{"tracks", 1u, "name"}}, R"({"tracks":[{"name":"B"}]})"},
      {"the third track", song, {{"tracks", 2u}}, R"({"tracks":[{"name":"C"}]})"},
      {"a scalar on the way to a path", song, {{"tracks", 3u, "name"}}, R"({"tracks":[4]})"},
      {"a string metadata is kept",
       R"({"metadata":"text","a":1})",
       {{"metadata", "usedFeatures"}},
       R"({"metadata":"text"})"},
      {"a metadata without the feature list stays as an empty object",
       R"({"metadata":{"a":1}})",
       {{"metadata", "usedFeatures"}},
       R"({"metadata":{}})"},
      {"an array root keeps nothing of its members", R"([{"tracks":1}])", {{"tracks"}}, "[]"},
      {"a number root", "12", {{"tracks"}}, "12"},
      {"no filter paths", song, {}, "{}"},
      {"a name never matches a position", song, {{"tracks", "0"}}, R"({"tracks":[]})"},
      {"a position never matches a name", R"({"0":1})", {{0u}}, "{}"},
      {"a repeated member is kept twice", R"({"a":1,"b":2,"a":[3]})", {{"a"}}, R"({"a":1,"a":[3]})"},
      {"paths that share a head",
       song,
       {{"tracks", 0u, "name"}, {"tracks", 4u}, {"tracks", 0u, "devices"}},
       R"({"tracks":[{"name":"A","devices":[]},5]})"},
  });
}

TEST(LoadFilteredJsonDom, SyntaxErrorsThrowWithTheirOffset)
{
  using namespace std::string_literals;
  const std::string tooDeep = "Objects and arrays nested deeper than 512 levels.";
  expectBothLoaders({
      {"a byte-order mark is not skipped", "\xEF\xBB\xBF{}", kSchemaAndMetadata,
       "Parse error at offset 0: Invalid value."},
      {"whitespace only", "  \n ", kSchemaAndMetadata, "Parse error at offset 4: The document is empty."},
      {"a second root value", "{}\n[]", kSchemaAndMetadata,
       "Parse error at offset 3: The document root must not be followed by other values."},
      {"an error inside a dropped part", R"({"tracks":[1,,2]})", kSchemaAndMetadata,
       "Parse error at offset 13: Invalid value."},
      {"deepest nesting allowed, dropped", nested(512), {}, "[]"},
      {"deepest nesting allowed, kept", nested(512), {{0u}}, nested(512)},
      {"one level deeper, dropped", nested(513), {}, "Parse error at offset 512: " + tooDeep},
      {"one level deeper, kept", nested(513), {{0u}}, "Parse error at offset 512: " + tooDeep},
      {"far deeper than a stack allows", nested(1000000), {}, "Parse error at offset 512: " + tooDeep},
      {"one level deeper on a path",
       R"({"a":)" + nested(512) + "}",
       {{"a", 0u, 0u}},
       "Parse error at offset 516: " + tooDeep},
  });
}

TEST(LoadFilteredJsonDom, AFileIsReadToItsLastByte)
{
  using namespace std::string_literals;
  const std::string notSingular = "The document root must not be followed by other values.";
  std::string lastInFirstPiece = "{}" + std::string(4093, ' ') + "\0"s;
  ASSERT_EQ(lastInFirstPiece.size(), 4096u);
  const std::pair<std::string, std::string> cases[] = {
      {"{}" + std::string(4094, ' '), "{}"},
      {"{}" + std::string(5000, ' '), "{}"},
      {"{} \0 "s, "Parse error at offset 3: " + notSingular},
      {lastInFirstPiece, "Parse error at offset 4095: " + notSingular},
      {lastInFirstPiece + "  ", "Parse error at offset 4095: " + notSingular},
  };
  for (const auto& [text, expected] : cases)
  {
    SCOPED_TRACE(text.size());
    EXPECT_EQ(loadBoth(text, kSchemaAndMetadata).fromFile, expected);
  }
}

TEST(LoadFilteredJsonDom, AFileThatCannotBeOpenedIsNamedInTheError)
{
  vantrel::testing::TemporaryFolder folder("json-filter");
  const vantrel::filesystem::path missing((folder / "gone.json").string());
  EXPECT_EQ(attempt([&] { return loadFilteredJsonDom(missing, kSchemaAndMetadata); }),
            "Couldn't open song '" + missing.string() + "', error: No such file or directory");
}

// Random documents and random filter paths, checked against a filter applied to the whole document.
TEST(LoadFilteredJsonDom, AgreesWithFilteringTheWholeDocument)
{
  const std::uint64_t seed = 977;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937_64 random(seed);
  const auto pick = [&](std::uint64_t n) { return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(random); };
  const char* names[] = {"a", "b", "tracks", "metadata", "$schema"};

  std::function<void(std::string&, int)> generate = [&](std::string& out, int depth)
  {
    const auto kind = pick(depth > 4 ? 4 : 7);
    if (kind == 0)
      out += std::to_string(static_cast<std::int64_t>(random() >> (1 + pick(63))) - 40);
    else if (kind == 1)
      out += "\"s" + std::to_string(pick(100)) + "\"";
    else if (kind == 2)
      out += std::vector<std::string>{"true", "false", "null", "0.5", "-1e-7"}[pick(5)];
    else if (kind == 3)
      out += "[]";
    else if (kind == 4)
    {
      out += '[';
      for (auto n = pick(5), i = decltype(n){0}; i < n; ++i)
      {
        out += i ? "," : "";
        generate(out, depth + 1);
      }
      out += ']';
    }
    else
    {
      out += '{';
      for (auto n = pick(5), i = decltype(n){0}; i < n; ++i)
      {
        out += std::string(i ? "," : "") + "\"" + names[pick(5)] + "\":";
        generate(out, depth + 1);
      }
      out += '}';
    }
  };

  for (int round = 0; round < 300; ++round)
  {
    std::string text;
    generate(text, 0);
    FilterPaths filters(pick(4));
    for (FilterPath& path : filters)
    {
      path.resize(1 + pick(4));
      for (FilterPathElement& element : path)
        element = pick(2) ? FilterPathElement(std::string(names[pick(5)])) : FilterPathElement(pick(4));
    }
    SCOPED_TRACE(text);
    rapidjson::Document whole;
    whole.Parse(text.c_str());
    ASSERT_FALSE(whole.HasParseError());
    rapidjson::Document reference;
    static_cast<rapidjson::Value&>(reference) = keep(whole, filters, reference.GetAllocator());
    const Outcome outcome = loadBoth(text, filters);
    ASSERT_EQ(outcome.fromText, compact(reference));
    ASSERT_EQ(outcome.fromFile, compact(reference));
  }
}

TEST(LoadFilteredJsonDomDeathTest, AnEmptyFilterPathIsAContractFailure)
{
  const FilterPaths filters = {{"metadata"}, {}};
  VANTREL_EXPECT_ASSERTION_DEATH(loadFilteredJsonDom("{}", filters),
                                 "ASSERT 'std::none_of\\(.*path.empty\\(\\).*\\)': expression failed in file "
                                 "'shared/sorn-model/JsonUtils/src/PartialJsonDomParser.cpp:[0-9]+'");
}
