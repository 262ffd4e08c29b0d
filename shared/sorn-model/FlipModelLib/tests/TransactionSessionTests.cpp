#include "FlipModelLibTestHelpers.h"

#include "flip/DocumentObserver.h"
#include "vantrel/flip_model/FDocumentValidator.h"
#include "vantrel/flip_model/TransactionHub.h"
#include "vantrel/flip_model/TransactionSession.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace flip_model_test;
using namespace vantrel::flip_model;
using Events = std::vector<std::string>;
using Type = TransactionSession::Type;

// A studio document, its hub and one session; the hub's and the session's
// signals and the main knob's changes as observers see them are recorded.
class SessionTest : public ::testing::Test
{
protected:
  SessionTest()
      : document(studioModel(), observer, validator, 1, 1, 1), hub(document), studio(document.root<Studio>()),
        createdConnection(hub.connectToUndoStepCreatedSignal([this](std::string_view title)
                                                             { events.push_back("created " + std::string(title)); })),
        sessionConnection(session.connectToUndoStepCreatedSignal(
            [this](const flip::Transaction& step) { events.push_back("session " + step.label()); }))
  {
    rules() = {};
    document.commit();
  }
  ~SessionTest() override
  {
    rules() = {};
    // The document shows its whole tree removed when it goes.
    recording = false;
  }

  double value() const { return studio.mMain.mValue; }
  void setValue(double v) { studio.mMain.mValue = v; }

  // One change of the session that sets the main knob.
  void change(double v, const std::string& title) { session.change(title, [&] { setValue(v); }); }

  void commitValue(double v, const std::string& title)
  {
    setValue(v);
    ASSERT_TRUE(hub.commit(title));
  }

  FDocumentValidator validator;
  Events events;
  bool recording = true;
  // The main knob's changes as (before, after).
  std::vector<std::pair<double, double>> seen;
  flip::DocumentObserverLambda<Studio> observer{[this](Studio& root)
                                                {
                                                  if (recording && root.mMain.mValue.changed()
                                                      && !root.mMain.mValue.added())
                                                    seen.emplace_back(root.mMain.mValue.before(),
                                                                      root.mMain.mValue.value());
                                                }};
  flip::Document document;
  TransactionHub hub;
  Studio& studio;
  TransactionSession session;
  ScopedConnection createdConnection;
  ScopedConnection sessionConnection;
};

TEST_F(SessionTest, ADirectSessionMergesItsChangesIntoOneStep)
{
  commitValue(1.0, "Before");
  events.clear();
  session.begin(hub, Type::direct);
  change(2.0, "Turn");
  change(3.0, "Turn more");
  change(4.0, "Turn knob");
  session.end();

  EXPECT_EQ(events, (Events{"created Turn", "session Turn", "session Turn more", "session Turn knob"}));
  EXPECT_EQ(hub.historyAsString(), "Before, Turn knob |");
  EXPECT_EQ(seen.back(), std::make_pair(3.0, 4.0));
  ASSERT_TRUE(hub.undo());
  EXPECT_EQ(value(), 1.0);
}

TEST_F(SessionTest, ARollbackSessionShowsEveryChangeButKeepsOneStepFromTheStart)
{
  session.begin(hub, Type::rollback);
  for (const double v : {0.2, 0.5, 0.3})
  {
    session.beginChange();
    // Each change starts again from where the gesture began.
    EXPECT_EQ(value(), 0.0);
    setValue(v);
    session.endChange("Turn knob");
  }
  session.end();

  EXPECT_EQ(seen, (std::vector<std::pair<double, double>>{{0.0, 0.2}, {0.2, 0.5}, {0.5, 0.3}}));
  EXPECT_EQ(events, (Events{"created Turn knob", "session Turn knob", "session Turn knob", "session Turn knob"}));
  ASSERT_EQ(hub.historyAsString(), "Turn knob |");
  const auto& step = *hub.history().last_undo();
  ASSERT_EQ(step.opcodes().size(), 1u);
  EXPECT_EQ(step.impl_use_metadata_map().size(), 1u);

  ASSERT_TRUE(hub.undo());
  EXPECT_EQ(value(), 0.0);
  ASSERT_TRUE(hub.redo());
  EXPECT_EQ(value(), 0.3);
}

