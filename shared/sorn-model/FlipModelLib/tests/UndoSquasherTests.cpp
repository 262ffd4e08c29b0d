#include "FlipModelLibTestHelpers.h"

#include "vantrel/flip_model/FDocumentValidator.h"
#include "vantrel/flip_model/TransactionHub.h"
#include "vantrel/flip_model/TransactionSession.h"
#include "vantrel/flip_model/UndoSquasher.h"
#include "vantrel/testing/DeathTest.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace flip_model_test;
using namespace vantrel::flip_model;

class SquasherTest : public ::testing::Test
{
protected:
  SquasherTest() : document(studioModel(), validator, 1, 1, 1), hub(document), studio(document.root<Studio>())
  {
    document.commit();
  }

  // Sets the main knob and commits through `squasher`, or the hub without it.
  flip::Transaction commitValue(double value, const std::string& title, UndoSquasher* squasher = nullptr)
  {
    studio.mMain.mValue = value;
    const auto step = squasher != nullptr ? squasher->commit(title) : hub.commit(title);
    EXPECT_TRUE(step);
    return *step;
  }

  // The squash keys each step carries, in history order.
  std::vector<std::vector<std::string>> marks() const
  {
    std::vector<std::vector<std::string>> result;
    for (const auto& step : hub.history().store())
    {
      result.emplace_back();
      for (const auto& [key, value] : step.impl_use_metadata_map())
        if (key.rfind("squash-", 0) == 0)
          result.back().push_back(key);
    }
    return result;
  }

  double value() const { return studio.mMain.mValue; }

  FDocumentValidator validator;
  flip::Document document;
  TransactionHub hub;
  Studio& studio;
};

