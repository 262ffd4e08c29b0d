// Device identifiers and their URI text: the grammar, the percent-coding of
// the parts and the signal types of the categories, checked against tables,
// against std::regex on the grammar's own expression and against python's
// urllib.

#include "detail/DeviceUri.h"
#include "vantrel/flip_model/DeviceIdentifier.h"
#include "vantrel/testing/TemporaryFolder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iomanip>
#include <optional>
#include <random>
// GCC 12 reports a false maybe-uninitialized inside std::regex's own code.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace vantrel::flip_model
{
namespace
{

using Category = DeviceIdentifier::Category;

DeviceIdentifier identifier(std::string vendor, std::string classId, std::string name, Category category)
{
  DeviceIdentifier id;
  id.vendor = std::move(vendor);
  id.classId = std::move(classId);
  id.name = std::move(name);
  id.category = category;
  return id;
}

std::string encoded(std::string_view part, bool encodeSlash, bool encodeQuestion, bool encodeHash)
{
  std::ostringstream out;
  detail::percentEncode(out, part, encodeSlash, encodeQuestion, encodeHash);
  return out.str();
}

TEST(DeviceIdentifierTest, ValidUrisGiveTheirDecodedParts)
{
  struct Case
  {
    std::string text;
    DeviceIdentifier expected;
  };
  const Case cases[] = {
      {"device:vantrel:audiofx:reverb", identifier("vantrel", "reverb", "", Category::kAudioEffect)},
      {"device:vantrel:instr:instrumentRack", identifier("vantrel", "instrumentRack", "", Category::kInstrument)},
      {"device:vantrel:audiofx:chorus?n=My%20Chorus",
       identifier("vantrel", "chorus", "My Chorus", Category::kAudioEffect)},
      {"device:vantrel:instr:a:b/c", identifier("vantrel", "a:b/c", "", Category::kInstrument)},
      {"device:vantrel:instr:a%3Fb?n=x%23y", identifier("vantrel", "a?b", "x#y", Category::kInstrument)},
      {"device:vantrel:midifx:arp?n=a?b&c=d", identifier("vantrel", "arp", "a?b&c=d", Category::kMidiEffect)},
      {"device:Other_9:midifx:x", identifier("Other_9", "x", "", Category::kMidiEffect)},
      {"device:vantrel:audiofx:a%3Fb%23c%20d?n=x/y?z%23w",
       identifier("vantrel", "a?b#c d", "x/y?z#w", Category::kAudioEffect)},
      {"device:vantrel:instr:caf%C3%A9?n=%E2%99%AA",
       identifier("vantrel", "caf\xC3\xA9", "\xE2\x99\xAA", Category::kInstrument)},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    const DeviceIdentifier id = makeDeviceIdentifier(c.text);
    EXPECT_TRUE(id.isValid());
    EXPECT_EQ(id, c.expected);
  }
}

TEST(DeviceIdentifierTest, TextsOutsideTheGrammarGiveTheInvalidIdentifier)
{
  const char* const texts[] = {
      "device:vantrel:audiofx:reverb?x=1",
      "device:vantrel:audiofx:reverb#a",
      "device:vantrel:audiofx:reverb?n=",
      "device:vantrel:synth:reverb",
      "device:vantrel:instr:",
      "Device:vantrel:instr:instrumentRack",
      "device:vantrel-x:instr:instrumentRack",
      "",
      "device:",
      "device::instr:x",
      "device:vantrel:instr",
      "device:vantrel:instruments:x",
      "device:vantrel:audiofx:?n=x",
      "device:vantrel:audiofx:a?n=b#c",
      " device:vantrel:instr:x",
  };
  for (const char* text : texts)
  {
    SCOPED_TRACE(text);
    const DeviceIdentifier id = makeDeviceIdentifier(text);
    EXPECT_FALSE(id.isValid());
    EXPECT_EQ(id, DeviceIdentifier());
  }
}

TEST(DeviceIdentifierTest, WritingEncodesEachPartByItsOwnRulesAndParsesBack)
{
  const DeviceIdentifier id = identifier("vantrel", "a?b#c d", "x/y?z#w", Category::kAudioEffect);
  EXPECT_EQ(id.to_string(), "device:vantrel:audiofx:a%3Fb%23c%20d?n=x/y?z%23w");
  EXPECT_EQ(makeDeviceIdentifier(id.to_string()), id);
  std::ostringstream printed;
  printed << id;
  EXPECT_EQ(printed.str(), id.to_string());

  EXPECT_EQ(identifier("vantrel", "drumRack", "", Category::kInstrument).to_string(), "device:vantrel:instr:drumRack");
  EXPECT_EQ(identifier("vantrel", "100%/x", "50% & more", Category::kMidiEffect).to_string(),
            "device:vantrel:midifx:100%25/x?n=50%25%20&%20more");

  // A vendor outside the grammar is written, but does not read back.
  const DeviceIdentifier hyphen = identifier("a-b", "x", "", Category::kInstrument);
  EXPECT_EQ(hyphen.to_string(), "device:a-b:instr:x");
  EXPECT_FALSE(makeDeviceIdentifier(hyphen.to_string()).isValid());
}

TEST(DeviceIdentifierTest, AnIncompleteIdentifierWritesNothing)
{
  const DeviceIdentifier incomplete[] = {
      identifier("", "reverb", "n", Category::kAudioEffect),
      identifier("vantrel", "", "n", Category::kAudioEffect),
      identifier("vantrel", "reverb", "n", Category::kUndefined),
      DeviceIdentifier(),
  };
  for (const DeviceIdentifier& id : incomplete)
  {
    EXPECT_FALSE(id.isValid());
    EXPECT_EQ(id.to_string(), "");
  }
}

TEST(DeviceIdentifierTest, EachCategoryImpliesItsSignalTypes)
{
  struct Case
  {
    Category category;
    FSignalType input;
    FSignalType output;
  };
  const Case cases[] = {
      {Category::kUndefined, FSignalType::kNone, FSignalType::kNone},
      {Category::kInstrument, FSignalType::kMidi, FSignalType::kAudio},
      {Category::kAudioEffect, FSignalType::kAudio, FSignalType::kAudio},
      {Category::kMidiEffect, FSignalType::kMidi, FSignalType::kMidi},
  };
  for (const Case& c : cases)
  {
    const DeviceIdentifier id = identifier("vantrel", "x", "", c.category);
    EXPECT_EQ(inputSignalType(id), c.input) << static_cast<int>(c.category);
    EXPECT_EQ(outputSignalType(id), c.output) << static_cast<int>(c.category);
  }
}

TEST(DeviceIdentifierTest, DecodingKeepsMalformedEscapesAsWritten)
{
  const std::pair<std::string, std::string> cases[] = {
      {"100%", "100%"}, {"%4", "%4"},   {"%zz", "%zz"}, {"%%41", "%A"},     {"%4a", "J"},
      {"%4A", "J"},     {"a%2", "a%2"}, {"%", "%"},     {"plain", "plain"}, {"%00%FF", std::string("\0\xFF", 2)},
  };
  for (const auto& [text, decoded] : cases)
    EXPECT_EQ(detail::decodeString(text), decoded) << text;
}

TEST(DeviceIdentifierTest, AVeryLongUriParsesWithoutDeepRecursion)
{
  const std::string classId(1 << 20, 'x');
  const std::string name(1 << 20, 'y');
  const DeviceIdentifier id = makeDeviceIdentifier("device:vantrel:instr:" + classId + "?n=" + name);
  EXPECT_EQ(id, identifier("vantrel", classId, name, Category::kInstrument));
  EXPECT_FALSE(makeDeviceIdentifier("device:vantrel:instr:" + classId + "#").isValid());
}

// Short texts slot by slot along the grammar, each slot sometimes right and
// sometimes wrong, so that both matches and near misses are common.
std::string randomUriText(std::mt19937& random)
{
  using Choices = std::vector<std::string>;
  const auto pick = [&](const Choices& choices)
  { return choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(random)]; };
  const Choices loose = {"a", "Z", "/", ":", "%41", "%", " ", "\xC3\xA9", "?", "#", "n=", "&", "="};
  const auto pieces = [&](size_t most)
  {
    std::string text;
    for (size_t n = std::uniform_int_distribution<size_t>(0, most)(random); n > 0; --n)
      text += pick(loose);
    return text;
  };
  const Choices colon = {":", ":", ":", ":", ":", "", "/"};
  std::string text = pick({"device:", "device:", "device:", "device:", "device:", "Device:", "device", ""});
  text += pick({"vantrel", "vantrel", "v_1", "Z9", "", "a-b", "?"}) + pick(colon);
  text += pick({"audiofx", "midifx", "instr", "audiofx", "midifx", "instr", "synth", "instrx", ""}) + pick(colon);
  text += pick({"a", "Z", "%41", ":"}) + pieces(3);
  text += pick({"", "", "", "?n=", "?n=", "?n=", "?", "?x=", "#", "?n"}) + pieces(3);
  return text;
}

TEST(DeviceIdentifierTest, TheScannerMatchesExactlyWhatTheGrammarsExpressionMatches)
{
  const std::regex grammar("^device:([a-zA-Z0-9_]+):(audiofx|midifx|instr):([^?#]+)(\\?n=([^#]+))?");
  const unsigned seed = 20261218;
  std::mt19937 random(seed);
  size_t matches = 0;
  for (int i = 0; i < 20000; ++i)
  {
    const std::string text = randomUriText(random);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", text \"" + text + "\"");
    std::smatch groups;
    const bool matched = std::regex_match(text, groups, grammar);
    const std::optional<detail::DeviceUriParts> parts = detail::scanDeviceUri(text);
    ASSERT_EQ(parts.has_value(), matched);
    if (!matched)
      continue;
    ++matches;
    EXPECT_EQ(parts->vendor, groups.str(1));
    EXPECT_EQ(parts->category, groups.str(2));
    EXPECT_EQ(parts->classId, groups.str(3));
    EXPECT_EQ(parts->name.has_value(), groups[5].matched);
    EXPECT_EQ(parts->name.value_or(""), groups.str(5));
  }
  // The texts reach the interesting cases often enough to mean something.
  EXPECT_GT(matches, 500u);
}

