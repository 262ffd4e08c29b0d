#include "flip/Vector.h"
#include "flip/detail/MessagePayload.h"
#include "vantrel/flip_model/FBreakpoint.h"
#include "vantrel/flip_model/FClipMessages.h"
#include "vantrel/flip_model/FMidiNote.h"
#include "vantrel/flip_model/FStepArrangementMessages.h"
#include "vantrel/flip_model/FTransientMarker.h"
#include "vantrel/flip_model/FWarpMarker.h"
#include "vantrel/flip_model/ModelRequire.h"
#include "vantrel/flip_model/VariantStreamOps.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace
{

using namespace vantrel;
using namespace vantrel::flip_model;
using Bytes = std::vector<uint8_t>;
using time::Beats;
using time::Seconds;

using ClipMessage = std::variant<FTriggerSlotMessage, FStartSessionRecordingMessage, FTriggerSessionRecordingMessage,
                                 FStopSessionRecordingMessage>;
using StepMessage =
    std::variant<FTriggerStepArrangementMessage, FEnableAllStepArrangementMessage, FStopStepArrangementMessage>;

constexpr double kTick = 1.0 / 3843840.0;

std::string hex(const Bytes& bytes)
{
  std::ostringstream os;
  for (const uint8_t byte : bytes)
    os << std::hex << std::setw(2) << std::setfill('0') << int(byte);
  return os.str();
}

template <class T>
Bytes bytesOf(const T& value)
{
  Bytes bytes;
  flip::StreamBinOut stream(bytes);
  if constexpr (requires { value.write(stream); })
    value.write(stream);
  else
    stream << value;
  return bytes;
}

template <class T>
T readBack(const Bytes& bytes)
{
  flip::StreamBinIn stream(bytes);
  T value{};
  if constexpr (requires { value.read(stream); })
    value.read(stream);
  else
    stream >> value;
  EXPECT_TRUE(stream.is_eos());
  return value;
}

template <class T>
std::string text(const T& value)
{
  std::ostringstream os;
  os << value;
  return os.str();
}

FMidiNote noteWith(FMidiNote::PerNoteAutomations automations = {})
{
  return FMidiNote(60, Beats(0.5), Beats(1.0), 100.0f, 64.0f, true, std::move(automations), Id(7));
}

// A hook that turns a failed requirement into an exception, for the test's time.
class ThrowingRequirements : public ::testing::Test
{
protected:
  ThrowingRequirements()
      : mPrevious(setModelRequireFailedFunc([](const std::string& expression, const std::optional<std::string>&,
                                               const char*, int) { throw std::runtime_error(expression); }))
  {
  }
  ~ThrowingRequirements() override { setModelRequireFailedFunc(mPrevious); }

private:
  ModelRequireFailedFunc mPrevious;
};

TEST(Breakpoints, WriteTwoBigEndianDoublesAndPrintTheirBeatTimeAndValue)
{
  const FBreakpoint breakpoint(Beats(1.0), -0.5);
  EXPECT_EQ(hex(bytesOf(breakpoint)), "3ff0000000000000bfe0000000000000");
  EXPECT_EQ(readBack<FBreakpoint>(bytesOf(breakpoint)), breakpoint);
  EXPECT_EQ(text(breakpoint), "(1 beats, -0.5)");
  EXPECT_NE(breakpoint, FBreakpoint(Beats(1.0), 0.5));
  EXPECT_EQ(FBreakpoint(), FBreakpoint(Beats(0.0), 0.0));
}

TEST(Markers, WarpAndTransientMarkersKeepTheirStreamLayoutsAndTexts)
{
  const FWarpMarker warp(Seconds(2.0), Beats(4.0));
  EXPECT_EQ(hex(bytesOf(warp)), "40000000000000004010000000000000");
  EXPECT_EQ(readBack<FWarpMarker>(bytesOf(warp)), warp);
  EXPECT_EQ(text(warp), "(4 beats, 2 s)");

  const FTransientMarker transient(Seconds(0.5), FTransientMarker::Volatility::kVolatile, 3.0);
  EXPECT_EQ(hex(bytesOf(transient)), "3fe0000000000000"
                                     "00"
                                     "4008000000000000");
  EXPECT_EQ(readBack<FTransientMarker>(bytesOf(transient)), transient);
  EXPECT_EQ(text(transient), "(sample-time: 0.5 s, volatile, energy: 3)");
  EXPECT_EQ(text(FTransientMarker()), "(sample-time: 0 s, non-volatile, energy: -1.79769e+308)");
  EXPECT_EQ(bytesOf(FTransientMarker()).size(), 17u);
}

TEST(Markers, TransientMarkersOrderByTimeThenVolatileFirstThenEnergy)
{
  using V = FTransientMarker::Volatility;
  const FTransientMarker early(Seconds(1.0), V::kNonVolatile, 9.0);
  const FTransientMarker volatileOne(Seconds(2.0), V::kVolatile, 9.0);
  const FTransientMarker weak(Seconds(2.0), V::kNonVolatile, 1.0);
  const FTransientMarker strong(Seconds(2.0), V::kNonVolatile, 5.0);
  EXPECT_TRUE(early < volatileOne);
  EXPECT_TRUE(volatileOne < weak);
  EXPECT_TRUE(weak < strong);
  EXPECT_FALSE(strong < weak);
  EXPECT_TRUE(weak <= weak);
  EXPECT_FALSE(strong <= weak);
}

TEST_F(ThrowingRequirements, AWarpMarkerRequiresANonNegativeTimeAndBeatsOnTheGrid)
{
  EXPECT_THROW(FWarpMarker(Seconds(-1.0), Beats(0.0)), std::runtime_error);
  EXPECT_THROW(FWarpMarker(Seconds(1.0), Beats(1.0 / 17.0)), std::runtime_error);
  EXPECT_NO_THROW(FWarpMarker(Seconds(0.0), Beats(kTick)));
}

TEST(MidiNotes, ANoteWithoutAutomationIs37BytesInItsFixedLayout)
{
  const FMidiNote note = noteWith();
  const Bytes bytes = bytesOf(note);
  ASSERT_EQ(bytes.size(), 37u);
  EXPECT_EQ(hex(bytes),
            "0000003c"         // note number 60
            "3fe0000000000000" // start 0.5
            "3ff0000000000000" // duration 1
            "42c80000"         // velocity 100
            "42800000"         // off velocity 64
            "01"               // enabled
            "00000000"         // no curves
            "00000007");       // id
  EXPECT_EQ(readBack<FMidiNote>(bytes), note);
}

TEST(MidiNotes, CurvesAreWrittenInKeyOrderAndReadBackEqual)
{
  const FMidiNote note = noteWith({{74, {{Beats(0.0), 1.0}, {Beats(0.5), 127.0}}}, {-2, {{Beats(0.25), -8192.0}}}});
  const Bytes bytes = bytesOf(note);
  EXPECT_EQ(bytes.size(), 37u + 2 * 8 + 3 * 16);
  EXPECT_EQ(hex(Bytes(bytes.begin() + 33, bytes.begin() + 41)), "fffffffe00000001") << "key -2 first";
  EXPECT_EQ(readBack<FMidiNote>(bytes), note);
}

TEST(MidiNotes, ReadingKeepsTheFirstCurveOfAKeyListedTwice)
{
  Bytes bytes = bytesOf(noteWith());
  bytes.resize(29);
  flip::StreamBinOut out(bytes);
  out << uint32_t(2) << int32_t(74) << uint32_t(1);
  FBreakpoint(Beats(0.0), 1.0).write(out);
  out << int32_t(74) << uint32_t(1);
  FBreakpoint(Beats(0.0), 2.0).write(out);
  out << int32_t(3);
  const FMidiNote note = readBack<FMidiNote>(bytes);
  ASSERT_EQ(note.perNoteAutomations().size(), 1u);
  EXPECT_EQ(note.perNoteAutomations().at(74).front().value(), 1.0);
  EXPECT_EQ(note.id(), Id(3));
}

TEST(MidiNotes, MalformedNoteBytesAreRefusedWithTheNoteAndStreamUntouched)
{
  const Bytes good = bytesOf(noteWith({{1, {{Beats(0.0), 5.0}}}}));
  auto withByte = [&](size_t at, uint8_t value)
  {
    Bytes bytes = good;
    bytes[at] = value;
    return bytes;
  };
  auto withCount = [&](size_t at, uint32_t count)
  {
    Bytes bytes = good;
    bytes[at] = uint8_t(count >> 24);
    bytes[at + 1] = uint8_t(count >> 16);
    bytes[at + 2] = uint8_t(count >> 8);
    bytes[at + 3] = uint8_t(count);
    return bytes;
  };
  struct Case
  {
    const char* name;
    Bytes bytes;
  };
  const std::vector<Case> cases{
      {"no bytes", {}},
      {"cut inside the id", Bytes(good.begin(), good.end() - 1)},
      {"cut inside a breakpoint", Bytes(good.begin(), good.begin() + 45)},
      {"an enabled byte of 2", withByte(28, 2)},
      {"a NaN start",
       [&]
       {
         Bytes bytes = withByte(4, 0x7f);
         bytes[5] = 0xf8;
         return bytes;
       }()},
      {"a curve count past the bytes", withCount(29, 0xFFFFFFFF)},
      {"a breakpoint count past the bytes", withCount(37, 0x10000000)},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    FMidiNote note = noteWith();
    flip::StreamBinIn stream(c.bytes);
    EXPECT_THROW(note.read(stream), std::runtime_error);
    EXPECT_EQ(note, noteWith());
    EXPECT_EQ(stream.tell(), 0u);
  }
}

TEST(MidiNotes, ValidityFollowsEachFieldsRule)
{
  using A = FMidiNote::PerNoteAutomations;
  struct Case
  {
    const char* name;
    int noteNumber;
    double start;
    double duration;
    float velocity;
    float offVelocity;
    A automations;
    bool valid;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases{
      {"a plain note", 60, 0.0, 1.0, 100, 64, {}, true},
      {"a negative start", 60, -0.5, 1.0, 100, 64, {}, true},
      {"note 128", 128, 0.0, 1.0, 100, 64, {}, false},
      {"note -1", -1, 0.0, 1.0, 100, 64, {}, false},
      {"a zero duration", 60, 0.0, 0.0, 100, 64, {}, false},
      {"a one-tick duration", 60, 0.0, kTick, 100, 64, {}, true},
      {"a third of a beat", 60, 0.0, 1.0 / 3.0, 100, 64, {}, true},
      {"a tenth of a beat", 60, 0.0, 0.1, 100, 64, {}, true},
      {"a seventeenth of a beat", 60, 0.0, 1.0 / 17.0, 100, 64, {}, false},
      {"an infinite start", 60, inf, 1.0, 100, 64, {}, false},
      {"a start beyond counting in ticks", 60, 1e300, 1.0, 100, 64, {}, false},
      {"velocity 0", 60, 0.0, 1.0, 0, 64, {}, false},
      {"velocity 127", 60, 0.0, 1.0, 127, 127, {}, true},
      {"velocity 127.5", 60, 0.0, 1.0, 127.5f, 64, {}, false},
      {"off velocity 0", 60, 0.0, 1.0, 100, 0, {}, true},
      {"off velocity -0", 60, 0.0, 1.0, 100, -0.0f, {}, true},
      {"off velocity 127.5", 60, 0.0, 1.0, 100, 127.5f, {}, false},
      {"key -3", 60, 0.0, 1.0, 100, 64, A{{-3, {{Beats(0.0), 0.0}}}}, false},
      {"key 128", 60, 0.0, 1.0, 100, 64, A{{128, {{Beats(0.0), 0.0}}}}, false},
      {"an empty curve", 60, 0.0, 1.0, 100, 64, A{{1, {}}}, false},
      {"pitch bend -8192", 60, 0.0, 1.0, 100, 64, A{{-2, {{Beats(0.0), -8192.0}}}}, true},
      {"pitch bend -8193", 60, 0.0, 1.0, 100, 64, A{{-2, {{Beats(0.0), -8193.0}}}}, false},
      {"pressure 128", 60, 0.0, 1.0, 100, 64, A{{-1, {{Beats(0.0), 128.0}}}}, false},
      {"a breakpoint at -0.5", 60, 0.0, 1.0, 100, 64, A{{1, {{Beats(-0.5), 1.0}}}}, false},
      {"a step", 60, 0.0, 1.0, 100, 64,
       A{{1, {{Beats(0.0), 1.0}, {Beats(0.5), 2.0}, {Beats(0.5), 3.0}, {Beats(1.0), 4.0}}}}, true},
      {"times going back", 60, 0.0, 1.0, 100, 64, A{{1, {{Beats(0.0), 1.0}, {Beats(0.5), 2.0}, {Beats(0.25), 3.0}}}},
       false},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    FMidiNote note;
    {
      // The note comes from bytes, as from a file: reading checks nothing.
      Bytes bytes;
      flip::StreamBinOut out(bytes);
      out << int32_t(c.noteNumber) << c.start << c.duration << c.velocity << c.offVelocity << true
          << uint32_t(c.automations.size());
      for (const auto& [cc, breakpoints] : c.automations)
      {
        out << int32_t(cc) << uint32_t(breakpoints.size());
        for (const auto& breakpoint : breakpoints)
          breakpoint.write(out);
      }
      out << int32_t(1);
      flip::StreamBinIn in(bytes);
      note.read(in);
    }
    EXPECT_EQ(isValid(note), c.valid);
  }
  EXPECT_FALSE(FMidiNote::validVelocity(nan)) << "no stream carries a NaN";
  EXPECT_FALSE(FMidiNote::validOffVelocity(nan));
  EXPECT_EQ(FMidiNote::ccValueRange(-2), (std::pair<double, double>(-8192.0, 8191.0)));
  EXPECT_EQ(FMidiNote::ccValueRange(7), (std::pair<double, double>(0.0, 127.0)));
}

TEST(MidiNotes, TheDefaultNoteIsTheReadingTarget)
{
  const FMidiNote note;
  EXPECT_EQ(note.noteNumber(), 0);
  EXPECT_EQ(note.startTime(), Beats(0.0));
  EXPECT_EQ(note.duration(), Beats(0.25));
  EXPECT_EQ(note.velocity(), 100.0f);
  EXPECT_EQ(note.offVelocity(), 64.0f);
  EXPECT_TRUE(note.isEnabled());
  EXPECT_TRUE(note.perNoteAutomations().empty());
  EXPECT_FALSE(note.id().isValid());
}

TEST(MidiNotes, TheEndTimeIsOnTheGridAndTheTextNamesEveryField)
{
  EXPECT_EQ(noteWith().endTime(), Beats(1.5));
  EXPECT_EQ(text(noteWith()),
            "FMidiNote<noteNumber=60, startTime=0.5 beats, duration=1 beats, velocity=100, offVelocity=64, "
            "isEnabled=1, id=7>");
  EXPECT_EQ(text(noteWith({{-2, {{Beats(0.0), 1.0}}}, {3, {{Beats(0.0), 2.0}, {Beats(1.0), 3.0}}}})),
            "FMidiNote<noteNumber=60, startTime=0.5 beats, duration=1 beats, velocity=100, offVelocity=64, "
            "perNoteAutomations={{cc=-2, events={(0 beats, 1)}, {cc=3, events={(0 beats, 2), (1 beats, 3)}}, "
            "isEnabled=1, id=7>");
}

TEST_F(ThrowingRequirements, TheNoteConstructorChecksEachRuleInOrder)
{
  struct Case
  {
    const char* rule;
    FMidiNote (*make)();
  };
  const std::vector<Case> cases{
      {"validNoteNumber(noteNumber)",
       [] { return FMidiNote(128, Beats(1.0 / 17.0), Beats(0.0), 0.0f, 0.0f, true, {}, Id(1)); }},
      {"validStartTime(startTime)",
       [] { return FMidiNote(1, Beats(1.0 / 17.0), Beats(0.0), 0.0f, 0.0f, true, {}, Id(1)); }},
      {"validDuration(duration)", [] { return FMidiNote(1, Beats(0.0), Beats(0.0), 0.0f, 0.0f, true, {}, Id(1)); }},
      {"validVelocity(velocity)", [] { return FMidiNote(1, Beats(0.0), Beats(1.0), 0.0f, -1.0f, true, {}, Id(1)); }},
      {"validOffVelocity(offVelocity)",
       [] { return FMidiNote(1, Beats(0.0), Beats(1.0), 1.0f, -1.0f, true, {}, Id(1)); }},
      {"validPerNoteAutomations(mPerNoteAutomations)",
       [] {
         return FMidiNote(1, Beats(0.0), Beats(1.0), 1.0f, 0.0f, true, {{200, {}}}, Id(1));
       }},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.rule);
    try
    {
      c.make();
      ADD_FAILURE() << "no requirement failed";
    }
    catch (const std::runtime_error& error)
    {
      EXPECT_EQ(std::string(error.what()), c.rule);
    }
  }
}

TEST_F(ThrowingRequirements, SettersCheckTheirRuleBeforeStoring)
{
  struct Case
  {
    const char* rule;
    void (*set)(FMidiNote&);
  };
  const std::vector<Case> cases{
      {"validNoteNumber(noteNumber)", [](FMidiNote& n) { n.setNoteNumber(-1); }},
      {"validStartTime(startTime)", [](FMidiNote& n) { n.setStartTime(Beats(1.0 / 17.0)); }},
      {"validVelocity(velocity)", [](FMidiNote& n) { n.setVelocity(0.5f); }},
      {"validOffVelocity(offVelocity)", [](FMidiNote& n) { n.setOffVelocity(128.0f); }},
      {"validPerNoteAutomations(perNoteAutomations)",
       [](FMidiNote& n) {
         n.setPerNoteAutomations({{1, {{Beats(0.0), 1.0}}}, {2, {{Beats(0.0), 200.0}}}});
       }},
      {"validPerNoteAutomation(cc, perNoteAutomation)",
       [](FMidiNote& n) {
         n.addOrReplacePerNoteAutomation(-3, {{Beats(0.0), 1.0}});
       }},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.rule);
    FMidiNote note = noteWith();
    try
    {
      c.set(note);
      ADD_FAILURE() << "no requirement failed";
    }
    catch (const std::runtime_error& error)
    {
      EXPECT_EQ(std::string(error.what()), c.rule);
    }
    EXPECT_EQ(note, noteWith());
  }

  FMidiNote note = noteWith();
  note.setNoteNumber(127);
  note.setStartTime(Beats(-2.0));
  note.setVelocity(1.0f);
  note.setOffVelocity(0.0f);
  note.setIsEnabled(false);
  note.setId(Id(9));
  note.addOrReplacePerNoteAutomation(-1, {{Beats(0.0), 127.0}});
  note.addOrReplacePerNoteAutomation(-1, {{Beats(0.5), 3.0}});
  note.addOrReplacePerNoteAutomation(5, {{Beats(0.0), 1.0}});
  EXPECT_EQ(note, FMidiNote(127, Beats(-2.0), Beats(1.0), 1.0f, 0.0f, false,
                            {{-1, {{Beats(0.5), 3.0}}}, {5, {{Beats(0.0), 1.0}}}}, Id(9)));
  note.addOrReplacePerNoteAutomation(-3, {});
  note.addOrReplacePerNoteAutomation(5, {});
  EXPECT_EQ(note.perNoteAutomations().size(), 1u) << "an empty curve removes its key, without a rule";
}

