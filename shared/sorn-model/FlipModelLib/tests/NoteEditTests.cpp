// Note edits that keep a note valid: durations that cut per-note curves,
// clamped velocity and pitch changes, per-note curve pastes and per-note pitch
// bend; and the note's stream form against an encoder written here.

#include "FlipModelLibTestHelpers.h"
#include "vantrel/flip_model/FBreakpointFunctions.h"
#include "vantrel/flip_model/FMidiNote.h"
#include "vantrel/flip_model/ModelRequire.h"
#include "vantrel/flip_model/PerNotePitchBendUtils.h"
#include "vantrel/testing/DeathTest.h"
#include "vantrel/testing/TemporaryFolder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iomanip>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace vantrel;
using namespace vantrel::flip_model;
using time::Beats;
using Bytes = std::vector<uint8_t>;
using Curve = std::vector<FBreakpoint>;

constexpr double kTick = 1.0 / 3843840.0;

FMidiNote noteOf(double start, double duration, FMidiNote::PerNoteAutomations automations = {})
{
  return FMidiNote(60, Beats(start), Beats(duration), 100.0f, 64.0f, true, std::move(automations), Id(1));
}

std::string failedRule(const std::function<void()>& action)
{
  return flip_model_test::failedRequirement(action);
}

TEST(NoteDurationTest, ShorteningCutsEveryCurveAndLengtheningLeavesThem)
{
  const FMidiNote::PerNoteAutomations curves{
      {-2, {{Beats(0.0), 0.0}, {Beats(1.0), 4000.0}, {Beats(1.5), 4000.0}}},
      {-1, {{Beats(0.25), 10.0}, {Beats(0.5), 10.0}, {Beats(0.5), 90.0}}},
      {74, {{Beats(1.75), 64.0}}},
  };

  FMidiNote longer = noteOf(0.5, 2.0, curves);
  longer.setDuration(Beats(3.0));
  EXPECT_EQ(longer.duration(), Beats(3.0));
  EXPECT_EQ(longer.perNoteAutomations(), curves);

  FMidiNote shorter = noteOf(0.5, 2.0, curves);
  shorter.setDuration(Beats(0.5));
  EXPECT_EQ(shorter.duration(), Beats(0.5));
  const FMidiNote::PerNoteAutomations expected{
      {-2, {{Beats(0.0), 0.0}, {Beats(0.5), 2000.0}}},
      // A step at the new end stays: the curve reads as before on both sides of it.
      {-1, {{Beats(0.25), 10.0}, {Beats(0.5), 10.0}, {Beats(0.5), 90.0}}},
      {74, {{Beats(0.0), 64.0}}},
  };
  EXPECT_EQ(shorter.perNoteAutomations(), expected);
  EXPECT_TRUE(isValid(shorter));
}

TEST(NoteDurationTest, SetEndTimeSetsTheDurationOnTheGridThroughTheSameRule)
{
  FMidiNote note = noteOf(0.5, 1.0, {{-1, {{Beats(0.0), 0.0}, {Beats(1.0), 100.0}}}});
  setEndTime(note, Beats(1.0 + 0.3 * kTick));
  EXPECT_EQ(note.duration(), Beats(0.5));
  EXPECT_EQ(note.perNoteAutomations().at(-1), (Curve{{Beats(0.0), 0.0}, {Beats(0.5), 50.0}}));

  setEndTime(note, Beats(4.0));
  EXPECT_EQ(note.duration(), Beats(3.5));
  EXPECT_EQ(note.endTime(), Beats(4.0));

  EXPECT_EQ(failedRule([&] { setEndTime(note, Beats(0.5)); }), "validDuration(duration)");
  EXPECT_EQ(failedRule([&] { setEndTime(note, Beats(std::numeric_limits<double>::infinity())); }),
            "validDuration(duration)");
  EXPECT_EQ(failedRule([&] { note.setDuration(Beats(1.0 / 17.0)); }), "validDuration(duration)");
  EXPECT_EQ(note.duration(), Beats(3.5)) << "a refused duration is not stored";
}

