#include "LoggingLibTestHelpers.h"
#include "vantrel/logging/LineLogger.h"
#include "vantrel/logging/LogLevel.h"

#include <boost/utility/string_view.hpp>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace vantrel::logging;
using namespace vantrel::logging::testing;
using vantrel::logging::detail::LineLogger;
using vantrel::logging::detail::makeLineLogger;

TEST(LogLevel, StringToLogLevelAcceptsTheExactLevelWordsOnly)
{
  struct Case
  {
    const char* text;
    std::optional<LogLevel> level;
  };
  const Case cases[] = {
      {"off", LogLevel::off},      {"debug", LogLevel::debug}, {"info", LogLevel::info}, {"warn", LogLevel::warn},
      {"warning", LogLevel::warn}, {"error", LogLevel::error}, {"Warn", std::nullopt},   {"", std::nullopt},
      {"verbose", std::nullopt},   {"info ", std::nullopt},    {"trace", std::nullopt},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(stringToLogLevel(c.text), c.level);
  }
}

TEST(LogLevel, LogLevelToStringNamesEachLevelAndReadsOtherValuesAsInfo)
{
  EXPECT_EQ(logLevelToString(LogLevel::off), "off");
  EXPECT_EQ(logLevelToString(LogLevel::debug), "debug");
  EXPECT_EQ(logLevelToString(LogLevel::info), "info");
  EXPECT_EQ(logLevelToString(LogLevel::warn), "warn");
  EXPECT_EQ(logLevelToString(LogLevel::error), "error");
  EXPECT_EQ(logLevelToString(static_cast<LogLevel>(7)), "info");
}

TEST(LogLevel, SpdlogLevelOfEachLevelAndDebugForOtherValues)
{
  EXPECT_EQ(detail::toSpdlogLevel(LogLevel::off), spdlog::level::off);
  EXPECT_EQ(detail::toSpdlogLevel(LogLevel::debug), spdlog::level::debug);
  EXPECT_EQ(detail::toSpdlogLevel(LogLevel::info), spdlog::level::info);
  EXPECT_EQ(detail::toSpdlogLevel(LogLevel::warn), spdlog::level::warn);
  EXPECT_EQ(detail::toSpdlogLevel(LogLevel::error), spdlog::level::err);
  EXPECT_EQ(detail::toSpdlogLevel(static_cast<LogLevel>(9)), spdlog::level::debug);
  EXPECT_EQ(detail::toSpdlogLevel(static_cast<LogLevel>(-1)), spdlog::level::debug);
}

namespace
{
struct Streamable
{
  int value;
  friend std::ostream& operator<<(std::ostream& stream, const Streamable& s)
  {
    return stream << "S<" << s.value << ">";
  }
};

class LineLoggerTest : public ::testing::Test
{
protected:
  LineLoggerTest() : mLogger(std::make_shared<spdlog::logger>("line-test", mSink))
  {
    mLogger->set_level(spdlog::level::trace);
  }

  LineLogger line(spdlog::level::level_enum level = spdlog::level::info, LogTime time = atSeconds(1))
  {
    return makeLineLogger(mLogger, level, time);
  }

  std::vector<std::string> texts() const
  {
    std::vector<std::string> result;
    for (const auto& r : mSink->received)
      result.push_back(r.text);
    return result;
  }

  std::shared_ptr<RecordingSink> mSink = std::make_shared<RecordingSink>();
  std::shared_ptr<spdlog::logger> mLogger;
};
} // namespace