std::string randomBytes(std::mt19937& random, size_t maxSize)
{
  // Mostly the characters whose rules differ, sometimes any byte.
  static const std::string kInteresting = "/?#%&=: azAZ09-._~!$'()*+,;[]{|}@\"<>\\^`";
  std::uniform_int_distribution<size_t> size(0, maxSize);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<size_t> pick(0, kInteresting.size() - 1);
  std::bernoulli_distribution anyByte(0.3);
  std::string text(size(random), '\0');
  for (char& c : text)
    c = anyByte(random) ? static_cast<char>(byte(random)) : kInteresting[pick(random)];
  return text;
}

TEST(DeviceIdentifierTest, EncodingThenParsingGivesTheIdentifierBack)
{
  const unsigned seed = 7;
  std::mt19937 random(seed);
  const std::string vendorChars = "abcXYZ019_";
  std::uniform_int_distribution<size_t> vendorChar(0, vendorChars.size() - 1);
  std::uniform_int_distribution<int> category(1, 3);
  for (int i = 0; i < 5000; ++i)
  {
    DeviceIdentifier id;
    for (size_t n = 1 + random() % 6; n > 0; --n)
      id.vendor += vendorChars[vendorChar(random)];
    id.classId = randomBytes(random, 12);
    if (id.classId.empty())
      id.classId = "c";
    id.name = randomBytes(random, 12);
    id.category = static_cast<Category>(category(random));
    SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(i) + ": " + id.to_string());
    ASSERT_EQ(makeDeviceIdentifier(id.to_string()), id);
  }
}

