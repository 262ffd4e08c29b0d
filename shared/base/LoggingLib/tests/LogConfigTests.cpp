#include "LogTestSupport.h"
#include "vantrel/logging/Log.h"
#include "vantrel/logging/LogConfig.h"
#include "vantrel/testing/ScopedEnvironment.h"
#include "vantrel/testing/TemporaryFolder.h"

#include <boost/program_options/parsers.hpp>
#include <boost/program_options/variables_map.hpp>
#include <cstdlib>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>
// GCC 12 reports a false maybe-uninitialized inside std::regex's own code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop

using namespace vantrel::logging;
using namespace vantrel::logging::testing;
using ::testing::MatchesRegex;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

namespace
{
LoggerSpec spec(std::string name, LogLevel level, bool console = false, bool toStderr = false, bool syslog = false,
                std::string file = "")
{
  return LoggerSpec{std::move(name), std::move(file), console, toStderr, syslog, level};
}
} // namespace

TEST(LoggerSpecs, ParserReadsNameLevelAndTarget)
{
  struct Case
  {
    const char* text;
    std::vector<LoggerSpec> expected;
  };
  const Case cases[] = {
      {"audio=debug,+media=warn>[2]", {spec("audio", LogLevel::debug), spec("media", LogLevel::warn, true, true)}},
      {"engine=+info>/tmp/engine.log", {spec("engine", LogLevel::info, true, false, false, "/tmp/engine.log")}},
      {"dev>SYSLOG", {spec("dev", LogLevel::info, false, false, true)}},
      {"dev>[1]", {spec("dev", LogLevel::info, true)}},
      {"ui=warning", {spec("ui", LogLevel::warn)}},
      {"a,,b=debug,=info,c=trace,d>", {spec("a", LogLevel::info), spec("b", LogLevel::debug)}},
      {"x=off,y=error", {spec("x", LogLevel::off), spec("y", LogLevel::error)}},
      {"my category=debug>my file.log", {spec("my category", LogLevel::debug, false, false, false, "my file.log")}},
      {"++twice", {spec("+twice", LogLevel::info, true)}},
      {"a=Debug", {}},
      {"", {}},
      {"trailing,", {spec("trailing", LogLevel::info)}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseLoggerSetting(c.text), c.expected);
  }
}

namespace
{
// The entry grammar written as a regular expression, as an independent reference
// for short settings: "[+]name[=[+]level][>target]".
std::vector<LoggerSpec> parseWithExpression(const std::string& settings)
{
  static const std::regex entryPattern("([^>=]+)(=\\+?(error|warn|warning|info|debug|off))?(>.+)?");
  std::vector<std::string> entries(1);
  for (const char c : settings)
  {
    if (c == ',')
      entries.emplace_back();
    else
      entries.back() += c;
  }

  std::vector<LoggerSpec> specs;
  for (const auto& entry : entries)
  {
    std::smatch match;
    if (!std::regex_match(entry, match, entryPattern))
      continue;
    const std::string nameText = match[1];
    const std::string levelSpec = match[2].matched ? match[2].str().substr(1) : "";
    const std::string target = match[4].matched ? match[4].str().substr(1) : "";
    const bool plusName = nameText.front() == '+';
    const bool plusLevel = !levelSpec.empty() && levelSpec.front() == '+';
    const std::string levelWord = plusLevel ? levelSpec.substr(1) : levelSpec;
    const bool special = target == "[1]" || target == "[2]" || target == "SYSLOG";
    specs.push_back(LoggerSpec{plusName ? nameText.substr(1) : nameText, special ? "" : target,
                               plusName || plusLevel || target == "[1]", target == "[2]", target == "SYSLOG",
                               levelWord.empty() ? LogLevel::info : *stringToLogLevel(levelWord)});
  }
  return specs;
}
} // namespace

TEST(LoggerSpecs, ParserAgreesWithTheEntryGrammarOnRandomSettings)
{
  constexpr std::uint32_t kSeed = 0x106C0F16;
  const std::vector<std::string> pieces = {
      "a",       "b c",     "+",      "=",          ">",   ",",     "debug",
      "warn",    "warning", "info",   "error",      "off", "trace", "Debug",
      "[1]",     "[2]",     "SYSLOG", "/tmp/x.log", "\n",  "\r",    std::string(1, '\0'),
      "\xC3\xA9"};
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<std::size_t> count(0, 8);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  for (int round = 0; round < 20000; ++round)
  {
    std::string settings;
    for (auto n = count(random); n > 0; --n)
      settings += pieces[pick(random)];
    SCOPED_TRACE(::testing::Message() << "seed " << kSeed << ", round " << round << ", settings '" << settings << "'");
    ASSERT_EQ(parseLoggerSetting(settings), parseWithExpression(settings));
  }
}