TEST(UndoSquasherKeyTest, KeysCountFromZeroInAProcessOfTheirOwn)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A fresh run of the test program, so no other squasher came before.
  EXPECT_EXIT(
      {
        flip::Document document(studioModel(), 1, 1, 1);
        document.commit();
        TransactionHub hub(document);
        UndoSquasher first(hub);
        UndoSquasher second(hub);
        document.root<Studio>().mTempo = 1.0;
        first.commit("A");
        const bool firstIsZero = hub.metaDataOfLastUndoStep("squash-0").has_value();
        document.root<Studio>().mTempo = 2.0;
        second.commit("B");
        const bool secondIsOne = hub.metaDataOfLastUndoStep("squash-1").has_value();
        std::exit(firstIsZero && secondIsOne ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(SquasherTest, ACommitWithoutChangesMarksNothing)
{
  UndoSquasher squasher(hub);
  EXPECT_FALSE(squasher.commit("Nothing"));
  EXPECT_TRUE(marks().empty());
}

TEST_F(SquasherTest, ARunOfMarkedStepsBecomesItsFirstStepWithTheTitle)
{
  UndoSquasher squasher(hub);
  const flip::Transaction first = commitValue(0.1, "A", &squasher);
  const flip::Transaction second = commitValue(0.2, "B", &squasher);
  const flip::Transaction third = commitValue(0.3, "C", &squasher);
  int stateSignals = 0;
  const ScopedConnection connection = hub.connectToUndoStateSignal([&] { ++stateSignals; });

  squasher.squash("Turn knob");
  EXPECT_EQ(stateSignals, 2);
  EXPECT_EQ(hub.historyAsString(), "Turn knob |");
  const flip::Transaction& step = *hub.history().last_undo();
  EXPECT_EQ(step.id(), first.id());
  flip::Transaction expected;
  for (const auto* tx : {&first, &second, &third})
  {
    flip::Transaction copy = *tx;
    copy.make_unique();
    expected.push(std::move(copy));
  }
  EXPECT_TRUE(step.equal(expected));
  EXPECT_EQ(marks(), (std::vector<std::vector<std::string>>{{}}));
  // The commits' own copies are untouched.
  EXPECT_EQ(first.opcodes().size(), 1u);

  ASSERT_TRUE(hub.undo());
  EXPECT_EQ(value(), 0.0);
  ASSERT_TRUE(hub.redo());
  EXPECT_EQ(value(), 0.3);
}

TEST_F(SquasherTest, RunsStopAtUnmarkedStepsAndAtTheRedoBoundary)
{
  struct Case
  {
    const char* name;
    std::vector<bool> marked;
    int undos;
    std::string expected;
  };
  const std::vector<Case> cases{
      {"marked, unmarked, marked", {true, false, true}, 0, "A, B, C |"},
      {"two marked, the second undone", {true, true}, 1, "A | B"},
      {"a run on each side", {true, true, true, true}, 2, "S | S"},
      {"a run after an unmarked step", {false, true, true}, 0, "A, S |"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    hub.clearHistory();
    studio.mMain.mValue = 0.0;
    hub.commitWithoutUndoStep();
    UndoSquasher squasher(hub);
    const std::string titles = "ABCD";
    for (size_t i = 0; i < c.marked.size(); ++i)
      commitValue(0.1 * static_cast<double>(i + 1), std::string(1, titles[i]), c.marked[i] ? &squasher : nullptr);
    for (int i = 0; i < c.undos; ++i)
      ASSERT_TRUE(hub.undo());
    squasher.squash("S");
    EXPECT_EQ(hub.historyAsString(), c.expected);
    for (const auto& keys : marks())
      EXPECT_TRUE(keys.empty());
  }
}

TEST_F(SquasherTest, SquashersOnOneHubLeaveEachOthersMarksAlone)
{
  UndoSquasher mine(hub);
  UndoSquasher theirs(hub);
  commitValue(0.1, "A", &theirs);
  commitValue(0.2, "B", &mine);
  commitValue(0.3, "C", &mine);
  commitValue(0.4, "D", &theirs);
  mine.squash("Mine");
  EXPECT_EQ(hub.historyAsString(), "A, Mine, D |");
  theirs.squash("Theirs");
  EXPECT_EQ(hub.historyAsString(), "A, Mine, D |");
}

TEST_F(SquasherTest, AGoneSquasherTakesItsMarksOffEveryStep)
{
  auto squasher = std::make_unique<UndoSquasher>(hub);
  commitValue(0.1, "A", squasher.get());
  commitValue(0.2, "B", squasher.get());
  ASSERT_TRUE(hub.undo());
  {
    // A copy shares key and marks.
    const UndoSquasher copy(*squasher);
  }
  EXPECT_EQ(marks(), (std::vector<std::vector<std::string>>{{}, {}}));

  squasher = std::make_unique<UndoSquasher>(hub);
  commitValue(0.3, "C", squasher.get());
  squasher.reset();
  EXPECT_EQ(marks(), (std::vector<std::vector<std::string>>{{}, {}}));
}

TEST_F(SquasherTest, ASessionsStepStaysMarkedAndIsFoldedWithItsNeighbours)
{
  UndoSquasher squasher(hub);
  TransactionSession session;
  squasher.connectTransactionSession(session);
  commitValue(0.1, "Before", &squasher);
  for (const auto type : {TransactionSession::Type::direct, TransactionSession::Type::rollback})
  {
    session.begin(hub, type);
    for (const double v : {0.2, 0.3, 0.4})
    {
      session.change("Turn", [&] { studio.mMain.mValue = v + (type == TransactionSession::Type::direct ? 0 : 0.5); });
      EXPECT_EQ(marks().back().size(), 1u);
    }
    session.end();
  }
  commitValue(0.5, "After", &squasher);
  EXPECT_EQ(hub.historyAsString(), "Before, Turn, Turn, After |");
  squasher.squash("Gesture");
  EXPECT_EQ(hub.historyAsString(), "Gesture |");
  ASSERT_TRUE(hub.undo());
  EXPECT_EQ(value(), 0.0);

  // A destroyed session's connection is dropped without harm.
  {
    TransactionSession gone;
    squasher.connectTransactionSession(gone);
  }
  squasher.pruneStaleTransactionSessionConnections();
  TransactionSession next;
  squasher.connectTransactionSession(next);
}

using UndoSquasherDeathTest = SquasherTest;

TEST_F(UndoSquasherDeathTest, MarkingAStepThatIsNotTheLastStops)
{
  UndoSquasher squasher(hub);
  const flip::Transaction first = commitValue(0.1, "A");
  VANTREL_EXPECT_ASSERTION_DEATH(squasher.markForSquashing(hub.makeTransaction()),
                                 "'mTransactionHub.mHistory.last_undo\\(\\)->id\\(\\) == tx.id\\(\\)'.*"
                                 "shared/sorn-model/FlipModelLib/src/UndoSquasher:[0-9]+");
  commitValue(0.2, "B");
  VANTREL_EXPECT_ASSERTION_DEATH(squasher.markForSquashing(first), "'mTransactionHub.mHistory.last_undo");
}

} // namespace