TEST(ModelRequirements, AFailureWithoutAHookIsFatalWithTheRequirementText)
{
  VANTREL_EXPECT_ASSERTION_DEATH(FMidiNote(128, Beats(0.0), Beats(1.0), 1.0f, 0.0f, true, {}, Id(1)),
                                 "Model requirement violation: validNoteNumber\\(noteNumber\\)");
}

TEST(ModelRequirements, AHookGoesOnWithTheValueAndInstallingReturnsThePreviousHook)
{
  std::vector<std::string> failed;
  auto previous = setModelRequireFailedFunc([&](const std::string& expression, const std::optional<std::string>&,
                                                const char*, int) { failed.push_back(expression); });
  EXPECT_FALSE(previous);
  const FMidiNote note(128, Beats(0.0), Beats(1.0), 1.0f, 0.0f, true, {}, Id(1));
  EXPECT_EQ(note.noteNumber(), 128) << "the operation goes on with the value handed to it";
  EXPECT_EQ(failed, std::vector<std::string>{"validNoteNumber(noteNumber)"});
  EXPECT_TRUE(detail::callModelRequireFailedFuncIfSet("x", std::nullopt, "f", 1));
  EXPECT_TRUE(setModelRequireFailedFunc(previous));
  EXPECT_FALSE(detail::callModelRequireFailedFuncIfSet("x", std::nullopt, "f", 1));
  EXPECT_EQ(detail::formatModelRequireFailureMessage("a > 0", std::nullopt), "Model requirement violation: a > 0");
  EXPECT_EQ(detail::formatModelRequireFailureMessage("a > 0", std::string("d")),
            "Model requirement violation: a > 0 (d)");
}

