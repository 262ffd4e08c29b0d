#include "flip/Class.h"
#include "flip/DataModel.h"
#include "flip/Document.h"
#include "flip/DocumentObserver.h"
#include "flip/Message.h"
#include "flip/Object.h"
#include "flip/Transaction.h"
#include "flip/Vector.h"
#include "vantrel/flip_model/FBreakpoint.h"
#include "vantrel/flip_model/FClipMessages.h"
#include "vantrel/flip_model/FMessage.h"
#include "vantrel/flip_model/FMidiNote.h"
#include "vantrel/flip_model/FStepArrangementMessages.h"
#include "vantrel/flip_model/FTransientMarker.h"
#include "vantrel/flip_model/FWarpMarker.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <variant>
#include <vector>

namespace
{

using namespace vantrel;
using namespace vantrel::flip_model;
using time::Beats;
using time::Seconds;

using ClipMessage = std::variant<FTriggerSlotMessage, FStartSessionRecordingMessage, FTriggerSessionRecordingMessage,
                                 FStopSessionRecordingMessage>;
using StepMessage =
    std::variant<FTriggerStepArrangementMessage, FEnableAllStepArrangementMessage, FStopStepArrangementMessage>;

// The plain records of the song model in vectors, a text and engine messages.
class Sheet : public flip::Object
{
public:
  flip::Vector<FBreakpoint> mCurve;
  flip::Vector<FMidiNote> mNotes;
  flip::Vector<FWarpMarker> mWarpMarkers;
  flip::Vector<FTransientMarker> mTransients;
  flip::String mName;
  FMessage<ClipMessage> mEngineMessage;
  FMessage<StepMessage> mStepMessage;
  // The same payload in a framework message that takes part in undo.
  flip::Message<ClipMessage> mUndoableMessage;
};

struct SheetModel
{
};

const flip::DataModelBase& sheetModel()
{
  using Model = flip::DataModel<SheetModel>;
  if (!Model::has<Sheet>())
  {
    Model::version("sheet.rev.1");
    flip::Class<Sheet>::declare()
        .name("test.Sheet")
        .member<flip::Vector<FBreakpoint>, &Sheet::mCurve>("mCurve")
        .member<flip::Vector<FMidiNote>, &Sheet::mNotes>("mNotes")
        .member<flip::Vector<FWarpMarker>, &Sheet::mWarpMarkers>("mWarpMarkers")
        .member<flip::Vector<FTransientMarker>, &Sheet::mTransients>("mTransients")
        .member<flip::String, &Sheet::mName>("mName")
        .member<FMessage<ClipMessage>, &Sheet::mEngineMessage>("mEngineMessage")
        .member<FMessage<StepMessage>, &Sheet::mStepMessage>("mStepMessage")
        .member<flip::Message<ClipMessage>, &Sheet::mUndoableMessage>("mUndoableMessage");
    Model::add<Sheet>();
  }
  return Model::use();
}

// What an observer read from one message member during one commit.
using Seen = std::vector<std::pair<bool, ClipMessage>>;

template <class M>
Seen seenIn(const M& message)
{
  Seen seen;
  message.get([&](bool forward, const ClipMessage& value) { seen.emplace_back(forward, value); });
  return seen;
}

// A document and a replica of another user, each with an observer.
class Sheets : public ::testing::Test
{
protected:
  Sheets()
      : document(sheetModel(), observer, 1, 0, 1), replica(sheetModel(), replicaObserver, 2, 0, 1),
        sheet(document.root<Sheet>()), copy(replica.root<Sheet>())
  {
  }

  ~Sheets() override
  {
    onCommit = nullptr;
    onReplicaCommit = nullptr;
  }

  // Hands a transaction to the replica through its byte form and commits it there.
  void replay(const flip::Transaction& tx, bool forward = true)
  {
    flip::Transaction received(tx.serialize());
    ASSERT_TRUE(forward ? replica.execute_forward(received) : replica.execute_backward(received));
    replica.commit();
  }

