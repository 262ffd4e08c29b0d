#include "LoggingLibTestHelpers.h"
#include "vantrel/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace vantrel::logging;
using namespace vantrel::logging::testing;
using vantrel::testing::TemporaryFolder;

namespace
{
constexpr auto info = spdlog::level::info;
constexpr auto err = spdlog::level::err;

struct Arrival
{
  double seconds;
  std::string text;
  spdlog::level::level_enum level = info;
};

std::string summary(int count, const std::string& text)
{
  return "Last message repeated " + std::to_string(count) + " time(s): " + text;
}

// Feeds the arrivals through a folding sink; the time is each message's own stamp.
std::vector<Received> fold(const std::vector<Arrival>& arrivals)
{
  auto recorder = std::make_shared<RecordingSink>();
  FilterRepeatedMessagesSink sink({recorder});
  for (const auto& a : arrivals)
  {
    spdlog::details::log_msg message(atSeconds(a.seconds), spdlog::source_loc{}, "fold", a.level,
                                     spdlog::string_view_t(a.text.data(), a.text.size()));
    sink.log(message);
  }
  return recorder->received;
}
} // namespace

TEST(FilterRepeatedMessagesSink, FoldsRepeatsIntoSummaryLines)
{
  struct Case
  {
    const char* name;
    std::vector<Arrival> arrivals;
    std::vector<Received> expected;
  };
  const Case cases[] = {
      {"repeats within a minute are summarised when another text arrives",
       {{0, "A"}, {1, "A"}, {2, "A"}, {3, "A"}, {4, "A"}, {5, "B"}},
       {{"A", info, atSeconds(0)},
        {"A", info, atSeconds(1)},
        {"A", info, atSeconds(2)},
        {summary(2, "A"), info, atSeconds(5)},
        {"B", info, atSeconds(5)}}},
      {"a repeat 60 seconds after the last written line is written as a summary",
       {{0, "A"}, {10, "A"}, {20, "A"}, {30, "A"}, {40, "A"}, {50, "A"}, {60, "A"}, {70, "A"}, {80, "A"}},
       {{"A", info, atSeconds(0)},
        {"A", info, atSeconds(10)},
        {"A", info, atSeconds(20)},
        {summary(6, "A"), info, atSeconds(80)}}},
      {"the summary count is not reset by a summary",
       {{0, "A"}, {10, "A"}, {20, "A"}, {30, "A"}, {40, "A"}, {50, "A"}, {60, "A"}, {70, "A"}, {80, "A"}, {81, "B"}},
       {{"A", info, atSeconds(0)},
        {"A", info, atSeconds(10)},
        {"A", info, atSeconds(20)},
        {summary(6, "A"), info, atSeconds(80)},
        {summary(6, "A"), info, atSeconds(81)},
        {"B", info, atSeconds(81)}}},
      {"a repeat just under 60 seconds later is dropped",
       {{0, "A"}, {1, "A"}, {2, "A"}, {61.999999, "A"}, {62, "A"}},
       {{"A", info, atSeconds(0)},
        {"A", info, atSeconds(1)},
        {"A", info, atSeconds(2)},
        {summary(2, "A"), info, atSeconds(62)}}},
      {"two repeats need no summary",
       {{0, "A"}, {1, "A"}, {2, "A"}, {3, "B"}},
       {{"A", info, atSeconds(0)}, {"A", info, atSeconds(1)}, {"A", info, atSeconds(2)}, {"B", info, atSeconds(3)}}},
      {"one repeat needs no summary",
       {{0, "A"}, {1, "A"}, {2, "B"}},
       {{"A", info, atSeconds(0)}, {"A", info, atSeconds(1)}, {"B", info, atSeconds(2)}}},
      {"the summary carries the first arrival's higher level",
       {{0, "A", err}, {1, "A"}, {2, "A"}, {3, "A"}, {4, "A"}, {5, "B"}},
       {{"A", err, atSeconds(0)},
        {"A", info, atSeconds(1)},
        {"A", info, atSeconds(2)},
        {summary(2, "A"), err, atSeconds(5)},
        {"B", info, atSeconds(5)}}},
      {"the summary carries a repeat's higher level",
       {{0, "A"}, {1, "A"}, {2, "A"}, {3, "A", err}, {4, "A"}, {5, "B"}},
       {{"A", info, atSeconds(0)},
        {"A", info, atSeconds(1)},
        {"A", info, atSeconds(2)},
        {summary(2, "A"), err, atSeconds(5)},
        {"B", info, atSeconds(5)}}},
      {"the first empty text is a repeat of the initial empty text",
       {{0, ""}, {1, ""}, {2, ""}},
       {{"", info, atSeconds(0)}, {"", info, atSeconds(1)}}},
      {"a new run starts after a different text",
       {{0, "A"}, {1, "B"}, {2, "A"}, {3, "A"}, {4, "A"}, {5, "A"}, {6, "C"}},
       {{"A", info, atSeconds(0)},
        {"B", info, atSeconds(1)},
        {"A", info, atSeconds(2)},
        {"A", info, atSeconds(3)},
        {"A", info, atSeconds(4)},
        {summary(1, "A"), info, atSeconds(6)},
        {"C", info, atSeconds(6)}}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fold(c.arrivals), c.expected);
  }
}