TEST_F(SessionTest, ARollbackBackToTheStartRemovesTheStep)
{
  commitValue(1.0, "Before");
  session.begin(hub, Type::rollback);
  change(2.0, "Turn");
  EXPECT_EQ(hub.historyAsString(), "Before, Turn |");
  change(1.0, "Turn");
  EXPECT_EQ(hub.historyAsString(), "Before |");
  EXPECT_FALSE(session.isLastUndoInHistoryOurs());
  // The next change starts a new step.
  change(3.0, "Again");
  EXPECT_EQ(hub.historyAsString(), "Before, Again |");
  session.end();
  EXPECT_EQ(value(), 3.0);
}

TEST_F(SessionTest, ARollbackChangeThatChangesNothingLeavesTheStepAndTheTitleAlone)
{
  session.begin(hub, Type::rollback);
  change(0.5, "Turn");
  const flip::TxId id = hub.history().last_undo()->id();
  events.clear();
  bool titleAsked = false;
  session.change(
      [&]
      {
        titleAsked = true;
        return std::string("Never");
      },
      [&] { setValue(0.5); });
  EXPECT_FALSE(titleAsked);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(hub.history().last_undo()->id(), id);
  EXPECT_TRUE(session.isLastUndoInHistoryOurs());
  session.end();
}

TEST_F(SessionTest, AbortingTheSessionTakesItsStepBackWhileItIsStillTheLast)
{
  for (const auto type : {Type::rollback, Type::direct})
  {
    SCOPED_TRACE(type == Type::rollback ? "rollback" : "direct");
    hub.clearHistory();
    setValue(0.0);
    hub.commitWithoutUndoStep();
    const flip::BackEndIR start = treeOf(document);

    session.begin(hub, type);
    change(0.4, "Turn");
    change(0.6, "Turn");
    session.abortSession();
    EXPECT_FALSE(session.isActive());
    EXPECT_TRUE(treeOf(document).equal(start));
    EXPECT_EQ(hub.historyAsString(), "");
    EXPECT_TRUE(hub.isDocumentClean());

    // Another step after the session's: nothing is taken back.
    session.begin(hub, type);
    change(0.4, "Turn");
    commitValue(0.9, "Other");
    session.abortSession();
    EXPECT_EQ(hub.historyAsString(), "Turn, Other |");
    EXPECT_EQ(value(), 0.9);
  }
}

TEST_F(SessionTest, NestedBeginsNeedAsManyEnds)
{
  session.begin(hub, Type::direct);
  session.begin(hub, Type::direct);
  EXPECT_EQ(session.maxUseCount(), 2u);
  session.end();
  EXPECT_TRUE(session.isActive());
  EXPECT_EQ(session.maxUseCount(), 2u);
  change(0.5, "Turn");
  session.abortSession();
  EXPECT_FALSE(session.isActive());
  EXPECT_EQ(session.maxUseCount(), 0u);
  // The last level was left by an abort: the step went back.
  EXPECT_EQ(value(), 0.0);
}

TEST_F(SessionTest, AnUndoBetweenChangesStartsANewStep)
{
  for (const auto type : {Type::rollback, Type::direct})
  {
    SCOPED_TRACE(type == Type::rollback ? "rollback" : "direct");
    hub.clearHistory();
    session.begin(hub, type);
    change(0.1, "First");
    ASSERT_TRUE(hub.undo());
    EXPECT_FALSE(session.isLastUndoInHistoryOurs());
    change(0.2, "Second");
    EXPECT_EQ(hub.historyAsString(), "Second |");
    ASSERT_TRUE(hub.undo());
    session.end();
  }
}