TEST_F(LineLoggerTest, AppendedValuesFormTheLineText)
{
  struct Case
  {
    const char* name;
    std::function<void(LineLogger&)> append;
    std::string expected;
  };
  const char* nullText = nullptr;
  const char16_t* nullText16 = nullptr;
  const char32_t* nullText32 = nullptr;
  const wchar_t* nullWide = nullptr;
  char mutableText[] = "mutable";
  const Case cases[] = {
      {"C string and null", [&](LineLogger& l) { l << "a" << nullText << "b"; }, "a(null)b"},
      {"mutable C string", [&](LineLogger& l) { l << mutableText; }, "mutable"},
      {"null of every text type", [&](LineLogger& l) { l << nullText16 << nullText32 << nullWide << nullptr; },
       "(null)(null)(null)(null)"},
      {"strings and views",
       [](LineLogger& l) { l << std::string("s") << std::string_view("v") << boost::string_view("b"); }, "svb"},
      {"UTF-16 with a surrogate pair", [](LineLogger& l) { l << u"\u00e9\U0001F600"; }, "\u00e9\U0001F600"},
      {"UTF-16 lone surrogates",
       [](LineLogger& l) {
         l << std::u16string{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)};
       },
       "a\uFFFDb\uFFFD"},
      {"UTF-16 string types",
       [](LineLogger& l)
       { l << std::u16string(u"x") << std::u16string_view(u"y") << boost::basic_string_view<char16_t>(u"z"); },
       "xyz"},
      {"UTF-32 and an invalid unit", [](LineLogger& l) { l << U"\u20ac" << std::u32string{char32_t(0x110000)}; },
       "\u20ac\uFFFD"},
      {"wide text", [](LineLogger& l) { l << L"w\u00fc" << std::wstring(L"!"); }, "w\u00fc!"},
      {"integers",
       [](LineLogger& l)
       {
         l << -1 << ' ' << 2u << ' ' << -3L << ' ' << 4UL << ' ' << std::numeric_limits<long long>::min() << ' '
           << std::numeric_limits<unsigned long long>::max();
       },
       "-1 2 -3 4 -9223372036854775808 18446744073709551615"},
      {"floating point is shortest round trip",
       [](LineLogger& l) { l << 0.1 << ' ' << 1.5f << ' ' << 1e300 << ' ' << 2.0; }, "0.1 1.5 1e+300 2"},
      {"char and bool", [](LineLogger& l) { l << 'x' << true << false; }, "xtruefalse"},
      {"any streamable value", [](LineLogger& l) { l << Streamable{4}; }, "S<4>"},
      {"write", [](LineLogger& l) { l.write("plain"); }, "plain"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    mSink->received.clear();
    {
      auto l = line();
      c.append(l);
    }
    EXPECT_EQ(texts(), std::vector<std::string>{c.expected});
  }
}

