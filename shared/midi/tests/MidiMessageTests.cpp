#include "vantrel/midi/EndpointedMidiMessage.h"
#include "vantrel/midi/NoteId.h"
#include "vantrel/testing/DeathTest.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <vector>

using namespace vantrel::midi;

namespace
{
template <typename T>
std::string text(const T& value)
{
  std::ostringstream os;
  os << value;
  return os.str();
}

std::string assertionReport(const std::string& escapedExpression)
{
  return "ASSERT '" + escapedExpression
         + "': expression failed in file 'shared/midi/src/EndpointedMidiMessage.cpp:[0-9]+'";
}
} // namespace

TEST(MidiMessage, AlternativesAreInTheirFixedOrder)
{
  EXPECT_EQ(MidiMessage(NoteOn()).index(), 0u);
  EXPECT_EQ(MidiMessage(NoteOff()).index(), 1u);
  EXPECT_EQ(MidiMessage(ControlChange()).index(), 2u);
  EXPECT_EQ(MidiMessage(PerNoteControlChange()).index(), 3u);
  EXPECT_EQ(MidiMessage(CommonSongPosition()).index(), 4u);
  EXPECT_EQ(MidiMessage(RealtimeStart()).index(), 5u);
  EXPECT_EQ(MidiMessage(RealtimeReset()).index(), 9u);
  EXPECT_EQ(std::variant_size_v<MidiMessage>, 10u);
}

TEST(MidiMessage, PrintsEachRecordInItsTextForm)
{
  struct Case
  {
    MidiMessage message;
    const char* text;
  };
  const Case cases[] = {
      {NoteOn{60, 0.5f, 1001}, "Note On [Note: 60, Velocity: 0.5, ID: 1001]"},
      {NoteOn{}, "Note On [Note: 0, Velocity: 0, ID: invalid]"},
      {NoteOff{61, 1.0f, kInvalidNoteId}, "Note Off [Note: 61, Velocity: 1, ID: invalid]"},
      {ControlChange{74, 0.25f}, "Control Change [Controller: 74, Value: 0.25]"},
      {PerNoteControlChange{1, 0.75f, 42}, "Per Note Control Change [Controller: 1, Value: 0.75, ID: 42]"},
      {CommonSongPosition{96}, "System Common Song Position [Position: 96]"},
      {RealtimeStart{}, "System Realtime Start"},
      {RealtimeContinue{}, "System Realtime Continue"},
      {RealtimeStop{}, "System Realtime Stop"},
      {RealtimeClock{}, "System Realtime Clock"},
      {RealtimeReset{}, "System Realtime Reset"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(text(c.message), c.text);
  }
}

TEST(EndpointedMidiMessage, DefaultIsANoteOnWithoutIdAtEndpointZero)
{
  const EndpointedMidiMessage message;
  EXPECT_EQ(message.endpoint(), 0);
  EXPECT_EQ(message.message(), MidiMessage(NoteOn{0, 0.0f, -1}));
  EXPECT_EQ(text(message), "Endpointed MIDI { endpoint: 0, message: Note On [Note: 0, Velocity: 0, ID: invalid] }");
}

TEST(EndpointedMidiMessage, EqualWhenEndpointsAndAllFieldsAreEqual)
{
  EXPECT_NE(EndpointedMidiMessage(1, NoteOn{60, 1.0f, 5}), EndpointedMidiMessage(1, NoteOn{60, 1.0f, 6}));
  EXPECT_EQ(EndpointedMidiMessage(1, NoteOn{60, 1.0f, 5}), EndpointedMidiMessage(1, NoteOn{60, 1.0f, 5}));
  EXPECT_NE(EndpointedMidiMessage(1, NoteOn{60, 1.0f, 5}), EndpointedMidiMessage(1, NoteOff{60, 1.0f, 5}));
  EXPECT_EQ(EndpointedMidiMessage(3, RealtimeClock()), EndpointedMidiMessage(3, RealtimeClock()));
  EXPECT_NE(EndpointedMidiMessage(3, RealtimeClock()), EndpointedMidiMessage(4, RealtimeClock()));
  EXPECT_NE(EndpointedMidiMessage(3, ControlChange{1, NAN}), EndpointedMidiMessage(3, ControlChange{1, NAN}));
  EXPECT_EQ(EndpointedMidiMessage(3, ControlChange{1, 0.0f}), EndpointedMidiMessage(3, ControlChange{1, -0.0f}));
}

TEST(EndpointedMidiMessage, MessageCanBeChangedInPlace)
{
  EndpointedMidiMessage message(5, NoteOn{60, 1.0f, 7});
  std::get<NoteOn>(message.message()).velocity = 0.5f;
  EXPECT_EQ(text(message), "Endpointed MIDI { endpoint: 5, message: Note On [Note: 60, Velocity: 0.5, ID: 7] }");
}

TEST(EndpointedMidiMessage, UserEndpointsAreZeroTo127)
{
  EXPECT_FALSE(isValidUserEndpoint(-1));
  EXPECT_FALSE(isValidUserEndpoint(-2));
  EXPECT_TRUE(isValidUserEndpoint(0));
  EXPECT_TRUE(isValidUserEndpoint(127));
  EXPECT_FALSE(isValidUserEndpoint(128));
  EXPECT_EQ(EndpointedMidiMessage(-2, RealtimeStop()).endpoint(), -2);
  EXPECT_EQ(EndpointedMidiMessage(127, RealtimeStop()).endpoint(), 127);
}

TEST(EndpointedMidiMessageDeathTest, EndpointsOutsideTheRangeAreFailedAssertions)
{
  const auto report = assertionReport("mEndpoint >= kMinEndpoint && mEndpoint <= kMaxEndpoint");
  VANTREL_EXPECT_ASSERTION_DEATH(EndpointedMidiMessage(-3, RealtimeStop()), report);
  VANTREL_EXPECT_ASSERTION_DEATH(EndpointedMidiMessage(128, RealtimeStop()), report);
}

// Runs in a fresh process: ids start at 1000 there.
TEST(NoteIdDeathTest, TheFirstIdsOfAProcessCountUpFrom1000)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const bool ok = generateNoteId() == 1000 && generateNoteId() == 1001 && generateNoteId() == 1002;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(NoteId, IdsNeverRepeatAcrossThreads)
{
  constexpr int kThreads = 8;
  constexpr int kIdsPerThread = 10000;
  std::vector<std::vector<NoteId>> ids(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back(
        [&ids, t]
        {
          for (int i = 0; i < kIdsPerThread; ++i)
            ids[t].push_back(generateNoteId());
        });
  for (auto& thread : threads)
    thread.join();
  std::vector<NoteId> all;
  for (const auto& perThread : ids)
    all.insert(all.end(), perThread.begin(), perThread.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
  EXPECT_EQ(all.back() - all.front(), kThreads * kIdsPerThread - 1);
}
