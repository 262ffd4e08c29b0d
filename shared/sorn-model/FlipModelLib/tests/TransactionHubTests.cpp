#include "FlipModelLibTestHelpers.h"

#include "flip/DocumentObserver.h"
#include "vantrel/flip_model/FDocumentValidator.h"
#include "vantrel/flip_model/TransactionHub.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using namespace flip_model_test;
using namespace vantrel::flip_model;
using Events = std::vector<std::string>;

// A studio document with its hub; every signal of the hub and every change
// notification of the document is recorded in `events`.
class HubTest : public ::testing::Test
{
protected:
  HubTest()
      : document(studioModel(), observer, validator, 1, 1, 1), hub(document), studio(document.root<Studio>()),
        stateConnection(hub.connectToUndoStateSignal([this] { events.push_back("state"); })),
        createdConnection(hub.connectToUndoStepCreatedSignal([this](std::string_view title)
                                                             { events.push_back("created " + std::string(title)); })),
        nonUndoableConnection(hub.connectToNonUndoableChangesSignal(
            [this](std::string_view description) { events.push_back("non-undoable " + std::string(description)); }))
  {
    rules() = {};
    document.commit();
    events.clear();
  }
  ~HubTest() override { rules() = {}; }

  double value() const { return studio.mMain.mValue; }

  // Sets the main knob and commits it as an undo step.
  void commitValue(double value, const std::string& title)
  {
    studio.mMain.mValue = value;
    ASSERT_TRUE(hub.commit(title));
  }

  FDocumentValidator validator;
  Events events;
  flip::DocumentObserverLambda<Studio> observer{[this](Studio&) { events.push_back("observed"); }};
  flip::Document document;
  TransactionHub hub;
  Studio& studio;
  ScopedConnection stateConnection;
  ScopedConnection createdConnection;
  ScopedConnection nonUndoableConnection;
};

TEST_F(HubTest, ATitledCommitBecomesAnUndoStepAndSignalsAfterTheObservers)
{
  studio.mMain.mValue = 0.5;
  const auto step = hub.commit("Turn knob");
  ASSERT_TRUE(step);
  EXPECT_EQ(step->label(), "Turn knob");
  EXPECT_EQ(events, (Events{"observed", "state", "created Turn knob"}));
  EXPECT_TRUE(hub.canUndo());
  EXPECT_FALSE(hub.canRedo());
  EXPECT_EQ(hub.undoTitle(), "Turn knob");
  EXPECT_EQ(hub.history().last_undo()->id(), step->id());
  EXPECT_TRUE(hub.isDocumentClean());
}

TEST_F(HubTest, ACommitWithoutPendingChangesDoesNothing)
{
  EXPECT_FALSE(hub.commit("Delete device"));
  hub.commitNonUndoableChanges("Play note");
  hub.commitWithoutUndoStep();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(hub.historyAsString(), "");

  // No label was left pending for the next commit.
  studio.mTempo = 99.0;
  EXPECT_FALSE(document.commit().has_metadata(flip::Transaction::key_label));
}

TEST_F(HubTest, TransientChangesNeverBecomeSteps)
{
  studio.mPing.send(1);
  EXPECT_FALSE(hub.commit("Play pad"));
  EXPECT_EQ(events, (Events{"observed", "non-undoable Play pad"}));

  events.clear();
  studio.mPing.send(2);
  hub.commitNonUndoableChanges("Play note");
  EXPECT_EQ(events, (Events{"observed", "non-undoable Play note"}));
  EXPECT_EQ(hub.historyAsString(), "");
}

TEST_F(HubTest, ACommitWithoutUndoStepChangesNoHistoryAndSignalsNothing)
{
  commitValue(0.5, "A");
  events.clear();
  studio.mMain.mValue = 0.7;
  hub.commitWithoutUndoStep();
  EXPECT_EQ(events, (Events{"observed"}));
  EXPECT_EQ(hub.historyAsString(), "A |");
  EXPECT_TRUE(hub.isDocumentClean());
}