TEST(LoggerSpecs, FirstNonEmptyCandidateIsParsed)
{
  EXPECT_EQ(findAndParseLoggerSettings({"", "x=debug", "y=error"}),
            std::vector<LoggerSpec>{spec("x", LogLevel::debug)});
  EXPECT_TRUE(findAndParseLoggerSettings({"", ""}).empty());
  EXPECT_TRUE(findAndParseLoggerSettings({}).empty());
}

TEST(LogLevelSources, FirstCandidateThatIsALevelWins)
{
  EXPECT_EQ(findLogLevel({"", "loud", "error"}, LogLevel::info), LogLevel::error);
  EXPECT_EQ(findLogLevel({"", ""}, LogLevel::info), LogLevel::info);
  EXPECT_EQ(findLogLevel({"warning", "debug"}, LogLevel::info), LogLevel::warn);
}

TEST(LogLevelSources, ProgramArgumentsAreReadFromArgumentListsAndVariableMaps)
{
  EXPECT_EQ(getLogLevelProgramArgument(std::vector<std::string>{"--log.level=debug"}), "debug");
  EXPECT_EQ(getLogLevelProgramArgument(std::vector<std::string>{"--other=1", "--log.level", "warn", "file"}), "warn");
  EXPECT_EQ(getLogLevelProgramArgument(std::vector<std::string>{"--other=1", "--more"}), "");
  EXPECT_EQ(getLogSettingsProgramArgument(std::vector<std::string>{"--log.categories=a=debug,b>[2]"}), "a=debug,b>[2]");
  EXPECT_EQ(getLogSettingsProgramArgument(std::vector<std::string>{"--log.level=debug"}), "");

  namespace po = boost::program_options;
  po::variables_map variables;
  const char* argv[] = {"program", "--log.categories", "x=error", "--log.level=off"};
  po::store(po::parse_command_line(4, argv, getLoggingOptionsDescription()), variables);
  EXPECT_EQ(getLogLevelProgramArgument(variables), "off");
  EXPECT_EQ(getLogSettingsProgramArgument(variables), "x=error");
  EXPECT_EQ(getLogSettingsProgramArgument(po::variables_map{}), "");
}

TEST(LogLevelSources, ArgumentListThatCannotBeParsedIsReportedAndGivesNothing)
{
  ClogCapture clog;
  EXPECT_EQ(getLogLevelProgramArgument(std::vector<std::string>{"--log.level"}), "");
  EXPECT_EQ(getLogSettingsProgramArgument(std::vector<std::string>{"--log.categories"}), "");
  EXPECT_THAT(clog.text(), MatchesRegex("ERROR: unknown loglevel: [^\n]+\nERROR: unknown loglevel: [^\n]+\n"));
}

TEST(LogLevelSources, OptionsDescriptionNamesBothOptions)
{
  std::ostringstream text;
  text << getLoggingOptionsDescription();
  EXPECT_THAT(text.str(), ::testing::HasSubstr("Logging options"));
  EXPECT_THAT(text.str(), ::testing::HasSubstr("--log.level arg"));
  EXPECT_THAT(text.str(), ::testing::HasSubstr("Sets the log-level.  Possible values are: debug, info, "));
  EXPECT_THAT(text.str(), ::testing::HasSubstr("--log.categories arg"));
}