TEST(FilterRepeatedMessagesSink, OutputSinksGetTheLinesInTheLoggersPattern)
{
  std::ostringstream stream;
  auto output = std::make_shared<spdlog::sinks::ostream_sink_mt>(stream);
  spdlog::logger logger("pattern", std::make_shared<FilterRepeatedMessagesSink>(std::vector<spdlog::sink_ptr>{output}));
  logger.set_pattern(kDefaultPattern, spdlog::pattern_time_type::utc);
  logger.set_level(spdlog::level::trace);
  const auto time = LogTime(std::chrono::seconds(1700000000)) + std::chrono::microseconds(123456);
  logger.log(time, {}, spdlog::level::warn, "careful");
  logger.log(time, {}, spdlog::level::trace, "t");
  EXPECT_EQ(stream.str(), "2023-11-14T22:13:20.123456: warning: careful\n2023-11-14T22:13:20.123456: trace: t\n");
}

namespace
{
struct CollectedLines final : ILogLines
{
  void addLine(const char* text, std::size_t size) override { lines.emplace_back(text, size); }
  std::vector<std::string> lines;
};
} // namespace

TEST(CaptureLinesSink, PassesEachFormattedLineWithItsNewline)
{
  auto lines = std::make_shared<CollectedLines>();
  spdlog::logger logger("lines", std::make_shared<CaptureLinesSink>(lines));
  logger.set_pattern("%l %v");
  logger.info("one");
  logger.error("two");
  EXPECT_EQ(lines->lines, (std::vector<std::string>{"info one\n", "error two\n"}));
}

TEST(FileSink, EmptyPathGivesNoSinkAndOnePathGivesOneSink)
{
  TemporaryFolder folder;
  EXPECT_EQ(makeFileSink("", true, 0), nullptr);
  const auto path = (folder / "shared.log").string();
  const auto first = makeFileSink(path, false, 100);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(makeFileSink(path, true, 0), first);
}

TEST(FileSink, PathThatCannotBeOpenedGivesNoSink)
{
  TemporaryFolder folder;
  const auto blocker = (folder / "plain-file").string();
  std::ofstream(blocker) << "x";
  EXPECT_EQ(makeFileSink(blocker + "/inside.log", false, 10), nullptr);
  EXPECT_EQ(makeFileSink((folder / "").string(), false, 10), nullptr);
}

TEST(FileSink, ExistingFileIsEmptiedOnlyWhenOverTheLimitOrTruncated)
{
  constexpr unsigned long kMiB = 1024 * 1024;
  constexpr unsigned long kDefaultLimit = 10 * kMiB;
  struct Case
  {
    const char* name;
    std::size_t existingSize;
    bool truncate;
    unsigned long maxSize;
    bool emptied;
  };
  const Case cases[] = {
      {"11 MiB over the default limit", 11 * kMiB, false, kDefaultLimit, true},
      {"9 MiB under the default limit", 9 * kMiB, false, kDefaultLimit, false},
      {"exactly at the limit", kDefaultLimit, false, kDefaultLimit, false},
      {"one byte over the limit", kDefaultLimit + 1, false, kDefaultLimit, true},
      {"no limit and no truncation", 11 * kMiB, false, 0, false},
      {"truncation without limit", 10, true, 0, true},
      {"truncation under the limit", 10, true, kDefaultLimit, true},
  };
  TemporaryFolder folder;
  int index = 0;
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const auto path = (folder / ("case" + std::to_string(index++) + ".log")).string();
    const std::string existing(c.existingSize, 'o');
    std::ofstream(path, std::ios::binary) << existing;

    const auto sink = makeFileSink(path, c.truncate, c.maxSize);
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(std::filesystem::file_size(path), c.emptied ? 0 : c.existingSize);

    sink->set_pattern("%v");
    const std::string text = "appended";
    sink->log(spdlog::details::log_msg(spdlog::source_loc{}, "file", info, text));
    sink->flush();
    const auto content = readFile(path);
    EXPECT_EQ(content.size(), (c.emptied ? 0 : c.existingSize) + text.size() + 1);
    EXPECT_EQ(content.substr(content.size() - text.size() - 1), text + "\n");
  }
}

TEST(FileSink, MissingFileIsCreated)
{
  TemporaryFolder folder;
  const auto path = (folder / "new.log").string();
  ASSERT_NE(makeFileSink(path, false, 10), nullptr);
  EXPECT_TRUE(std::filesystem::exists(path));
}