TEST_F(SessionTest, AThrowingEditIsAbortedAndTheSessionGoesOn)
{
  session.begin(hub, Type::rollback);
  change(0.3, "Turn");
  EXPECT_THROW(session.change("Broken",
                              [&]
                              {
                                setValue(0.8);
                                throw std::runtime_error("no");
                              }),
               std::runtime_error);
  EXPECT_TRUE(session.isActive());
  EXPECT_TRUE(hub.isDocumentClean());
  EXPECT_EQ(value(), 0.3);
  // Not in a change any more.
  change(0.4, "Turn");
  session.end();
  EXPECT_EQ(hub.historyAsString(), "Turn |");
  EXPECT_EQ(value(), 0.4);
}

TEST_F(SessionTest, AbortChangeDiscardsARollbackToo)
{
  session.begin(hub, Type::rollback);
  change(0.3, "Turn");
  session.beginChange();
  EXPECT_EQ(value(), 0.0);
  session.abortChange();
  EXPECT_EQ(value(), 0.3);
  EXPECT_TRUE(hub.isDocumentClean());
  session.end();
}

TEST_F(SessionTest, AMovedSessionTakesItsSignalAndActivationAlong)
{
  session.begin(hub, Type::direct);
  change(0.3, "Turn");
  TransactionSession moved(std::move(session));
  EXPECT_FALSE(session.isActive());
  EXPECT_TRUE(moved.isLastUndoInHistoryOurs());
  events.clear();
  moved.change("Turn more", [&] { setValue(0.4); });
  EXPECT_EQ(events, (Events{"session Turn more"}));
  moved.end();
  EXPECT_EQ(hub.historyAsString(), "Turn more |");

  // A moved-from session can be used again.
  session.begin(hub, Type::rollback);
  change(0.5, "Again");
  session.end();
  EXPECT_EQ(hub.historyAsString(), "Turn more, Again |");
}

using TransactionSessionDeathTest = SessionTest;

#define SESSION_FILE "shared/sorn-model/FlipModelLib/src/TransactionSession:[0-9]+"

TEST_F(TransactionSessionDeathTest, MisuseStopsTheProgram)
{
  VANTREL_EXPECT_ASSERTION_DEATH(session.end(), "'mpImpl != nullptr'.*" SESSION_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(session.abortSession(), "'mpImpl != nullptr'.*" SESSION_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(session.beginChange(), "'mpImpl != nullptr'.*" SESSION_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(session.endChange("T"), "'mIsInChange'.*" SESSION_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(session.abortChange(), "'mIsInChange'.*" SESSION_FILE);

  session.begin(hub, Type::rollback);
  VANTREL_EXPECT_ASSERTION_DEATH(session.begin(hub, Type::direct), "'mpImpl->type\\(\\) == type'.*" SESSION_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        setValue(0.5);
        session.beginChange();
      },
      "'mTxHub.isDocumentClean\\(\\)'.*" SESSION_FILE);
  session.beginChange();
  VANTREL_EXPECT_ASSERTION_DEATH(session.beginChange(), "'!mIsInChange'.*" SESSION_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(session.end(), "'!mIsInChange'.*" SESSION_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(session.abortSession(), "'!mIsInChange'.*" SESSION_FILE);
  setValue(0.5);
  session.endChange("Turn");
  hub.blockUndoStep(hub.history().last_undo()->id(), "recording");
  VANTREL_EXPECT_ASSERTION_DEATH(change(0.6, "Turn"), "'!mTxHub.isLastUndoStepBlocked\\(\\)'.*" SESSION_FILE);
  session.end();

  session.begin(hub, Type::direct);
  VANTREL_EXPECT_ASSERTION_DEATH(change(0.7, ""), "'!titleStr.empty\\(\\)'.*" SESSION_FILE);
  VANTREL_EXPECT_ASSERTION_DEATH(
      {
        setValue(0.55);
        session.beginChange();
      },
      "'mTxHub.isDocumentClean\\(\\)'.*" SESSION_FILE);
  session.end();
}

} // namespace