std::string hex(std::string_view bytes)
{
  if (bytes.empty())
    return "-";
  std::ostringstream out;
  for (const char c : bytes)
    out << std::hex << std::setw(2) << std::setfill('0') << static_cast<int>(static_cast<unsigned char>(c));
  return out.str();
}

// Our percent-coding against python's urllib, given the same kept characters.
TEST(DeviceIdentifierTest, CodingAgreesWithPythonsUrllib)
{
  const unsigned seed = 1234;
  std::mt19937 random(seed);
  vantrel::testing::TemporaryFolder folder("device-uri");
  std::ofstream(folder / "check.py") << R"(import sys, urllib.parse
kept = "!$&'()*+,:;=[]{|}@"
for line in open(sys.argv[1]):
    mode, data = line.split()
    raw = b"" if data == "-" else bytes.fromhex(data)
    if mode == "d":
        out = urllib.parse.unquote_to_bytes(raw)
    else:
        safe = kept + "".join(c for c, flag in zip("/?#", mode[1:]) if flag == "0")
        out = urllib.parse.quote(raw, safe=safe).encode("ascii")
    print(out.hex() or "-")
)";

  std::vector<std::string> modes;
  std::vector<std::string> ours;
  {
    std::ofstream input(folder / "input.txt");
    for (int i = 0; i < 3000; ++i)
    {
      const std::string bytes = randomBytes(random, 16);
      const bool slash = random() % 2 != 0;
      const bool question = random() % 2 != 0;
      const bool hash = random() % 2 != 0;
      const std::string mode = std::string("e") + (slash ? '1' : '0') + (question ? '1' : '0') + (hash ? '1' : '0');
      modes.push_back(mode + " " + hex(bytes));
      ours.push_back(hex(encoded(bytes, slash, question, hash)));
      // Escapes are frequent in the decoding inputs.
      std::string escaped = randomBytes(random, 8);
      for (const char c : randomBytes(random, 4))
        escaped += "%" + hex(std::string(1, c)).substr(0, 1 + random() % 2) + "Ab%"[random() % 4];
      modes.push_back("d " + hex(escaped));
      ours.push_back(hex(detail::decodeString(escaped)));
    }
    for (const std::string& line : modes)
      input << line << "\n";
  }
  const std::string command = "/usr/bin/python3 '" + (folder / "check.py").string() + "' '"
                              + (folder / "input.txt").string() + "' > '" + (folder / "output.txt").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream output(folder / "output.txt");
  std::string line;
  size_t i = 0;
  for (; std::getline(output, line) && i < ours.size(); ++i)
    ASSERT_EQ(ours[i], line) << "seed " << seed << ", input " << modes[i];
  EXPECT_EQ(i, ours.size());
}

} // namespace
} // namespace vantrel::flip_model
