#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "vantrel/flip_model/StreamOps.h"
#include "vantrel/flip_model/VariantStreamOps.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace
{

using namespace vantrel;
using namespace vantrel::flip_model; // the variant stream form
using Bytes = std::vector<uint8_t>;

template <class T>
Bytes bytesOf(const T& value)
{
  Bytes bytes;
  flip::StreamBinOut stream(bytes);
  stream << value;
  return bytes;
}

template <class T>
T readBack(const Bytes& bytes)
{
  flip::StreamBinIn stream(bytes);
  T value;
  stream >> value;
  EXPECT_TRUE(stream.is_eos());
  return value;
}

TEST(MidiStreamFormTest, WritesTheFieldsInOrderBigEndian)
{
  EXPECT_EQ(bytesOf(midi::NoteOn{60, 1.0f, 5}),
            (Bytes{0x00, 0x00, 0x00, 0x3C, 0x3F, 0x80, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0x05}));
  EXPECT_EQ(bytesOf(midi::ControlChange{1, 0.5f}), (Bytes{0x00, 0x00, 0x00, 0x01, 0x3F, 0x00, 0x00, 0x00}));
  EXPECT_EQ(bytesOf(midi::CommonSongPosition{-2}), (Bytes{0xFF, 0xFF, 0xFF, 0xFE}));
  EXPECT_TRUE(bytesOf(midi::RealtimeClock{}).empty());
}

TEST(MidiStreamFormTest, EveryMessageOfTheVariantReadsBackUnchanged)
{
  const midi::MidiMessage messages[] = {
      midi::NoteOn{60, 1.0f, 5},      midi::NoteOff{127, 0.25f, midi::kInvalidNoteId},
      midi::ControlChange{74, 0.5f},  midi::PerNoteControlChange{1, 0.75f, 9},
      midi::CommonSongPosition{1234}, midi::RealtimeStart{},
      midi::RealtimeContinue{},       midi::RealtimeStop{},
      midi::RealtimeClock{},          midi::RealtimeReset{},
  };
  for (const midi::MidiMessage& message : messages)
  {
    SCOPED_TRACE(message.index());
    const Bytes bytes = bytesOf(message);
    EXPECT_EQ(bytes[7], message.index()) << "the alternative's index leads";
    EXPECT_EQ(readBack<midi::MidiMessage>(bytes), message);
  }
  // The realtime messages add nothing beyond the index.
  EXPECT_EQ(bytesOf(midi::MidiMessage(midi::RealtimeClock{})).size(), 8u);
}

TEST(MidiStreamFormTest, RefusesNanAndShortInputWithoutChangingTheTarget)
{
  EXPECT_THROW(bytesOf(midi::ControlChange{1, NAN}), std::runtime_error);

  Bytes cut = bytesOf(midi::NoteOn{60, 1.0f, 5});
  cut.pop_back();
  flip::StreamBinIn stream(cut);
  midi::NoteOn target{1, 2.0f, 3};
  EXPECT_THROW(stream >> target, std::runtime_error);
  EXPECT_EQ(target, (midi::NoteOn{1, 2.0f, 3}));
  EXPECT_EQ(stream.tell(), 0u);
}

TEST(UriStreamFormTest, WritesTheTextAsAStreamStringAndReadsItBack)
{
  const network::uri uri("file:///private/var/Recordings/Take%201.wav");
  const Bytes bytes = bytesOf(uri);
  EXPECT_EQ(bytes.size(), 8 + uri.string().size());
  EXPECT_EQ(readBack<network::uri>(bytes), uri);
}

TEST(UriStreamFormTest, TextThatIsNotAUriFailsToRead)
{
  const Bytes bytes = bytesOf(std::string("a b:"));
  flip::StreamBinIn stream(bytes);
  network::uri target("vantrel:/kept");
  EXPECT_THROW(stream >> target, network::uri_syntax_error);
  EXPECT_EQ(target, network::uri("vantrel:/kept"));
  EXPECT_EQ(stream.tell(), 0u);
}

} // namespace
