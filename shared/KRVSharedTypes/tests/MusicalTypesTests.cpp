#include "KRVSharedTypesTestHelpers.h"
#include "vantrel/app/AppConsoleLog.h"
#include "vantrel/app/Midi.h"
#include "vantrel/app/NoteValues.h"
#include "vantrel/app/Scale.h"
#include "vantrel/app/TimeSignature.h"
#include "vantrel/scales/Scales.h"

#include <QCoreApplication>
#include <QRegularExpression>

using namespace vantrel::app;

TEST(Midi, ConstantsCoverNotesAndPseudoControllers)
{
  EXPECT_EQ(Midi::defaultVelocity, 100.0);
  EXPECT_EQ(Midi::noteNumbers, (HalfOpenRange{0, 128}));
  EXPECT_EQ(Midi::controllerNumbers, (HalfOpenRange{-2, 128}));
  EXPECT_TRUE(Midi::controllerNumbers.contains(Midi::pitchBend));
  EXPECT_TRUE(Midi::controllerNumbers.contains(Midi::channelPressure));
  EXPECT_FALSE(Midi::noteNumbers.contains(128));
  EXPECT_EQ(Midi::noteNumbers.count(), 128);
  EXPECT_EQ(Midi::pitchBend, -2);
  EXPECT_EQ(Midi::channelPressure, -1);
  EXPECT_EQ(Midi::allSoundOff, 120);
  EXPECT_EQ(Midi::allNotesOff, 123);
}

TEST(Midi, NoteIdsAreEqualAndHashAsTheirNumbers)
{
  EXPECT_EQ(NoteId(42), NoteId(42));
  EXPECT_NE(NoteId(42), NoteId(43));
  EXPECT_EQ(qHash(NoteId(0xFFFF'FFFF'FFFFull), 3), qHash(quint64(0xFFFF'FFFF'FFFFull), 3));
}

TEST(Midi, MessagesAreEqualOnlyInTheSameCaseWithEqualPayloads)
{
  const MidiMessage on = MidiMessage::NoteOn{60, 0.5f, NoteId(1)};
  EXPECT_EQ(on, MidiMessage(MidiMessage::NoteOn{60, 0.5f, NoteId(1)}));
  EXPECT_EQ(qHash(on, 0), qHash(MidiMessage(MidiMessage::NoteOn{60, 0.5f, NoteId(1)}), 0));

  const MidiMessage different[] = {
      MidiMessage::NoteOff{60, 0.5f, NoteId(1)},
      MidiMessage::NoteOn{61, 0.5f, NoteId(1)},
      MidiMessage::NoteOn{60, 0.25f, NoteId(1)},
      MidiMessage::NoteOn{60, 0.5f, NoteId(2)},
      MidiMessage::PerNoteControlChange{60, 0.5f, NoteId(1)},
      MidiMessage::Other{},
  };
  for (const MidiMessage& message : different)
  {
    SCOPED_TRACE(message.value.index());
    EXPECT_NE(on, message);
  }
  EXPECT_EQ(MidiMessage(MidiMessage::ControlChange{-2, 1.0f}), MidiMessage(MidiMessage::ControlChange{-2, 1.0f}));
  EXPECT_EQ(MidiMessage(MidiMessage::Other{}), MidiMessage(MidiMessage::Other{}));
}

TEST(Scale, TheScalesAreTheEnginesNamedScalesInTheirOrder)
{
  const auto& engine = vantrel::scales::Scales::instance().all();
  const auto scales = allCases<Scale>();
  ASSERT_EQ(scales.size(), engine.size());
  for (std::size_t i = 0; i < scales.size(); ++i)
  {
    const QString name = QString::fromStdString(engine[i].name);
    SCOPED_TRACE(engine[i].name);
    EXPECT_EQ(rawValue(scales[i]), name);
    EXPECT_EQ(fromRawValue<Scale>(name), scales[i]);
    EXPECT_EQ(scaleFromJson(toJson(scales[i])), scales[i]);
  }
  EXPECT_EQ(Scale::dorianSharp4, scales[15]);
  EXPECT_EQ(Scale::eightToneSpanish, scales[21]);
  EXPECT_EQ(Scale::messiaen7, scales[34]);
}

TEST(Scale, ANameInAnotherCaseIsNoScale)
{
  EXPECT_EQ(fromRawValue<Scale>("major"), std::nullopt);
  expectDecodingError([] { scaleFromJson(QJsonValue("major")); }, DecodingError::Kind::dataCorrupted,
                      "No scale is named \"major\".");
  expectDecodingError([] { scaleFromJson(QJsonValue(3)); }, DecodingError::Kind::typeMismatch, "Expected a text.");
}

