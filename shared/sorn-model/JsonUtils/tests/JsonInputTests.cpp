#include "JsonUtilsTestHelpers.h"
#include "vantrel/filesystem/Operations.h"
#include "vantrel/json_utils/ParseUtils.h"
#include "vantrel/krv_uri_scheme/VantrelScheme.h"
#include "vantrel/testing/TemporaryFolder.h"
#include "vantrel/uri_utils/UriUtils.h"

#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

using namespace vantrel;
using namespace vantrel::json_utils;
using json_utils::testing::compact;
using json_utils::testing::writeBytes;
using ::testing::HasSubstr;

namespace
{
template <typename Exception, typename Make>
std::string messageOf(Make&& make)
{
  try
  {
    make();
  }
  catch (const Exception& e)
  {
    return e.what();
  }
  return "no exception";
}

const network::uri kSource("vantrel:/user-library/a.json");
} // namespace

TEST(JsonInput, EveryTextSourceParsesAtOnceAndKeepsOnlyTheGivenUri)
{
  const std::string text = R"({"x":[1,2]})";
  std::istringstream stream(text);
  rapidjson::Document handed;
  handed.Parse(text.c_str());

  std::vector<std::pair<const char*, JsonInput>> inputs;
  inputs.emplace_back("string", JsonInput(text, kSource));
  inputs.emplace_back("buffer", JsonInput(text.data(), text.size(), kSource));
  inputs.emplace_back("zero-terminated", JsonInput(text.c_str(), kSource));
  inputs.emplace_back("stream", JsonInput(stream, kSource));
  inputs.emplace_back("document", JsonInput(std::move(handed), kSource));
  for (auto& [name, input] : inputs)
  {
    SCOPED_TRACE(name);
    EXPECT_EQ(compact(input.jsonDoc()), text);
    EXPECT_EQ(input.uri(), kSource);
    EXPECT_FALSE(input.path());
  }
  EXPECT_FALSE(JsonInput(text).uri());

  // The caller's document is left empty but usable.
  EXPECT_TRUE(handed.IsNull());
  handed.SetObject().AddMember("k", 1, handed.GetAllocator());
  EXPECT_EQ(compact(handed), R"({"k":1})");
}

TEST(JsonInput, AParseErrorIsThrownByEveryReadOfTheDocument)
{
  std::istringstream empty;
  const JsonInput fromStream(empty);
  JsonInput fromText("{\"a\":}");
  for (int i = 0; i < 2; ++i)
  {
    EXPECT_EQ(messageOf<std::runtime_error>([&] { fromStream.jsonDoc(); }),
              "Parse error at offset 0: The document is empty.");
    EXPECT_EQ(messageOf<std::runtime_error>([&] { fromText.jsonDoc(); }), "Parse error at offset 5: Invalid value.");
  }
}

TEST(JsonInput, AFileKeepsItsPathAndTheFileUriOfItsCanonicalPath)
{
  vantrel::testing::TemporaryFolder folder("json-input");
  std::filesystem::create_directories(folder / "sub");
  writeBytes(folder / "sub/a b.json", "\xEF\xBB\xBF[true]");
  const filesystem::path roundabout((folder / "sub/../sub/a b.json").string());

  const JsonInput input(roundabout);
  EXPECT_EQ(compact(input.jsonDoc()), "[true]");
  EXPECT_EQ(input.path(), roundabout);
  const std::string canonical = std::filesystem::canonical(folder / "sub/a b.json").string();
  EXPECT_EQ(input.uri(), uri_utils::fromPath(filesystem::path(canonical)));
  EXPECT_EQ(input.uri()->string().rfind("file:///", 0), 0u);
  EXPECT_THAT(input.uri()->string(), HasSubstr("/sub/a%20b.json"));

  writeBytes(folder / "bad.json", "[1 2]");
  EXPECT_EQ(
      messageOf<std::runtime_error>([&] { JsonInput(filesystem::path((folder / "bad.json").string())).jsonDoc(); }),
      "Parse error at offset 3: Missing a comma or ']' after an array element.");
}