TEST_F(HubTest, ACommitAfterTwoUndosDiscardsBothRedoStepsOneByOne)
{
  commitValue(0.1, "A");
  commitValue(0.2, "B");
  commitValue(0.3, "C");
  ASSERT_TRUE(hub.undo());
  ASSERT_TRUE(hub.undo());
  EXPECT_EQ(hub.historyAsString(), "A | B, C");
  events.clear();

  commitValue(0.4, "D");
  EXPECT_EQ(events, (Events{"observed", "state", "state", "state", "created D"}));
  EXPECT_EQ(hub.historyAsString(), "A, D |");
}

TEST_F(HubTest, UndoAndRedoRestoreTheDocumentAndTellObservers)
{
  const flip::BackEndIR start = treeOf(document);
  commitValue(0.5, "A");
  auto& rack = *studio.mRacks.emplace(studio.mRacks.end(), "r");
  rack.mKnobs.emplace(rack.mKnobs.end(), 0.25);
  ASSERT_TRUE(hub.commit("Add rack"));
  const flip::BackEndIR end = treeOf(document);
  events.clear();

  ASSERT_TRUE(hub.undo());
  EXPECT_EQ(events, (Events{"state", "observed"}));
  EXPECT_EQ(hub.redoTitle(), "Add rack");
  ASSERT_TRUE(hub.undo());
  EXPECT_TRUE(treeOf(document).equal(start));
  EXPECT_FALSE(hub.canUndo());
  EXPECT_TRUE(hub.isDocumentClean());

  ASSERT_TRUE(hub.redo());
  ASSERT_TRUE(hub.redo());
  EXPECT_TRUE(treeOf(document).equal(end));
  EXPECT_FALSE(hub.canRedo());
}

TEST_F(HubTest, AnUndoOrRedoTheValidatorRefusesLeavesEverythingAsItWas)
{
  commitValue(0.1, "A");
  commitValue(0.2, "B");
  commitValue(0.3, "C");

  // Undo of C would bring back 0.2, which is no longer allowed.
  rules().forbiddenValues = {0.2};
  events.clear();
  EXPECT_FALSE(hub.undo());
  EXPECT_EQ(value(), 0.3);
  EXPECT_TRUE(hub.isDocumentClean());
  EXPECT_TRUE(hub.canUndo());
  EXPECT_EQ(hub.undoTitle(), "C");
  EXPECT_FALSE(hub.canRedo());
  EXPECT_EQ(hub.historyAsString(), "A, B, C |");
  // The boundary moved and came back; no observer saw anything.
  EXPECT_EQ(events, (Events{"state", "state"}));

  // The same for a redo.
  rules().forbiddenValues = {};
  ASSERT_TRUE(hub.undo());
  rules().forbiddenValues = {0.3};
  EXPECT_FALSE(hub.redo());
  EXPECT_EQ(value(), 0.2);
  EXPECT_TRUE(hub.canRedo());
  EXPECT_EQ(hub.redoTitle(), "C");
  EXPECT_EQ(hub.historyAsString(), "A, B | C");

  // Once allowed again, the step is still there to redo.
  rules().forbiddenValues = {};
  EXPECT_TRUE(hub.redo());
  EXPECT_EQ(value(), 0.3);
}

TEST_F(HubTest, AmendLastCommit)
{
  struct Case
  {
    const char* name;
    double amendTo;
    std::string title;
    bool keepsStep;
    std::string history;
    double afterUndo;
  };
  const std::vector<Case> cases{
      {"changes that exactly undo the step remove it", 0.1, "Amended", false, "A |", 0.0},
      {"an empty title keeps the step's title", 0.3, "", true, "A, B |", 0.1},
      {"a title renames the step", 0.3, "Renamed", true, "A, Renamed |", 0.1},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    hub.clearHistory();
    studio.mMain.mValue = 0.0;
    hub.commitWithoutUndoStep();
    commitValue(0.1, "A");
    commitValue(0.2, "B");
    const flip::TxId before = hub.history().last_undo()->id();
    hub.setMetaDataOfLastUndoStep("squash-x", "");
    events.clear();

    studio.mMain.mValue = c.amendTo;
    const auto merged = hub.amendLastCommit(c.title);
    EXPECT_EQ(merged.has_value(), c.keepsStep);
    EXPECT_EQ(hub.historyAsString(), c.history);
    EXPECT_EQ(value(), c.amendTo);
    EXPECT_TRUE(hub.isDocumentClean());
    // Observers saw the new change only; no step was created.
    EXPECT_EQ(events, (Events{"observed", "state"}));
    if (merged)
    {
      EXPECT_NE(merged->id(), before);
      EXPECT_EQ(hub.history().last_undo()->id(), merged->id());
      // Only the label is kept.
      EXPECT_FALSE(hub.metaDataOfLastUndoStep("squash-x"));
    }
    ASSERT_TRUE(hub.undo());
    EXPECT_EQ(value(), c.afterUndo);
  }
}