  flip::DocumentObserverLambda<Sheet> observer{[this](Sheet& s)
                                               {
                                                 if (onCommit)
                                                   onCommit(s);
                                               }};
  flip::DocumentObserverLambda<Sheet> replicaObserver{[this](Sheet& s)
                                                      {
                                                        if (onReplicaCommit)
                                                          onReplicaCommit(s);
                                                      }};
  std::function<void(Sheet&)> onCommit;
  std::function<void(Sheet&)> onReplicaCommit;
  flip::Document document;
  flip::Document replica;
  Sheet& sheet;
  Sheet& copy;
};

FMidiNote note(int number, double start, int id)
{
  return FMidiNote(number, Beats(start), Beats(0.5), 90.0f, 10.0f, true, {{-2, {{Beats(0.0), 100.0}}}}, Id(id));
}

TEST_F(Sheets, VectorsOfRecordsAndTextsRoundTripThroughTransactionsAndUndo)
{
  const std::vector<FBreakpoint> curve{{Beats(0.0), 0.25}, {Beats(1.0), 0.5}, {Beats(1.0), 0.75}};
  const std::vector<FMidiNote> notes{note(60, 0.0, 1), note(60, 1.0, 2), note(64, 0.5, 3)};
  const std::vector<FWarpMarker> warps{{Seconds(0.0), Beats(0.0)}, {Seconds(2.0), Beats(4.0)}};
  const std::vector<FTransientMarker> transients{{Seconds(0.5), FTransientMarker::Volatility::kVolatile, 2.0}};
  sheet.mCurve = curve;
  sheet.mNotes = notes;
  sheet.mWarpMarkers = warps;
  sheet.mTransients = transients;
  sheet.mName = "verse";
  flip::Transaction first = document.commit();
  replay(first);
  EXPECT_EQ(copy.mCurve.value(), curve);
  EXPECT_EQ(copy.mNotes.value(), notes);
  EXPECT_EQ(copy.mWarpMarkers.value(), warps);
  EXPECT_EQ(copy.mTransients.value(), transients);
  EXPECT_EQ(copy.mName.value(), "verse");

  const std::vector<FBreakpoint> edited{{Beats(0.0), 0.25}, {Beats(2.0), 1.0}};
  sheet.mCurve = edited;
  sheet.mNotes.replace(sheet.mNotes.value().begin() + 1, sheet.mNotes.value().end(), notes.begin(), notes.begin() + 1);
  sheet.mName = "chorus";
  flip::Transaction second = document.commit();
  replay(second);
  EXPECT_EQ(copy.mCurve.value(), edited);
  EXPECT_EQ(copy.mNotes.value(), (std::vector<FMidiNote>{notes[0], notes[0]}));
  EXPECT_EQ(copy.mName.value(), "chorus");

  ASSERT_TRUE(document.execute_backward(second, true));
  document.commit();
  EXPECT_EQ(sheet.mCurve.value(), curve);
  EXPECT_EQ(sheet.mNotes.value(), notes);
  EXPECT_EQ(sheet.mName.value(), "verse");
  replay(second, false);
  EXPECT_EQ(copy.mCurve.value(), curve);
  EXPECT_EQ(copy.mNotes.value(), notes);

  ASSERT_TRUE(document.execute_forward(second, true));
  document.commit();
  EXPECT_EQ(sheet.mCurve.value(), edited);
  EXPECT_EQ(sheet.mName.value(), "chorus");
}

TEST_F(Sheets, AVariantMessageReachesLocalAndReplicaObserversWithinItsCommitOnly)
{
  std::vector<Seen> local;
  std::vector<Seen> remote;
  onCommit = [&](Sheet& s) { local.push_back(seenIn(s.mEngineMessage)); };
  onReplicaCommit = [&](Sheet& s) { remote.push_back(seenIn(s.mEngineMessage)); };

  const FTriggerSlotMessage trigger(flip::Ref::make(1, 2, 3), Beats(4.0), Beats(8.0));
  sheet.mEngineMessage.send(trigger);
  sheet.mEngineMessage.send(FStopSessionRecordingMessage());
  const flip::Transaction tx = document.commit();
  const Seen expected{{true, trigger}, {true, FStopSessionRecordingMessage()}};
  EXPECT_EQ(local, std::vector<Seen>{expected});
  EXPECT_TRUE(seenIn(sheet.mEngineMessage).empty()) << "gone after the synchronisation";
  EXPECT_FALSE(tx.has_opcode_in_undo()) << "an engine message is out of undo";

  replay(tx);
  EXPECT_EQ(remote, std::vector<Seen>{expected});
  EXPECT_TRUE(seenIn(copy.mEngineMessage).empty());

  sheet.mName = "later";
  document.commit();
  ASSERT_EQ(local.size(), 2u);
  EXPECT_TRUE(local.back().empty());
}

TEST_F(Sheets, UndoReplaysNoEngineMessageButARollbackShowsItGoingBackward)
{
  std::vector<Seen> local;
  onCommit = [&](Sheet& s) { local.push_back(seenIn(s.mEngineMessage)); };
  const FTriggerSessionRecordingMessage trigger(flip::Ref::make(1, 2, 3), Beats(2.0));
  sheet.mEngineMessage.send(trigger);
  sheet.mName = "take";
  flip::Transaction tx = document.commit();

  ASSERT_TRUE(document.execute_backward(tx, true));
  document.commit();
  ASSERT_EQ(local.size(), 2u);
  EXPECT_TRUE(local.back().empty());

  ASSERT_TRUE(document.execute_forward(tx, true));
  document.commit();
  ASSERT_TRUE(document.execute_backward(tx));
  document.commit();
  EXPECT_EQ(local.back(), (Seen{{false, trigger}}));
}

TEST_F(Sheets, AVariantMessageInUndoGoesBackwardOnUndo)
{
  std::vector<Seen> local;
  onCommit = [&](Sheet& s) { local.push_back(seenIn(s.mUndoableMessage)); };
  const FTriggerSlotMessage trigger(flip::Ref::make(1, 2, 3), Beats(1.0), std::nullopt);
  sheet.mUndoableMessage.send(trigger);
  flip::Transaction tx = document.commit();
  ASSERT_TRUE(tx.has_opcode_in_undo());
  ASSERT_TRUE(document.execute_backward(tx, true));
  document.commit();
  EXPECT_EQ(local, (std::vector<Seen>{{{true, trigger}}, {{false, trigger}}}));
}

TEST_F(Sheets, AStepArrangementMessageArrivesWithItsRefAndFlag)
{
  std::vector<StepMessage> remote;
  onReplicaCommit = [&](Sheet& s)
  { s.mStepMessage.get([&](bool, const StepMessage& message) { remote.push_back(message); }); };
  sheet.mStepMessage.send(FTriggerStepArrangementMessage(flip::Ref::make(1, 9, 4), false));
  sheet.mStepMessage.send(FEnableAllStepArrangementMessage());
  replay(document.commit());
  EXPECT_EQ(remote, (std::vector<StepMessage>{FTriggerStepArrangementMessage(flip::Ref::make(1, 9, 4), false),
                                              FEnableAllStepArrangementMessage()}));
}

TEST(EngineMessages, AMessageMemberIsOutOfUndoAndAMoveTakesNoPendingPayload)
{
  FMessage<ClipMessage> message;
  EXPECT_FALSE(message.is_in_undo_enabled());
  message.send(FStartSessionRecordingMessage());
  ASSERT_EQ(message.impl_entries().size(), 1u);
  FMessage<ClipMessage> moved(std::move(message));
  EXPECT_TRUE(moved.impl_entries().empty());
  EXPECT_FALSE(moved.is_in_undo_enabled());
}

} // namespace