TEST(JsonInput, FilesThatCannotBeReadThrowAtConstruction)
{
  vantrel::testing::TemporaryFolder folder("json-input");
  const filesystem::path missing((folder / "missing.json").string());
  const filesystem::path unregistered("//<no-such-root>/song.json");
  for (const auto& p : {missing, unregistered})
  {
    SCOPED_TRACE(p.string());
    const std::string message = messageOf<filesystem::filesystem_error>([&] { JsonInput input(p); });
    EXPECT_THAT(message, HasSubstr("Failed opening/closing file"));
    EXPECT_THAT(message, HasSubstr(p.string()));
  }
}

TEST(JsonInput, AUriIsReadFromTheFileItsResolverGives)
{
  vantrel::testing::TemporaryFolder folder("json-input");
  const filesystem::path library(folder.path().string());
  writeBytes(folder / "a.json", R"({"v":1})");
  const krv_uri_scheme::Config config(std::nullopt, std::nullopt, library, std::nullopt);

  const JsonInput input(kSource, krv_uri_scheme::makeUriPathResolver(config));
  EXPECT_EQ(compact(input.jsonDoc()), R"({"v":1})");
  EXPECT_EQ(input.uri(), kSource);
  EXPECT_EQ(input.path(), library / "a.json");

  const network::uri unknown("vantrel:/nowhere/x%20y.json");
  EXPECT_EQ(messageOf<std::runtime_error>([&] { JsonInput(unknown, krv_uri_scheme::makeUriPathResolver(config)); }),
            "Failed to resolve URI vantrel:/nowhere/x%20y.json.");
  EXPECT_THROW(JsonInput(kSource, JsonInput::UriResolver()), std::bad_function_call);
  EXPECT_THAT(
      messageOf<filesystem::filesystem_error>(
          [&]
          { JsonInput(network::uri("vantrel:/user-library/none.json"), krv_uri_scheme::makeUriPathResolver(config)); }),
      HasSubstr("Failed opening/closing file"));
}

// Other programs read what writeJson writes as the same values.
TEST(WriteJson, PythonAndJqReadTheSameValues)
{
  const std::string text =
      R"({"name":"Caf\u00e9 \"quoted\" \\ tab\t","tempo":121.5,"tiny":1e-300,"big":1.7976931348623157e308,)"
      R"("negative":-42,"count":18446744073709551615,"flags":[true,false,null],"empty":{},"none":[],)"
      R"("nested":[[{"a":[0.1,0.2,0.30000000000000004]}]],"unicode":"\ud83c\udfb5 \u0001"})";
  ParseResult parsed = parseJson(text.data(), text.size());
  ASSERT_EQ(parsed.index(), 0u);
  vantrel::testing::TemporaryFolder folder("json-write");
  writeBytes(folder / "original.json", text);
  writeBytes(folder / "written.json", writeJson(std::get<0>(parsed)));

  const auto run = [&](const std::string& command, const char* file)
  {
    const std::string out = (folder / (std::string(file) + ".out")).string();
    const std::string line = command + " '" + (folder / file).string() + "' > '" + out + "'";
    EXPECT_EQ(std::system(line.c_str()), 0) << line;
    std::ifstream in(out);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string python = "/usr/bin/python3 -c 'import json,sys; "
                             "print(json.dumps(json.load(open(sys.argv[1], encoding=\"utf-8\")), sort_keys=True))'";
  const std::string fromPython = run(python, "original.json");
  EXPECT_THAT(fromPython, HasSubstr("18446744073709551615"));
  EXPECT_EQ(run(python, "written.json"), fromPython);
  const std::string fromJq = run("jq -S -c .", "original.json");
  EXPECT_THAT(fromJq, HasSubstr("\"tempo\":121.5"));
  EXPECT_EQ(run("jq -S -c .", "written.json"), fromJq);
}