TEST_F(HubTest, AmendWithoutPendingChangesAnswersTheLastStepAsItIs)
{
  commitValue(0.1, "A");
  const flip::TxId id = hub.history().last_undo()->id();
  events.clear();
  const auto step = hub.amendLastCommit("Ignored");
  ASSERT_TRUE(step);
  EXPECT_EQ(step->id(), id);
  EXPECT_EQ(step->label(), "A");
  EXPECT_TRUE(events.empty());
}

TEST_F(HubTest, BlockedStepsCannotBeUndone)
{
  commitValue(0.1, "A");
  const auto a = hub.history().last_undo();
  commitValue(0.2, "B");
  const auto b = hub.history().last_undo();
  events.clear();

  hub.blockUndoStep(b->id(), "recording");
  EXPECT_FALSE(hub.canUndo());
  EXPECT_TRUE(hub.isLastUndoStepBlocked());
  EXPECT_EQ(hub.lastUndoStepBlockReason(), "recording");
  hub.unblockUndoStep(b->id());
  EXPECT_TRUE(hub.canUndo());
  EXPECT_FALSE(hub.isLastUndoStepBlocked());

  // A blocked earlier step stops undo once it becomes the last.
  hub.blockUndoStep(a->id(), "loading");
  EXPECT_TRUE(hub.canUndo());
  ASSERT_TRUE(hub.undo());
  EXPECT_FALSE(hub.canUndo());
  EXPECT_EQ(hub.lastUndoStepBlockReason(), "loading");

  // Unknown ids and redo steps are not found.
  hub.unblockUndoStep(flip::TxId(9, 9, 9));
  EXPECT_EQ(hub.findUndoStepById(b->id()), nullptr);
  ASSERT_NE(hub.findUndoStepById(a->id()), nullptr);
  EXPECT_EQ(hub.findUndoStepById(a->id())->label(), "A");
  // Blocking and unblocking fire no signal.
  EXPECT_EQ(events, (Events{"state", "observed"}));
}

TEST_F(HubTest, HistoryAsString)
{
  struct Case
  {
    std::vector<std::string> titles;
    int undos;
    std::string expected;
  };
  const std::vector<Case> cases{
      {{"A", "B", "C"}, 1, "A, B | C"},
      {{"A", "B"}, 0, "A, B |"},
      {{"A", "B"}, 2, "| A, B"},
      {{"A", "B"}, 1, "A | B"},
      {{}, 0, ""},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.expected);
    hub.clearHistory();
    double v = 1.0;
    for (const auto& title : c.titles)
      commitValue(v++, title);
    for (int i = 0; i < c.undos; ++i)
      ASSERT_TRUE(hub.undo());
    EXPECT_EQ(hub.historyAsString(), c.expected);
  }
}

TEST_F(HubTest, MetadataOfTheLastUndoStep)
{
  commitValue(0.1, "A");
  events.clear();
  EXPECT_FALSE(hub.metaDataOfLastUndoStep("origin"));
  hub.setMetaDataOfLastUndoStep("origin", "pad");
  hub.setMetaDataOfLastUndoStep("origin", "keyboard");
  EXPECT_EQ(hub.metaDataOfLastUndoStep("origin"), "keyboard");
  hub.clearMetaDataOfLastUndoStep("origin");
  hub.clearMetaDataOfLastUndoStep("origin");
  EXPECT_FALSE(hub.metaDataOfLastUndoStep("origin"));
  EXPECT_TRUE(events.empty());
}

TEST_F(HubTest, ClearingSignalsOnlyWhenThereIsSomethingToClear)
{
  hub.clearHistory();
  EXPECT_TRUE(events.empty());
  commitValue(0.1, "A");
  commitValue(0.2, "B");
  ASSERT_TRUE(hub.undo());
  events.clear();
  hub.clearHistory();
  EXPECT_EQ(events, (Events{"state"}));
  EXPECT_FALSE(hub.canUndo());
  EXPECT_FALSE(hub.canRedo());
}