TEST_F(LineLoggerTest, FormatValuesRenderAsPrintfWouldAndUnsupportedOnesAppendNothing)
{
  int object = 0;
  char pointerText[32];
  std::snprintf(pointerText, sizeof pointerText, "0x%016lx", reinterpret_cast<unsigned long>(&object));
  struct Case
  {
    const char* name;
    std::function<void(LineLogger&)> append;
    std::string expected;
  };
  const Case cases[] = {
      {"int base 16",
       [](LineLogger& l) {
         l << IntFormat{255, 16};
       },
       "ff"},
      {"int base 8",
       [](LineLogger& l) {
         l << IntFormat{255, 8};
       },
       "377"},
      {"int base 10",
       [](LineLogger& l) {
         l << IntFormat{-255, 10};
       },
       "-255"},
      {"unsigned base 10",
       [](LineLogger& l) {
         l << IntFormat{18446744073709551615ULL, 10};
       },
       "18446744073709551615"},
      {"int base 2 writes nothing",
       [](LineLogger& l) {
         l << '[' << IntFormat{255, 2} << ']';
       },
       "[]"},
      {"negative in base 16 is 64-bit two's complement",
       [](LineLogger& l) {
         l << IntFormat{-1, 16};
       },
       "ffffffffffffffff"},
      {"fixed with precision",
       [](LineLogger& l) {
         l << FloatFormat{3.14159, 2, FloatFormat::kFixed};
       },
       "3.14"},
      {"precision above 32 is 32",
       [](LineLogger& l) {
         l << FloatFormat{1.0 / 3.0, 40, FloatFormat::kFixed} << '|' << FloatFormat{1.0 / 3.0, 32, FloatFormat::kFixed};
       },
       "0.33333333333333331482961625624739|0.33333333333333331482961625624739"},
      {"default precisions",
       [](LineLogger& l)
       {
         l << FloatFormat{1.5, -1, FloatFormat::kFixed} << ' ' << FloatFormat{1.5, -1, FloatFormat::kExponent} << ' '
           << FloatFormat{1.5, -1, FloatFormat::kGeneral};
       },
       "1.500000 1.500000e+00 1.5"},
      {"unknown notation writes nothing",
       [](LineLogger& l) {
         l << '[' << FloatFormat{1.5, 2, 3} << ']';
       },
       "[]"},
      {"pointer", [&](LineLogger& l) { l << PointerFormat{&object}; }, pointerText},
      {"null pointer", [](LineLogger& l) { l << PointerFormat{nullptr}; }, "0x0000000000000000"},
      {"padded integer",
       [](LineLogger& l) {
         l << PadFormat{IntFormat{7, 10}, 3, '0'};
       },
       "007"},
      {"field narrower than the value",
       [](LineLogger& l) {
         l << PadFormat{IntFormat{7, 10}, 1, '0'};
       },
       "7"},
      {"padded float",
       [](LineLogger& l) {
         l << PadFormat{FloatFormat{2.5, 1, FloatFormat::kFixed}, 6, ' '};
       },
       "   2.5"},
      {"padded nothing is all fill",
       [](LineLogger& l) {
         l << PadFormat{IntFormat{7, 2}, 2, '*'};
       },
       "**"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    mSink->received.clear();
    {
      auto l = line();
      c.append(l);
    }
    EXPECT_EQ(texts(), std::vector<std::string>{c.expected});
  }
}

TEST_F(LineLoggerTest, LineIsHandedOverOnceWithItsLevelAndTimeWhenItGoesAway)
{
  {
    auto l = line(spdlog::level::warn, atSeconds(42.5));
    EXPECT_TRUE(l.isEnabled());
    l << "value " << 3;
    EXPECT_TRUE(mSink->received.empty());
  }
  EXPECT_EQ(mSink->received, (std::vector<Received>{{"value 3", spdlog::level::warn, atSeconds(42.5)}}));
}

TEST_F(LineLoggerTest, LongLineIsEmittedWhole)
{
  const std::string text(600, 'q');
  line() << text.substr(0, 450) << text.substr(450);
  EXPECT_EQ(texts(), std::vector<std::string>{text});
}

TEST_F(LineLoggerTest, LineWithoutLoggerIsDisabledAndWritesNothing)
{
  {
    auto l = makeLineLogger(nullptr, spdlog::level::err, atSeconds(1));
    EXPECT_FALSE(l.isEnabled());
    l << "ignored" << 1 << Streamable{2} << IntFormat{3, 10};
  }
  EXPECT_TRUE(mSink->received.empty());
}

TEST_F(LineLoggerTest, TransferredLineIsEmittedOnceByItsNewHolder)
{
  {
    auto source = line();
    source << "moved";
    LineLogger target(std::move(source));
    EXPECT_FALSE(source.isEnabled());
    source << " not here";
    target << " on";
  }
  EXPECT_EQ(texts(), std::vector<std::string>{"moved on"});
}

TEST_F(LineLoggerTest, LevelRaisedAfterTheLineWasStartedDropsTheLine)
{
  {
    auto l = line(spdlog::level::info);
    l << "late";
    mLogger->set_level(spdlog::level::err);
  }
  EXPECT_TRUE(mSink->received.empty());
}

namespace
{
class ThrowingSink final : public spdlog::sinks::base_sink<std::mutex>
{
protected:
  void sink_it_(const spdlog::details::log_msg&) override { throw spdlog::spdlog_ex("disk gone"); }
  void flush_() override {}
};
} // namespace

TEST(LineLoggerFailure, LibraryErrorWhileEmittingIsWrittenToClogWithTheLostLine)
{
  auto logger = std::make_shared<spdlog::logger>("throwing", std::make_shared<ThrowingSink>());
  logger->set_error_handler([](const std::string& message) { throw spdlog::spdlog_ex(message); });
  ClogCapture clog;
  makeLineLogger(logger, spdlog::level::info, atSeconds(0)) << "lost line";
  EXPECT_EQ(clog.text(), "Couldn't log: disk gone\n     [lost line]");
}