TEST(Ids, AnIdIsASignedBigEndian32BitNumber)
{
  EXPECT_EQ(hex(bytesOf(Id(258))), "00000102");
  EXPECT_EQ(readBack<Id>(bytesOf(Id(-5))), Id(-5));
  EXPECT_FALSE(Id(0).isValid());
  EXPECT_TRUE(Id(-1).isValid());
  EXPECT_EQ(text(Id(42)), "42");
}

TEST(MessageRecords, VariantsWriteTheIndexThenTheAlternativesFields)
{
  const flip::Ref slot = flip::Ref::make(1, 2, 3);
  struct Case
  {
    const char* name;
    ClipMessage message;
    std::string bytes;
  };
  const std::string ref = "0000000000000001"
                          "0000000000000002"
                          "0000000000000003";
  const std::vector<Case> cases{
      {"a trigger without start", FTriggerSlotMessage(slot, Beats(4.0), std::nullopt),
       "0000000000000000" + ref
           + "4010000000000000"
             "00"},
      {"a trigger with a start", FTriggerSlotMessage(slot, Beats(4.0), Beats(8.0)),
       "0000000000000000" + ref
           + "4010000000000000"
             "01"
             "4020000000000000"},
      {"a stop", FTriggerSlotMessage(flip::Ref::null, Beats(0.0), std::nullopt),
       "0000000000000000" + std::string(48, '0')
           + "0000000000000000"
             "00"},
      {"start recording", FStartSessionRecordingMessage(), "0000000000000001"},
      {"trigger recording", FTriggerSessionRecordingMessage(slot, Beats(2.0)),
       "0000000000000002" + ref + "4000000000000000"},
      {"stop recording", FStopSessionRecordingMessage(), "0000000000000003"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const Bytes bytes = bytesOf(c.message);
    EXPECT_EQ(hex(bytes), c.bytes);
    EXPECT_EQ(readBack<ClipMessage>(bytes), c.message);
  }
  EXPECT_EQ(bytesOf(ClipMessage(FTriggerSlotMessage(slot, Beats(4.0), std::nullopt))).size(), 41u);

  const StepMessage trigger = FTriggerStepArrangementMessage(slot, false);
  EXPECT_EQ(hex(bytesOf(trigger)), "0000000000000000" + ref + "00");
  EXPECT_EQ(readBack<StepMessage>(bytesOf(trigger)), trigger);
  EXPECT_EQ(hex(bytesOf(StepMessage(FEnableAllStepArrangementMessage()))), "0000000000000001");
  EXPECT_EQ(hex(bytesOf(StepMessage(FStopStepArrangementMessage()))), "0000000000000002");
  EXPECT_TRUE(FTriggerStepArrangementMessage().activateAllTracks());
  EXPECT_EQ(FTriggerStepArrangementMessage().stepRef(), flip::Ref::null);
}

TEST(MessageRecords, MalformedVariantsAreRefusedWithTheVariantAndStreamUntouched)
{
  const Bytes trigger = bytesOf(ClipMessage(FTriggerSlotMessage(flip::Ref::make(1, 2, 3), Beats(4.0), Beats(8.0))));
  auto replaced = [&](size_t at, uint8_t value)
  {
    Bytes bytes = trigger;
    bytes[at] = value;
    return bytes;
  };
  struct Case
  {
    const char* name;
    Bytes bytes;
  };
  const std::vector<Case> cases{
      {"no bytes", {}},
      {"index 4", replaced(7, 4)},
      {"an index past 32 bits", replaced(3, 1)},
      {"a flag byte of 2", replaced(40, 2)},
      {"a Ref that no value has", replaced(15, 0)},
      {"cut inside the start time", Bytes(trigger.begin(), trigger.end() - 1)},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    ClipMessage message = FStopSessionRecordingMessage();
    flip::StreamBinIn stream(c.bytes);
    EXPECT_THROW(stream >> message, std::runtime_error);
    EXPECT_EQ(message, ClipMessage(FStopSessionRecordingMessage()));
    EXPECT_EQ(stream.tell(), 0u);
  }
}

TEST(MessageRecordsDeath, WritingAValuelessVariantIsFatal)
{
  struct Throwing
  {
    Throwing() = default;
    Throwing(const Throwing&) { throw std::runtime_error("copy"); }
    Throwing& operator=(const Throwing&) = default;
    void write(flip::StreamBinOut&) const {}
    void read(flip::StreamBinIn&) {}
  };
  std::variant<FStopStepArrangementMessage, Throwing> value;
  try
  {
    const Throwing source;
    value.emplace<Throwing>(source);
  }
  catch (const std::runtime_error&)
  {
  }
  ASSERT_TRUE(value.valueless_by_exception());
  Bytes bytes;
  flip::StreamBinOut stream(bytes);
  VANTREL_EXPECT_ASSERTION_DEATH(stream << value, "!value.valueless_by_exception\\(\\)");
}

// Bytes from a file or a peer: each decode either refuses them with the
// stream's error or gives records that read back the same once written.
TEST(Records, RandomlyDamagedBytesDecodeToTheirOwnBytesOrAreRefused)
{
  const std::vector<FMidiNote> notes{noteWith({{-2, {{Beats(0.0), 1.0}}}, {7, {{Beats(0.5), 2.0}}}}), noteWith()};
  Bytes noteBytes;
  {
    flip::StreamBinOut out(noteBytes);
    for (const auto& note : notes)
      note.write(out);
  }
  const Bytes messageBytes =
      flip::detail::pack_arguments(ClipMessage(FTriggerSlotMessage(flip::Ref::make(1, 2, 3), Beats(1.0), Beats(2.0))));
  const uint32_t seed = 6201;
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  std::mt19937 random(seed);
  auto damage = [&](Bytes bytes)
  {
    for (int e = 1 + static_cast<int>(random() % 3); e > 0 && !bytes.empty(); --e)
    {
      const size_t at = random() % bytes.size();
      if (random() % 3 == 0)
        bytes.resize(at);
      else
        bytes[at] = static_cast<uint8_t>(random());
    }
    return bytes;
  };
  int refused = 0;
  for (int round = 0; round < 2000; ++round)
  {
    const Bytes damagedNotes = damage(noteBytes);
    try
    {
      const auto decoded = flip::Vector<FMidiNote>::make_vector(damagedNotes);
      Bytes again;
      flip::StreamBinOut out(again);
      for (const auto& note : decoded)
        note.write(out);
      // A key read twice or out of order comes back once and in order.
      EXPECT_EQ(flip::Vector<FMidiNote>::make_vector(again), decoded);
    }
    catch (const std::runtime_error&)
    {
      ++refused;
    }
    const Bytes damagedMessage = damage(messageBytes);
    try
    {
      const auto [message] = flip::detail::unpack_arguments<ClipMessage>(damagedMessage);
      EXPECT_EQ(flip::detail::pack_arguments(message), damagedMessage);
    }
    catch (const std::runtime_error&)
    {
      ++refused;
    }
  }
  EXPECT_GT(refused, 0);
}

} // namespace
