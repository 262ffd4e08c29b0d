#include "FlipModelLibTestHelpers.h"

#include "flip/History.h"
#include "flip/HistoryStoreMemory.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace flip_model_test;
using History = flip::History<flip::HistoryStoreMemory>;

class HistoryTest : public ::testing::Test
{
protected:
  HistoryTest() : document(studioModel(), 1, 1, 1), studio(document.root<Studio>()), history(document, "studio.rev.1")
  {
    document.commit();
  }

  // Sets the tempo and commits it; answers the transaction.
  flip::Transaction change(double tempo, const std::string& label)
  {
    studio.mTempo = tempo;
    return document.commit(label);
  }

  std::vector<std::string> labels() const
  {
    std::vector<std::string> result;
    for (const auto& step : history.store())
      result.push_back(step.label());
    return result;
  }

  flip::Document document;
  Studio& studio;
  History history;
  int calls = 0;
  History::Listener listener{history, [this] { ++calls; }};
};

TEST_F(HistoryTest, ATransactionOutsideUndoIsNoStep)
{
  studio.mPing.send(1);
  const flip::Transaction message = document.commit("Ping");
  ASSERT_FALSE(message.empty());
  EXPECT_EQ(history.add_undo_step(message), history.end());
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(labels().empty());
}

TEST_F(HistoryTest, ReplacingWithAnEmptyTransactionErasesTheStep)
{
  history.add_undo_step(change(1.0, "A"));
  history.add_undo_step(change(2.0, "B"));
  const flip::Transaction c = change(3.0, "C");
  history.add_undo_step(c);
  ASSERT_TRUE(history.execute_undo());
  // B is the last undo step, C the first redo step.
  calls = 0;

  const auto a = history.begin();
  EXPECT_EQ(history.replace(a, c), a);
  EXPECT_EQ(history.begin()->id(), c.id());
  EXPECT_EQ(history.replace(std::next(history.begin()), flip::Transaction()), history.end());
  EXPECT_EQ(labels(), (std::vector<std::string>{"C", "C"}));
  EXPECT_EQ(calls, 2);

  // Erasing the first redo step moves the boundary to the end.
  EXPECT_EQ(history.erase(history.first_redo()), history.end());
  EXPECT_EQ(history.first_redo(), history.end());
  EXPECT_EQ(history.last_undo(), history.begin());
  EXPECT_EQ(calls, 3);
}

TEST_F(HistoryTest, AListenerThatGoesIsNotCalledAnyMore)
{
  auto other = std::make_unique<History::Listener>(history, [this] { calls += 10; });
  history.add_undo_step(change(1.0, "A"));
  EXPECT_EQ(calls, 11);
  other.reset();
  history.clear();
  EXPECT_EQ(calls, 12);
  history.clear();
  EXPECT_EQ(calls, 12);
}

TEST_F(HistoryTest, UndoAndRedoExecuteCopiesOfTheSteps)
{
  const flip::Transaction a = change(1.0, "A");
  history.add_undo_step(a);
  ASSERT_TRUE(history.execute_undo());
  EXPECT_EQ(studio.mTempo, 0.0);
  document.commit();
  ASSERT_TRUE(history.execute_redo());
  EXPECT_EQ(studio.mTempo, 1.0);
  document.commit();
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(history.last_undo()->id(), a.id());
  EXPECT_TRUE(history.last_undo()->equal(a));
}

} // namespace