TEST(NoteDurationPropertyTest, ShorteningMatchesTheRangeCopyAndKeepsTheValuesInside)
{
  const unsigned seed = 2901;
  SCOPED_TRACE(seed);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> ticks(0, 8 * 96);
  std::uniform_real_distribution<double> value(0.0, 127.0);
  for (int round = 0; round < 300; ++round)
  {
    FMidiNote::PerNoteAutomations curves;
    for (int key : {-1, 1, 74})
    {
      if (random() % 3 == 0)
        continue;
      std::vector<int> times(1 + random() % 6);
      for (int& t : times)
        t = ticks(random);
      std::sort(times.begin(), times.end());
      Curve curve;
      for (int t : times)
        curve.emplace_back(Beats(t / 96.0), value(random));
      curves.emplace(key, curve);
    }
    const double duration = (1 + ticks(random)) / 96.0;
    FMidiNote note = noteOf(0.0, 8.0, curves);
    note.setDuration(Beats(duration));
    ASSERT_TRUE(isValid(note)) << note;
    for (const auto& [key, curve] : curves)
    {
      const Curve cut =
          copyRange(PerNoteAutomationInfo(), curve, {}, Beats(0.0), Beats(duration), Beats(0.0), false, false);
      ASSERT_EQ(note.perNoteAutomations().count(key), cut.empty() ? 0u : 1u);
      if (cut.empty())
        continue;
      ASSERT_EQ(note.perNoteAutomations().at(key), cut) << note;
      for (int i = 0; i <= 16; ++i)
      {
        const Beats t(duration * i / 16.0);
        for (Direction direction : {Direction::kLeft, Direction::kRight})
        {
          EXPECT_NEAR(detail::getValueAt(PerNoteAutomationInfo(), cut, t, direction),
                      detail::getValueAt(PerNoteAutomationInfo(), curve, t, direction), 1e-9)
              << note << " at " << t;
        }
      }
    }
  }
}