TEST_F(HubTest, ADroppedConnectionHearsNothing)
{
  int heard = 0;
  {
    const ScopedConnection connection = hub.connectToUndoStateSignal([&] { ++heard; });
    commitValue(0.1, "A");
  }
  commitValue(0.2, "B");
  EXPECT_EQ(heard, 1);
}

TEST_F(HubTest, FreshTransactionsCarryNewIds)
{
  const flip::Transaction a = hub.makeTransaction();
  const flip::Transaction b = hub.makeTransaction();
  EXPECT_TRUE(a.empty());
  EXPECT_NE(a.id(), b.id());
  EXPECT_EQ(a.user(), document.user());
}

using TransactionHubDeathTest = HubTest;

#define HUB_FILE "shared/sorn-model/FlipModelLib/src/TransactionHub:[0-9]+"

TEST_F(TransactionHubDeathTest, PreconditionsStopTheProgram)
{
  VANTREL_EXPECT_ASSERTION_DEATH(hub.commit(""), "'!title.empty\\(\\)'.*" HUB_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(hub.commitNonUndoableChanges(""), "'!description.empty\\(\\)'.*" HUB_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        studio.mMain.mValue = 0.5;
        hub.commitNonUndoableChanges("Play");
      },
      "'!tx.has_opcode_in_undo\\(\\)'.*" HUB_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(hub.undo(), "'canUndo\\(\\)'.*" HUB_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(hub.redo(), "'canRedo\\(\\)'.*" HUB_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(hub.undoTitle(), "'canUndo\\(\\)'.*" HUB_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(hub.redoTitle(), "'canRedo\\(\\)'.*" HUB_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        studio.mMain.mValue = 0.5;
        hub.amendLastCommit("A");
      },
      "'canUndo\\(\\)'.*" HUB_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(hub.metaDataOfLastUndoStep("k"), "'canUndo\\(\\)'.*" HUB_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(hub.setMetaDataOfLastUndoStep("k", "v"), "'canUndo\\(\\)'.*" HUB_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(hub.clearMetaDataOfLastUndoStep("k"), "'canUndo\\(\\)'.*" HUB_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(hub.blockUndoStep(flip::TxId(9, 9, 9), "r"), "'pTransaction'.*" HUB_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(hub.lastUndoStepBlockReason(), "'iUndo != mHistory.end\\(\\)'.*" HUB_FILE);

  commitValue(0.1, "A");
  const flip::TxId id = hub.history().last_undo()->id();
  VANTREL_EXPECT_ASSERTION_DEATH(hub.unblockUndoStep(id),
                                 "'pTransaction->has_metadata\\(kUndoBlockerMetaDataKey\\)'.*" HUB_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(hub.lastUndoStepBlockReason(),
                                 "'iUndo->has_metadata\\(kUndoBlockerMetaDataKey\\)'.*" HUB_FILE);
  hub.blockUndoStep(id, "r");
  VANTREL_EXPECT_ASSERTION_DEATH(hub.blockUndoStep(id, "again"),
                                 "'!pTransaction->has_metadata\\(kUndoBlockerMetaDataKey\\)'.*" HUB_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(hub.undo(), "'canUndo\\(\\)'.*" HUB_FILE);
}

TEST_F(TransactionHubDeathTest, AChangeTheDocumentRefusesOnCommitIsAFaultOfItsMaker)
{
  rules().forbiddenValues = {0.5};
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        studio.mMain.mValue = 0.5;
        hub.commit("A");
      },
      "'false'.*" HUB_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        studio.mMain.mValue = 0.5;
        hub.commitWithoutUndoStep();
      },
      "'false'.*" HUB_FILE);
}

TEST(HistoryDeathTest, UndoWithoutUndoStepAndRedoWithoutRedoStepStop)
{
  flip::Document document(studioModel(), 1, 1, 1);
  TransactionHub::History history(document, "studio.rev.1");
  VANTREL_EXPECT_ASSERTION_DEATH(history.execute_undo(), "'false'.*modules/flip/include/flip/History:[0-9]+");
  VANTREL_EXPECT_ASSERTION_DEATH(history.execute_redo(), "'false'.*modules/flip/include/flip/History:[0-9]+");
}

} // namespace