namespace
{
// Builds a time signature and returns what the log printed and posted meanwhile.
struct LoggedConstruction
{
  TimeSignature signature;
  QString out;
  QList<ConsoleEntry> entries;
};

LoggedConstruction construct(int numerator, int denominator)
{
  QCoreApplication::sendPostedEvents();
  AppConsoleLog::clearBuffer();
  testing::internal::CaptureStdout();
  const TimeSignature signature(numerator, denominator);
  const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
  QCoreApplication::sendPostedEvents();
  QList<ConsoleEntry> entries;
  for (const ConsoleEntry& entry : AppConsoleLog::shared().buffer())
  {
    if (entry.type != LogType::empty)
      entries.append(entry);
  }
  return {signature, out, entries};
}
} // namespace

TEST(TimeSignature, InvalidValuesAreLoggedAndReplacedByFourFour)
{
  const QString numeratorMessage = "Invalid numerator: must be between 1 and 99.";
  const QString denominatorMessage = "Invalid denominator: must be one of [1, 2, 4, 8, 16].";
  struct Case
  {
    int numerator;
    int denominator;
    TimeSignature expected;
    QString message; // empty: nothing logged
  };
  const Case cases[] = {
      {0, 3, {4, 4}, numeratorMessage},
      {99, 16, {99, 16}, ""},
      {100, 4, {4, 4}, numeratorMessage},
      {-3, 4, {4, 4}, numeratorMessage},
      {5, 32, {4, 4}, denominatorMessage},
      {7, 0, {4, 4}, denominatorMessage},
      {6, 8, {6, 8}, ""},
      {1, 1, {1, 1}, ""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::to_string(c.numerator) + "/" + std::to_string(c.denominator));
    const auto [signature, out, entries] = construct(c.numerator, c.denominator);
    EXPECT_EQ(signature.numerator(), c.expected.numerator());
    EXPECT_EQ(signature.denominator(), c.expected.denominator());
    if (c.message.isEmpty())
    {
      EXPECT_EQ(out, "");
      EXPECT_TRUE(entries.isEmpty());
      continue;
    }
    const QRegularExpression line("^\\*\uFE0F\u20E3 \u26A0\uFE0F TimeSignature\\.cpp:\\d+ "
                                  + QRegularExpression::escape(c.message) + "\n$");
    EXPECT_TRUE(line.match(out).hasMatch()) << out.toStdString();
    EXPECT_EQ(entries, (QList<ConsoleEntry>{{LogType::generic, "\u26A0\uFE0F " + c.message}}));
  }
}

TEST(TimeSignature, SettersRefuseWhatTheConstructorWouldReplace)
{
  TimeSignature signature(3, 4);
  struct Case
  {
    const char* name;
    std::function<void()> set;
    const char* message;
  };
  const Case cases[] = {
      {"denominator 0", [&] { signature.setDenominator(0); }, "Invalid denominator: must be one of [1, 2, 4, 8, 16]."},
      {"denominator 3", [&] { signature.setDenominator(3); }, "Invalid denominator: must be one of [1, 2, 4, 8, 16]."},
      {"denominator -4", [&] { signature.setDenominator(-4); },
       "Invalid denominator: must be one of [1, 2, 4, 8, 16]."},
      {"numerator 0", [&] { signature.setNumerator(0); }, "Invalid numerator: must be between 1 and 99."},
      {"numerator 100", [&] { signature.setNumerator(100); }, "Invalid numerator: must be between 1 and 99."},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    try
    {
      c.set();
      ADD_FAILURE() << "accepted";
    }
    catch (const std::invalid_argument& error)
    {
      EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_EQ(signature, TimeSignature(3, 4));
  }

  signature.setNumerator(7);
  signature.setDenominator(16);
  EXPECT_EQ(signature, TimeSignature(7, 16));
}

TEST(TimeSignature, BeatsPerBarCountQuarterNotes)
{
  struct Case
  {
    TimeSignature signature;
    double beats;
  };
  const Case cases[] = {{{6, 8}, 3.0}, {{7, 16}, 1.75}, {{4, 4}, 4.0}, {{3, 2}, 6.0}, {{99, 1}, 396.0}, {{5, 4}, 5.0}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::to_string(c.signature.numerator()) + "/" + std::to_string(c.signature.denominator()));
    EXPECT_EQ(c.signature.numberOfBeatsPerBar(), c.beats);
  }
}

TEST(NoteValues, NoteLengthsInBeats)
{
  struct Case
  {
    const char* name;
    double length;
    double expected;
  };
  const Case cases[] = {
      {"semi", NoteLength::semi, 2},
      {"quarter", NoteLength::quarter, 1},
      {"quarterTriplet", NoteLength::quarterTriplet, 2.0 / 3.0},
      {"eighth", NoteLength::eighth, 0.5},
      {"eighthTriplet", NoteLength::eighthTriplet, 1.0 / 3.0},
      {"sixteenth", NoteLength::sixteenth, 0.25},
      {"sixteenthTriplet", NoteLength::sixteenthTriplet, 1.0 / 6.0},
      {"thirtySecond", NoteLength::thirtySecond, 0.125},
      {"thirtySecondTriplet", NoteLength::thirtySecondTriplet, 1.0 / 12.0},
      {"sixtyFourth", NoteLength::sixtyFourth, 0.0625},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.length, c.expected);
  }
  EXPECT_EQ(GlobalConstants::defaultTempo, 120.0);
}