TEST(NoteClampTest, VelocityAndPitchChangesStayInRange)
{
  struct Case
  {
    const char* name;
    float velocity;
    float delta;
    float expectedVelocity;
    int noteNumber;
    int semitones;
    int expectedNoteNumber;
  };
  const Case cases[] = {
      {"inside", 100.0f, 10.5f, 110.5f, 60, 7, 67},
      {"above", 120.0f, 20.0f, 127.0f, 120, 20, 127},
      {"below", 50.0f, -200.0f, 1.0f, 5, -12, 0},
      {"to the edges", 126.0f, 1.0f, 127.0f, 12, -12, 0},
      {"huge", 64.0f, 1e30f, 127.0f, 64, 2147483647, 127},
      {"huge down", 64.0f, -1e30f, 1.0f, 64, -2147483647 - 1, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    FMidiNote note(c.noteNumber, Beats(0.0), Beats(1.0), c.velocity, 0.0f, true, {}, Id(1));
    addVelocity(note, c.delta);
    transpose(note, c.semitones);
    EXPECT_EQ(note.velocity(), c.expectedVelocity);
    EXPECT_EQ(note.noteNumber(), c.expectedNoteNumber);
  }
}

TEST(PerNoteCurvePasteTest, PastesEverySourceKeyAndKeepsTheOthers)
{
  const FMidiNote::PerNoteAutomations source{
      {-1, {{Beats(0.0), 0.0}, {Beats(1.0), 100.0}, {Beats(2.0), 100.0}}},
      {7, {{Beats(0.5), 30.0}}},
  };
  const FMidiNote::PerNoteAutomations destination{
      {7, {{Beats(0.0), 1.0}, {Beats(4.0), 1.0}}},
      {74, {{Beats(0.0), 5.0}}},
  };
  const auto pasted =
      copyPerNoteAutomationRanges(source, destination, Beats(0.5), Beats(1.5), Beats(2.0), true, true);
  const FMidiNote::PerNoteAutomations expected{
      // Kept from an absent curve: outside the paste it reads 0, as an empty curve does.
      {-1, {{Beats(2.0), 0.0}, {Beats(2.0), 50.0}, {Beats(2.5), 100.0}, {Beats(3.0), 100.0}, {Beats(3.0), 0.0}}},
      {7, {{Beats(0.0), 1.0}, {Beats(2.0), 1.0}, {Beats(2.0), 30.0}, {Beats(3.0), 30.0}, {Beats(3.0), 1.0},
           {Beats(4.0), 1.0}}},
      {74, {{Beats(0.0), 5.0}}},
  };
  EXPECT_EQ(pasted, expected);
  for (const auto& [key, curve] : source)
    EXPECT_EQ(pasted.at(key), copyRange(PerNoteAutomationInfo(), curve,
                                        destination.count(key) ? destination.at(key) : Curve{}, Beats(0.5),
                                        Beats(1.5), Beats(2.0), true, true))
        << key;
  EXPECT_EQ(copyPerNoteAutomationRanges({}, destination, Beats(0.0), Beats(1.0), Beats(0.0), false, false),
            destination);
}

TEST(PerNotePitchBendTest, SemitonesAndValuesScaleEachHalfOfTheRange)
{
  struct Case
  {
    int semitones;
    float value;
  };
  const Case toValue[] = {{0, 0.0f},       {1, 8191.0f / 48.0f}, {12, 2047.75f}, {-12, -2048.0f},
                          {48, 8191.0f},   {-48, -8192.0f},      {-1, -8192.0f / 48.0f}};
  for (const Case& c : toValue)
  {
    EXPECT_EQ(semitonesToPerNotePitchBendValue(c.semitones), c.value) << c.semitones;
    EXPECT_EQ(perNotePitchBendValueToSemitones(c.value), c.semitones) << c.value;
  }
  const Case toSemitones[] = {{1, 100.0f}, {-1, -100.0f}, {0, 85.0f}, {0, -85.0f}, {48, 8191.0f}, {-48, -8192.0f}};
  for (const Case& c : toSemitones)
    EXPECT_EQ(perNotePitchBendValueToSemitones(c.value), c.semitones) << c.value;
  // Halves go away from zero.
  EXPECT_EQ(perNotePitchBendValueToSemitones(0.5f * (8191.0f / 48.0f)), 1);
  EXPECT_EQ(perNotePitchBendValueToSemitones(-0.5f * (8192.0f / 48.0f)), -1);
}

TEST(PerNotePitchBendTest, TheBendIsReadAtTheStartAndTransposingFlattensIt)
{
  EXPECT_EQ(pitchBendSemitonesForNote(noteOf(0.0, 1.0)), 0);
  const Curve step{{Beats(0.0), 0.0}, {Beats(0.0), 2047.75}, {Beats(1.0), -8192.0}};
  FMidiNote note = noteOf(0.0, 2.0, {{-2, step}, {-1, {{Beats(0.0), 3.0}}}});
  EXPECT_EQ(pitchBendSemitonesForNote(note), 12) << "a step at 0 counts with its later value";

  transposePitchBend(note, 0);
  EXPECT_EQ(note.perNoteAutomations().at(-2), step);

  transposePitchBend(note, -5);
  EXPECT_EQ(note.perNoteAutomations().at(-2), (Curve{{Beats(0.0), double(semitonesToPerNotePitchBendValue(7))}}));
  EXPECT_EQ(note.perNoteAutomations().at(-1), (Curve{{Beats(0.0), 3.0}}));

  FMidiNote top = noteOf(0.0, 1.0, {{-2, {{Beats(0.0), 8191.0}, {Beats(0.5), 0.0}}}});
  transposePitchBend(top, 1);
  EXPECT_EQ(top.perNoteAutomations().at(-2), (Curve{{Beats(0.0), 8191.0}}));

  FMidiNote plain = noteOf(0.0, 1.0);
  transposePitchBend(plain, -100);
  EXPECT_EQ(plain.perNoteAutomations().at(-2), (Curve{{Beats(0.0), -8192.0}}));
  EXPECT_TRUE(isValid(plain));
}

TEST(PerNotePitchBendDeathTest, SemitonesOutsideTheRangeAreAProgrammingError)
{
  VANTREL_EXPECT_ASSERTION_DEATH(semitonesToPerNotePitchBendValue(49),
                                 "semitones >= kMinPitchBendSemitones && semitones <= kMaxPitchBendSemitones");
}

// The note's stream form written out field by field, apart from the note's own code.
Bytes encodeNote(const FMidiNote& note)
{
  Bytes bytes;
  const auto put = [&](uint64_t bits, int size)
  {
    for (int i = size - 1; i >= 0; --i)
      bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  };
  put(static_cast<uint32_t>(note.noteNumber()), 4);
  put(std::bit_cast<uint64_t>(note.startTime().value()), 8);
  put(std::bit_cast<uint64_t>(note.duration().value()), 8);
  put(std::bit_cast<uint32_t>(note.velocity()), 4);
  put(std::bit_cast<uint32_t>(note.offVelocity()), 4);
  put(note.isEnabled() ? 1 : 0, 1);
  put(note.perNoteAutomations().size(), 4);
  for (const auto& [key, curve] : note.perNoteAutomations())
  {
    put(static_cast<uint32_t>(key), 4);
    put(curve.size(), 4);
    for (const FBreakpoint& breakpoint : curve)
    {
      put(std::bit_cast<uint64_t>(breakpoint.beatTime().value()), 8);
      put(std::bit_cast<uint64_t>(breakpoint.value()), 8);
    }
  }
  put(static_cast<uint32_t>(note.id().value()), 4);
  return bytes;
}

Bytes writtenBytes(const FMidiNote& note)
{
  Bytes bytes;
  flip::StreamBinOut stream(bytes);
  note.write(stream);
  return bytes;
}

Beats onGrid(int64_t ticks)
{
  return Beats(double(ticks) / 3843840.0);
}

FMidiNote randomValidNote(std::mt19937& random)
{
  std::uniform_int_distribution<int> ticks(-960, 960 * 8);
  std::uniform_real_distribution<float> velocity(1.0f, 127.0f);
  FMidiNote::PerNoteAutomations curves;
  for (int key = -2; key <= 127; ++key)
  {
    if (random() % 40 != 0)
      continue;
    const auto [low, high] = FMidiNote::ccValueRange(key);
    std::uniform_real_distribution<double> value(low, high);
    Curve curve;
    int64_t ticksSoFar = 0;
    for (int i = 0, n = 1 + int(random() % 5); i < n; ++i)
    {
      ticksSoFar += (random() % 97) * 7;
      curve.emplace_back(onGrid(ticksSoFar), value(random));
    }
    curves.emplace(key, curve);
  }
  return FMidiNote(int(random() % 128), onGrid(ticks(random) * 4004), onGrid((1 + random() % 100000) * 3), velocity(random), velocity(random) - 1.0f,
                   random() % 2 == 0, curves, Id(static_cast<int32_t>(random())));
}

TEST(NoteStreamPropertyTest, RandomValidNotesMatchAnIndependentEncoderAndReadBackEqual)
{
  const unsigned seed = 2902;
  SCOPED_TRACE(seed);
  std::mt19937 random(seed);
  for (int round = 0; round < 500; ++round)
  {
    const FMidiNote note = randomValidNote(random);
    ASSERT_TRUE(isValid(note)) << note;
    const Bytes bytes = writtenBytes(note);
    ASSERT_EQ(bytes, encodeNote(note)) << note;
    flip::StreamBinIn stream(bytes);
    FMidiNote back;
    back.read(stream);
    EXPECT_TRUE(stream.is_eos());
    ASSERT_EQ(back, note);
  }
}

TEST(NoteStreamTest, ANanIsRefusedAndTakesBackWhatTheNoteAppended)
{
  flip_model_test::RecordingRequireHook hook;
  const FMidiNote note = noteOf(0.0, 1.0, {{-1, {{Beats(0.0), 1.0}, {Beats(0.5), std::nan("")}}}});
  ASSERT_EQ(hook.failures.size(), 1u);
  Bytes bytes{0xAB, 0xCD};
  flip::StreamBinOut stream(bytes);
  try
  {
    note.write(stream);
    ADD_FAILURE() << "a NaN was written";
  }
  catch (const std::runtime_error& error)
  {
    EXPECT_STREQ(error.what(), "StreamBinOut &flip::StreamBinOut::operator<<(double)");
  }
  EXPECT_EQ(bytes, (Bytes{0xAB, 0xCD}));
}

std::string hex(const Bytes& bytes)
{
  std::ostringstream os;
  for (const uint8_t byte : bytes)
    os << std::hex << std::setw(2) << std::setfill('0') << int(byte);
  return os.str();
}

TEST(NoteStreamTest, PythonStructPacksTheSameBytesForFixedNotes)
{
  const std::vector<FMidiNote> notes{
      FMidiNote(60, Beats(0.0), Beats(0.25), 100.0f, 64.0f, true, {}, Id(1)),
      FMidiNote(0, Beats(-0.5), Beats(1.0 / 3.0), 1.0f, 0.0f, false, {}, Id(-7)),
      FMidiNote(127, Beats(12.75), Beats(2.0), 127.0f, 127.0f, true,
                {{-2, {{Beats(0.0), -8192.0}, {Beats(0.5), 2047.75}}}, {74, {{Beats(1.0), 64.0}}}}, Id(123456)),
  };
  const std::string script = R"(import struct
def note(n, start, dur, vel, off, on, curves, nid):
    b = struct.pack('>iddff?I', n, start, dur, vel, off, on, len(curves))
    for key, points in curves:
        b += struct.pack('>iI', key, len(points))
        for t, v in points:
            b += struct.pack('>dd', t, v)
    return b + struct.pack('>i', nid)
print(note(60, 0.0, 0.25, 100.0, 64.0, True, [], 1).hex())
print(note(0, -0.5, 1.0 / 3.0, 1.0, 0.0, False, [], -7).hex())
print(note(127, 12.75, 2.0, 127.0, 127.0, True, [(-2, [(0.0, -8192.0), (0.5, 2047.75)]), (74, [(1.0, 64.0)])], 123456).hex())
)";
  vantrel::testing::TemporaryFolder folder;
  const auto scriptPath = folder.path() / "notes.py";
  const auto outPath = folder.path() / "notes.txt";
  std::ofstream(scriptPath) << script;
  const std::string command = "/usr/bin/python3 '" + scriptPath.string() + "' > '" + outPath.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(outPath);
  for (const FMidiNote& note : notes)
  {
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(hex(writtenBytes(note)), line) << note;
  }
}

} // namespace