namespace
{
// Sets an environment variable for the object's lifetime.
class ScopedEnvironment
{
public:
  ScopedEnvironment(const char* name, const char* value) : mName(name) { ::setenv(name, value, 1); }
  ~ScopedEnvironment() { ::unsetenv(mName); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
  const char* mName;
};
} // namespace

TEST(LogLevelSources, EnvironmentVariablesOverrideTheOptionsWhenListedFirst)
{
  const std::vector<std::string> arguments{"--log.level=debug", "--log.categories=fromOption=debug"};
  const auto level = [&] {
    return findLogLevel({getLogLevelEnvironmentVariable(), getLogLevelProgramArgument(arguments)}, LogLevel::info);
  };
  const auto specs = [&] {
    return findAndParseLoggerSettings({getLogSettingsEnvironmentVariable(), getLogSettingsProgramArgument(arguments)});
  };

  ::unsetenv("KRV_LOG_LEVEL");
  ::unsetenv("KRV_LOG_CATEGORIES");
  EXPECT_EQ(getLogLevelEnvironmentVariable(), "");
  EXPECT_EQ(level(), LogLevel::debug);
  EXPECT_EQ(specs(), std::vector<LoggerSpec>{spec("fromOption", LogLevel::debug)});

  ScopedEnvironment levelVariable("KRV_LOG_LEVEL", "error");
  ScopedEnvironment categoriesVariable("KRV_LOG_CATEGORIES", "fromEnvironment=warn");
  EXPECT_EQ(level(), LogLevel::error);
  EXPECT_EQ(specs(), std::vector<LoggerSpec>{spec("fromEnvironment", LogLevel::warn)});

  // An environment value that is no level falls through to the option.
  ScopedEnvironment badLevel("KRV_LOG_LEVEL", "loud");
  EXPECT_EQ(level(), LogLevel::debug);
}

namespace
{
using ConfiguredLog = LogStateTest;

struct CollectedLines final : ILogLines
{
  void addLine(const char* text, std::size_t size) override { lines.emplace_back(text, size); }
  std::vector<std::string> lines;
};
} // namespace

TEST_F(ConfiguredLog, SetupWithAFileWritesDefaultLinesOnlyThereAndSilencesOtherCategories)
{
  TemporaryFolder folder;
  const auto path = folder.file("app.log");
  setupLogging(makeConfig(ConfigKey::fileSink, path));

  CaptureStdout();
  getLogger(LogLevel::debug, currentLogTime()) << "below info";
  getLogger(LogLevel::info, currentLogTime()) << "to the file";
  getLogger(currentLogTime()) << "unconditional";
  getTraceLogger(currentLogTime()) << "traced";
  EXPECT_FALSE(getLogger(LogLevel::error, "media", currentLogTime()).isEnabled());
  const auto out = GetCapturedStdout();

  const std::string stamp = "[0-9-]{10}T[0-9:]{8}\\.[0-9]{6}";
  EXPECT_THAT(out, MatchesRegex(stamp + ": trace: traced\n"));
  EXPECT_THAT(readFile(path), MatchesRegex(stamp + ": info: to the file\n" + stamp + ": info: unconditional\n" + stamp
                                           + ": trace: traced\n"));
}

TEST_F(ConfiguredLog, SetupSendsLinesToTheStreamAndTheLineReceiverWithThePatternAndLevel)
{
  std::ostringstream stream;
  auto lines = std::make_shared<CollectedLines>();
  setupLogging(makeConfig(ConfigKey::outputStream, static_cast<std::ostream*>(&stream), ConfigKey::logLines,
                          std::shared_ptr<ILogLines>(lines), ConfigKey::pattern, std::string("%Y %l %v"),
                          ConfigKey::utcTime, true, ConfigKey::logLevel, LogLevel::error, ConfigKey::logLevel,
                          LogLevel::warn));
  getLogger(LogLevel::info, "default", atSeconds(1e9)) << "hidden";
  getLogger(LogLevel::warn, "default", atSeconds(1e9)) << "shown";
  EXPECT_EQ(stream.str(), "2001 warning shown\n");
  EXPECT_EQ(lines->lines, std::vector<std::string>{"2001 warning shown\n"});
}

TEST_F(ConfiguredLog, ValueOfTheWrongTypeThrowsBeforeAnythingChanges)
{
  EXPECT_THROW(setupLogging(makeConfig(ConfigKey::consoleOutput, true, ConfigKey::logLevel, true)),
               std::bad_variant_access);
  EXPECT_THROW(enableLogger("media", makeConfig(ConfigKey::maxFileSize, std::string("big"))), std::bad_variant_access);
  EXPECT_EQ(spdlog::get("media"), nullptr);
  // Still the default state: every category writes through "default".
  EXPECT_TRUE(getLogger(LogLevel::debug, "media", currentLogTime()).isEnabled());
}

TEST_F(ConfiguredLog, EnabledLoggerWaitsForSetupBeforeItsCategoryIsSelected)
{
  std::ostringstream stream;
  enableLogger("media", makeConfig(ConfigKey::outputStream, static_cast<std::ostream*>(&stream), ConfigKey::pattern,
                                   std::string("%v")));
  ASSERT_NE(spdlog::get("media"), nullptr);
  CaptureStdout();
  getLogger(LogLevel::info, "media", currentLogTime()) << "via default";
  EXPECT_THAT(GetCapturedStdout(), MatchesRegex(".*: info: via default\n"));
  EXPECT_EQ(stream.str(), "");

  setupLogging(makeConfig());
  enableLogger("media", makeConfig(ConfigKey::outputStream, static_cast<std::ostream*>(&stream), ConfigKey::pattern,
                                   std::string("%v")));
  getLogger(LogLevel::info, "media", currentLogTime()) << "own logger";
  EXPECT_EQ(stream.str(), "own logger\n");
}

TEST_F(ConfiguredLog, LoggersFromSpecsWriteTheirCategoriesToTheirTargets)
{
  TemporaryFolder folder;
  const auto defaultPath = folder.file("default.log");
  const auto audioPath = folder.file("audio.log");
  setupLogging(makeConfig(ConfigKey::fileSink, defaultPath));
  enableLoggers(parseLoggerSetting("audio=debug>" + audioPath + ",media=error,engine=off"));

  getLogger(LogLevel::debug, "audio", currentLogTime()) << "audio line";
  getLogger(LogLevel::warn, "media", currentLogTime()) << "media warning";
  getLogger(LogLevel::error, "media", currentLogTime()) << "media error";
  EXPECT_FALSE(getLogger(LogLevel::error, "engine", currentLogTime()).isEnabled());

  EXPECT_THAT(readFile(audioPath), MatchesRegex(".*: debug: audio line\n"));
  // Without a file of its own, a category writes to the file given to setupLogging.
  EXPECT_THAT(readFile(defaultPath), MatchesRegex(".*: error: media error\n"));
}

TEST_F(ConfiguredLog, LoggerWithoutDefaultFileWritesNowhereElse)
{
  TemporaryFolder folder;
  const auto defaultPath = folder.file("default.log");
  setupLogging(makeConfig(ConfigKey::fileSink, defaultPath));
  enableLogger("quiet", makeConfig(ConfigKey::useDefaultFile, false, ConfigKey::logLevel, LogLevel::debug));
  auto line = getLogger(LogLevel::debug, "quiet", currentLogTime());
  EXPECT_TRUE(line.isEnabled());
  line << "nowhere";
  EXPECT_EQ(readFile(defaultPath), "");
}

TEST_F(ConfiguredLog, SetupTruncatesAnExistingFileWhenAsked)
{
  TemporaryFolder folder;
  const auto path = folder.file("old.log");
  std::ofstream(path) << "old content\n";
  setupLogging(
      makeConfig(ConfigKey::fileSink, path, ConfigKey::truncateFile, true, ConfigKey::pattern, std::string("%v")));
  getLogger(LogLevel::info, currentLogTime()) << "new";
  EXPECT_EQ(readFile(path), "new\n");
}

// A setting of outside origin may hold an entry of any length: it is parsed or
// refused, and the entries beside it still apply.
TEST_F(ConfiguredLog, EntriesOfAnyLengthFromTheEnvironmentOrTheCommandLineLeaveTheOthersWorking)
{
  vantrel::testing::TemporaryFolder folder("LogConfigTests");
  struct Case
  {
    std::string name;
    std::string entry;
    std::vector<LoggerSpec> expected; // what the entry itself gives
    bool fileFails = false;
  };
  std::vector<Case> cases;
  for (const std::size_t length : {std::size_t(30000), std::size_t(1) << 20})
  {
    const std::string longText(length, 'x');
    const auto longPath = (folder / longText).string();
    const auto size = std::to_string(length);
    cases.push_back({"name of " + size, longText + "=debug", {spec(longText, LogLevel::debug)}});
    cases.push_back({"file name of " + size,
                     "far>" + longPath,
                     {spec("far", LogLevel::info, false, false, false, longPath)},
                     true});
    cases.push_back({"level of " + size, "bad=" + longText, {}});
    cases.push_back({"no name before " + size + " signs", std::string(length, '='), {}});
    cases.push_back({"target of " + size + " with a line break", "x>" + longText + "\n", {}});
  }

  int index = 0;
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const auto audioPath = (folder / ("audio" + std::to_string(++index) + ".log")).string();
    const std::string setting = c.entry + ",audio=debug>" + audioPath;
    auto expected = c.expected;
    expected.push_back(spec("audio", LogLevel::debug, false, false, false, audioPath));

    const vantrel::testing::ScopedEnvironment variable("KRV_LOG_CATEGORIES", setting);
    EXPECT_EQ(findAndParseLoggerSettings({getLogSettingsEnvironmentVariable()}), expected);
    const auto specs = findAndParseLoggerSettings(
        {getLogSettingsProgramArgument(std::vector<std::string>{"--log.categories=" + setting})});
    EXPECT_EQ(specs, expected);

    restoreDefaultState();
    ClogCapture clog;
    setupLogging(makeConfig());
    enableLoggers(specs);
    for (const auto& made : specs)
      EXPECT_TRUE(getLogger(made.level, made.name, currentLogTime()).isEnabled());
    getLogger(LogLevel::debug, "audio", currentLogTime()) << "still logging";
    EXPECT_THAT(readFile(audioPath), MatchesRegex(".*: debug: still logging\n"));
    // A file that cannot be made is reported and leaves its category without one.
    EXPECT_EQ(clog.text().starts_with("ERROR: unknown file sink ("), c.fileFails);
  }
}
