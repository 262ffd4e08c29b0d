// Zones of rack chains: crossfade zones with their order rules, the chain
// selector and MIDI zone settings with their bounds, and drum pads with their
// checked setters, their validation and their trigger message.

#include "SongModelTestSupport.h"
#include "flip/Document.h"
#include "flip/DocumentObserver.h"
#include "flip/Transaction.h"
#include "vantrel/flip_model/FChainSelectorZoneSettings.h"
#include "vantrel/flip_model/FCrossfadeZone.h"
#include "vantrel/flip_model/FDocumentValidator.h"
#include "vantrel/flip_model/FDrumZoneSettings.h"
#include "vantrel/flip_model/FMidiZoneSettings.h"
#include "vantrel/testing/DeathTest.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantrel::flip_model
{
namespace
{

using flip_model_test::RecordingRequireHook;
using flip_model_test::SongDocument;
using flip_model_test::songModel;
using flip_model_test::validationError;

// min, crossfadeMin, crossfadeMax, max
using Zone = std::array<int, 4>;

Zone valuesOf(const FCrossfadeZone& zone)
{
  return {zone.min(), zone.crossfadeMin(), zone.crossfadeMax(), zone.max()};
}

void setZone(FCrossfadeZone& zone, const Zone& values)
{
  zone.setMin(values[0]);
  zone.setCrossfadeMin(values[1]);
  zone.setCrossfadeMax(values[2]);
  zone.setMax(values[3]);
}

TEST(ChainZonesTest, NewZonesCoverTheWholeRangeAndAreValid)
{
  const FChainSelectorZoneSettings selector;
  EXPECT_EQ(valuesOf(selector.chainSelector()), (Zone{0, 0, 127, 127}));
  EXPECT_EQ(validationError(selector), "");
  EXPECT_EQ(validationError(selector.chainSelector()), "");

  const FMidiZoneSettings midi;
  EXPECT_EQ(valuesOf(midi.keySelector()), (Zone{0, 0, 127, 127}));
  EXPECT_EQ(valuesOf(midi.velocitySelector()), (Zone{1, 1, 127, 127}));
  EXPECT_EQ(validationError(midi), "");

  flip::Default tag;
  const FMidiZoneSettings read(tag);
  EXPECT_EQ(valuesOf(read.keySelector()), (Zone{0, 0, 0, 0}));
  EXPECT_EQ(valuesOf(read.velocitySelector()), (Zone{0, 0, 0, 0}));
  EXPECT_EQ(valuesOf(FCrossfadeZone()), (Zone{0, 0, 0, 0}));
}

TEST(ChainZonesTest, AZoneKeepsItsFourValuesInOrder)
{
  struct Case
  {
    Zone zone;
    std::string error;
  };
  const Case cases[] = {
      {{60, 60, 72, 72}, ""},
      {{5, 5, 5, 5}, ""},
      {{0, 10, 100, 127}, ""},
      {{10, 10, 5, 5}, "mMin <= mMax"},
      {{0, 100, 90, 127}, "mCrossfadeMin <= mCrossfadeMax"},
      {{20, 10, 100, 127}, "mCrossfadeMin >= mMin"},
      {{0, 10, 127, 100}, "mCrossfadeMax <= mMax"},
  };
  for (const Case& c : cases)
  {
    FCrossfadeZone zone;
    // Setters store anything; validation finds the wrong combinations.
    setZone(zone, c.zone);
    EXPECT_EQ(valuesOf(zone), c.zone);
    EXPECT_EQ(validationError(zone), c.error) << c.zone[0] << " " << c.zone[1] << " " << c.zone[2] << " " << c.zone[3];
  }
}

TEST(ChainZonesTest, SettingsCheckTheOuterBoundsOfTheirZones)
{
  struct Case
  {
    std::function<void(FChainSelectorZoneSettings&, FMidiZoneSettings&)> change;
    std::string selectorError;
    std::string midiError;
  };
  const Case cases[] = {
      {[](auto& s, auto&) { s.chainSelector().setMax(128); }, "mChainSelector.max() <= kMaxChainIndex", ""},
      {[](auto& s, auto&) { s.chainSelector().setMin(-1); }, "mChainSelector.min() >= kMinChainIndex", ""},
      {[](auto&, auto& m) { m.keySelector().setMin(-1); }, "", "mKeySelector.min() >= kMinKeyIndex"},
      {[](auto&, auto& m) { m.keySelector().setMax(128); }, "", "mKeySelector.max() <= kMaxKeyIndex"},
      {[](auto&, auto& m) { m.velocitySelector().setMin(0); }, "", "mVelocitySelector.min() >= kMinNoteOnVelocity"},
      {[](auto&, auto& m) { m.velocitySelector().setMax(128); }, "", "mVelocitySelector.max() <= kMaxVelocity"},
      // The order inside a zone is the zone's own rule, not the settings'.
      {[](auto& s, auto& m)
       {
         setZone(s.chainSelector(), {100, 90, 80, 70});
         setZone(m.keySelector(), {100, 90, 80, 70});
       },
       "", ""},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
  {
    SCOPED_TRACE(i);
    FChainSelectorZoneSettings selector;
    FMidiZoneSettings midi;
    cases[i].change(selector, midi);
    EXPECT_EQ(validationError(selector), cases[i].selectorError);
    EXPECT_EQ(validationError(midi), cases[i].midiError);
  }
}

TEST(ChainZonesTest, APeerReceivesNewZonesWithTheirValues)
{
  SongDocument sender;
  FDocumentValidator validator;
  SongDocument receiver(validator, 2);
  auto& components = sender.masterTrack().components();
  dynamic_cast<FChainSelectorZoneSettings&>(*components.emplace<FChainSelectorZoneSettings>())
      .chainSelector()
      .setCrossfadeMax(100);
  components.emplace<FMidiZoneSettings>();
  dynamic_cast<FDrumZoneSettings&>(*components.emplace<FDrumZoneSettings>()).setChokeGroup(16);
  flip::Transaction add(sender.document.commit().serialize());
  ASSERT_TRUE(receiver.document.execute_validate_forward(add));
  receiver.document.commit();

  const FTrack& track = receiver.masterTrack();
  EXPECT_EQ(valuesOf(track.component<FChainSelectorZoneSettings>().chainSelector()), (Zone{0, 0, 100, 127}));
  EXPECT_EQ(valuesOf(track.component<FMidiZoneSettings>().velocitySelector()), (Zone{1, 1, 127, 127}));
  const auto& pad = track.component<FDrumZoneSettings>();
  EXPECT_EQ(pad.receivingNote(), 36);
  EXPECT_EQ(pad.sendingNote(), 60);
  EXPECT_EQ(pad.chokeGroup(), 16);
}

TEST(DrumZoneSettingsTest, ANewPadAnswersNote36AndPassesOn60WithoutChokeGroup)
{
  const FDrumZoneSettings pad;
  EXPECT_EQ(pad.receivingNote(), 36);
  EXPECT_EQ(pad.sendingNote(), 60);
  EXPECT_EQ(pad.chokeGroup(), FDrumZoneSettings::kNoChokeGroup);
  EXPECT_FALSE(pad.noteOn());
  EXPECT_EQ(validationError(pad), "");

  flip::Default tag;
  const FDrumZoneSettings read(tag);
  EXPECT_EQ(read.receivingNote(), 0);
  EXPECT_EQ(read.sendingNote(), 0);
  EXPECT_EQ(read.chokeGroup(), 0);
}

TEST(DrumZoneSettingsTest, SettersCheckTheirRangesAndValidationRefusesWhatAHookLetThrough)
{
  enum Setter
  {
    kReceiving,
    kSending,
    kChoke
  };
  struct Case
  {
    Setter setter;
    int value;
    std::string requirement; // "" when accepted
    std::string validation;
  };
  const std::string receivingRule = "mReceivingNote >= 0 && mReceivingNote <= kReceiveAllIncomingNotes";
  const std::string sendingRule = "mSendingNote >= 0 && mSendingNote <= 127";
  const std::string chokeRule = "mChokeGroup >= kNoChokeGroup && mChokeGroup <= kMaxChokeGroup";
  const Case cases[] = {
      {kReceiving, 0, "", ""},
      {kReceiving, 127, "", ""},
      {kReceiving, 128, "", ""},
      {kReceiving, 129, "note <= kReceiveAllIncomingNotes", receivingRule},
      {kReceiving, 200, "note <= kReceiveAllIncomingNotes", receivingRule},
      {kReceiving, -1, "note >= 0", receivingRule},
      {kSending, 0, "", ""},
      {kSending, 127, "", ""},
      {kSending, 128, "note <= 127", sendingRule},
      {kSending, -5, "note >= 0", sendingRule},
      {kChoke, 0, "", ""},
      {kChoke, 16, "", ""},
      {kChoke, 17, "group <= kMaxChokeGroup", chokeRule},
      {kChoke, 1000, "group <= kMaxChokeGroup", chokeRule},
      {kChoke, -1, "group >= kNoChokeGroup", chokeRule},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::to_string(c.setter) + ": " + std::to_string(c.value));
    FDrumZoneSettings pad;
    RecordingRequireHook hook;
    int stored = 0;
    switch (c.setter)
    {
    case kReceiving:
      pad.setReceivingNote(c.value);
      stored = pad.receivingNote();
      break;
    case kSending:
      pad.setSendingNote(c.value);
      stored = pad.sendingNote();
      break;
    case kChoke:
      pad.setChokeGroup(c.value);
      stored = pad.chokeGroup();
      break;
    }
    EXPECT_EQ(hook.failures, c.requirement.empty() ? std::vector<std::string>{} : std::vector{c.requirement});
    // The hook returned: the value is stored as given, for validation to refuse.
    EXPECT_EQ(stored, c.value);
    EXPECT_EQ(validationError(pad), c.validation);
  }
}

TEST(DrumZoneSettingsDeathTest, AnOutOfRangeChokeGroupStopsWithoutAHook)
{
  FDrumZoneSettings pad;
  VANTREL_EXPECT_ASSERTION_DEATH(pad.setChokeGroup(17), "Model requirement violation: group <= kMaxChokeGroup");
}

TEST(DrumZoneSettingsTest, APeerCannotStoreAChokeGroupOutOfRange)
{
  SongDocument sender;
  FDocumentValidator validator;
  SongDocument receiver(validator, 2);
  auto& pad = dynamic_cast<FDrumZoneSettings&>(*sender.masterTrack().components().emplace<FDrumZoneSettings>());
  const flip::Transaction add = sender.document.commit();
  flip::Transaction addCopy(add.serialize());
  ASSERT_TRUE(receiver.document.execute_validate_forward(addCopy));
  receiver.document.commit();

  // A peer writes the member directly, past the setter.
  pad.chokeGroupRef() = 1000;
  pad.sendingNoteRef() = -5;
  flip::Transaction wrong(sender.document.commit().serialize());
  EXPECT_FALSE(receiver.document.execute_validate_forward(wrong));
  const auto& copy = receiver.masterTrack().component<FDrumZoneSettings>();
  EXPECT_EQ(copy.chokeGroup(), 0);
  EXPECT_EQ(copy.sendingNote(), 60);
}

TEST(DrumZoneSettingsTest, UndoingATriggerRestoresTheValuesAndReplaysNoMessage)
{
  std::vector<std::pair<bool, bool>> seen;
  flip::DocumentObserverLambda<FSong> observer(
      [&](FSong& song)
      {
        auto& track = flip_model_test::memberNamed<FTrack>(song, "mMasterTrack");
        const auto pad = track.findComponent<FDrumZoneSettings>();
        if (pad != track.components().end())
          dynamic_cast<const FDrumZoneSettings&>(*pad).triggerMessage().get([&](bool forward, bool value)
                                                                            { seen.emplace_back(forward, value); });
      });
  flip::Document document(songModel(), observer, 1, 1, 1);
  auto& track = flip_model_test::memberNamed<FTrack>(document.root<FSong>(), "mMasterTrack");
  auto& pad = dynamic_cast<FDrumZoneSettings&>(*track.components().emplace<FDrumZoneSettings>());
  document.commit();

  pad.setChokeGroup(3);
  pad.trigger(true);
  flip::Transaction change = document.commit();
  EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, true}}));

  seen.clear();
  ASSERT_TRUE(document.execute_backward(change, true));
  document.commit();
  EXPECT_EQ(pad.chokeGroup(), 0);
  EXPECT_TRUE(seen.empty());
  ASSERT_TRUE(document.execute_forward(change, true));
  document.commit();
  EXPECT_EQ(pad.chokeGroup(), 3);
  EXPECT_TRUE(seen.empty());
}

TEST(DrumZoneSettingsTest, TheNoteOnFlagSignalsOnlyChanges)
{
  FDrumZoneSettings pad;
  std::vector<std::pair<bool, bool>> changes;
  const auto connection =
      pad.noteOnRef().connect([&](bool previous, bool current) { changes.emplace_back(previous, current); });
  pad.noteOnRef().setValue(true);
  pad.noteOnRef().setValue(true);
  pad.noteOnRef().setValue(false);
  EXPECT_EQ(changes, (std::vector<std::pair<bool, bool>>{{false, true}, {true, false}}));
  EXPECT_FALSE(pad.noteOn());
}

} // namespace
} // namespace vantrel::flip_model