TEST(NoteValues, NoteRepeatRatesCarryTitlesAndLengths)
{
  struct Case
  {
    NoteRepeatRate rate;
    QString title;
    double length;
  };
  const Case cases[] = {
      {NoteRepeatRate::quarter, "1/4", 1},           {NoteRepeatRate::quarterTriplet, "1/4T", 2.0 / 3.0},
      {NoteRepeatRate::eighth, "1/8", 0.5},          {NoteRepeatRate::eighthTriplet, "1/8T", 1.0 / 3.0},
      {NoteRepeatRate::sixteenth, "1/16", 0.25},     {NoteRepeatRate::sixteenthTriplet, "1/16T", 1.0 / 6.0},
      {NoteRepeatRate::thirtySecond, "1/32", 0.125}, {NoteRepeatRate::thirtySecondTriplet, "1/32T", 1.0 / 12.0},
      {NoteRepeatRate::sixtyFourth, "1/64", 0.0625},
  };
  const auto all = allCases<NoteRepeatRate>();
  ASSERT_EQ(all.size(), std::size(cases));
  for (std::size_t i = 0; i < all.size(); ++i)
  {
    const Case& c = cases[i];
    SCOPED_TRACE(c.title.toStdString());
    EXPECT_EQ(all[i], c.rate);
    EXPECT_EQ(rawValue(c.rate), c.title);
    EXPECT_EQ(title(c.rate), c.title);
    EXPECT_EQ(length(c.rate), c.length);
    EXPECT_EQ(noteRepeatRateFromJson(toJson(c.rate)), c.rate);
  }
}

TEST(NoteValues, TheInterfaceOffersRatesFastestFirstWithoutSixtyFourths)
{
  EXPECT_EQ(note_repeat_rate::userCases,
            (std::array{NoteRepeatRate::thirtySecondTriplet, NoteRepeatRate::thirtySecond,
                        NoteRepeatRate::sixteenthTriplet, NoteRepeatRate::sixteenth, NoteRepeatRate::eighthTriplet,
                        NoteRepeatRate::eighth, NoteRepeatRate::quarterTriplet, NoteRepeatRate::quarter}));
}

TEST(NoteValues, ArpeggiatorStylesCarryTheirTitles)
{
  const std::array expected{ArpeggiatorStyle::chordRepeat, ArpeggiatorStyle::up, ArpeggiatorStyle::down,
                            ArpeggiatorStyle::randomOther};
  EXPECT_EQ(allCases<ArpeggiatorStyle>(), expected);
  EXPECT_EQ(arpeggiator_style::userCases, expected);
  QStringList titles;
  for (const ArpeggiatorStyle style : expected)
    titles.append(title(style));
  EXPECT_EQ(titles, (QStringList{"Repeat", "Up", "Down", "Random"}));
}

TEST(NoteValues, ReadingUnknownRatesAndStylesFallsBackToTheFirstCase)
{
  struct Case
  {
    QString text;
    NoteRepeatRate rate;
    ArpeggiatorStyle style;
  };
  const Case cases[] = {
      {"1/128", NoteRepeatRate::quarter, ArpeggiatorStyle::chordRepeat},
      {"1/16T", NoteRepeatRate::sixteenthTriplet, ArpeggiatorStyle::chordRepeat},
      {"Random", NoteRepeatRate::quarter, ArpeggiatorStyle::randomOther},
      {"random", NoteRepeatRate::quarter, ArpeggiatorStyle::chordRepeat},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(noteRepeatRateFromJson(c.text), c.rate);
    EXPECT_EQ(arpeggiatorStyleFromJson(c.text), c.style);
  }
  expectDecodingError([] { noteRepeatRateFromJson(QJsonValue(0.25)); }, DecodingError::Kind::typeMismatch,
                      "Expected a text.");
}

TEST(NoteValues, GroovesAndPadLayouts)
{
  EXPECT_EQ(allCases<GrooveType>(),
            (std::array{GrooveType::none, GrooveType::eighths, GrooveType::sixteenths, GrooveType::other}));
  EXPECT_TRUE(isInKey(MelodicLayout::inKey));
  EXPECT_FALSE(isInKey(MelodicLayout::chromatic));
  EXPECT_EQ(melodicLayout(true), MelodicLayout::inKey);
  EXPECT_EQ(melodicLayout(false), MelodicLayout::chromatic);
}
