// Property tests over random edit scripts: each script is a seeded series of
// commits, each made of random sets of the scalars of a Sheet document.

#include "EditModel.h"
#include "TestModel.h"
#include "flip/Document.h"
#include "flip/DocumentObserver.h"
#include "flip/Transaction.h"

#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace flip_test;

constexpr uint32_t kSeeds[] = {1, 7, 42, 2024, 99991, 123456789};
constexpr int kCommits = 40;

// One value seen changed by an observer.
struct Seen
{
  flip::Ref ref;
  ScalarState before;
  ScalarState current;
  bool operator==(const Seen&) const = default;
};

// Records, at each notification, every scalar that reports a change.
class Recorder
{
public:
  void operator()(Sheet& sheet)
  {
    // Making and destroying the document shows the whole tree as added and removed.
    if (sheet.added() || sheet.removed())
      return;
    Notification notification;
    notification.controller = sheet.document().controller();
    notification.observing = sheet.document().is_observing();
    for (flip::Type* value : scalarsOf(sheet))
      if (value->changed())
        notification.seen.push_back({value->ref(), beforeOf(*value), currentOf(*value)});
    notifications.push_back(std::move(notification));
  }

  struct Notification
  {
    flip::Controller controller = flip::Controller::none;
    bool observing = false;
    std::vector<Seen> seen;
  };
  std::vector<Notification> notifications;
};

// Sets a few random scalars to random values; some are set twice or set back.
void randomEdit(std::mt19937& random, Sheet& sheet)
{
  auto scalars = scalarsOf(sheet);
  const int sets = std::uniform_int_distribution<int>(0, 6)(random);
  for (int i = 0; i < sets; ++i)
  {
    flip::Type* value = scalars[std::uniform_int_distribution<size_t>(0, scalars.size() - 1)(random)];
    const int pick = std::uniform_int_distribution<int>(0, 3)(random);
    if (auto* b = dynamic_cast<flip::Bool*>(value))
      *b = pick % 2 == 0;
    else if (auto* n = dynamic_cast<flip::Int*>(value))
      *n = pick - 1;
    else if (auto* f = dynamic_cast<flip::Float*>(value))
      *f = pick * 0.25;
    else
      dynamic_cast<flip::Enum<Mood>&>(*value) = static_cast<Mood>(pick);
  }
}

std::string describe(uint32_t seed)
{
  std::ostringstream text;
  text << "edit script seed " << seed;
  return text.str();
}

struct Step
{
  std::vector<ScalarState> before;
  std::vector<ScalarState> after;
  flip::Transaction tx;
};

// Runs one script on a fresh document and returns its commits.
std::vector<Step> runScript(uint32_t seed, flip::Document& document, Recorder& recorder)
{
  std::mt19937 random(seed);
  Sheet& sheet = document.root<Sheet>();
  std::vector<Step> steps;
  for (int i = 0; i < kCommits; ++i)
  {
    Step step;
    step.before = snapshot(sheet);
    randomEdit(random, sheet);
    const auto notified = recorder.notifications.size();
    step.tx = document.commit();
    step.after = snapshot(sheet);

    // Observers see exactly the values that differ, with both states, and
    // are called only when something differs.
    std::vector<Seen> expected;
    const auto scalars = scalarsOf(sheet);
    for (size_t k = 0; k < scalars.size(); ++k)
      if (step.before[k] != step.after[k])
        expected.push_back({scalars[k]->ref(), step.before[k], step.after[k]});
    if (expected.empty())
    {
      EXPECT_EQ(recorder.notifications.size(), notified) << "commit " << i;
      EXPECT_TRUE(step.tx.empty());
    }
    else
    {
      EXPECT_EQ(recorder.notifications.size(), notified + 1) << "commit " << i;
      const auto& notification = recorder.notifications.back();
      EXPECT_EQ(notification.seen, expected) << "commit " << i;
      EXPECT_EQ(notification.controller, flip::Controller::self);
      EXPECT_TRUE(notification.observing);
      EXPECT_EQ(step.tx.opcodes().size(), expected.size());
    }
    EXPECT_FALSE(document.is_observing());
    EXPECT_EQ(document.controller(), flip::Controller::none);
    steps.push_back(std::move(step));
  }
  return steps;
}

class EditScripts : public ::testing::TestWithParam<uint32_t>
{
protected:
  EditScripts()
      : observer([this](Sheet& sheet) { recorder(sheet); }), document(sheetModel(), observer, 1, 1, 1),
        replica(sheetModel(), 2, 1, 1)
  {
  }

  Recorder recorder;
  flip::DocumentObserverLambda<Sheet> observer;
  flip::Document document;
  flip::Document replica;
};

TEST_P(EditScripts, EveryCommitReplayedOnAReplicaGivesTheSameTree)
{
  SCOPED_TRACE(describe(GetParam()));
  const auto steps = runScript(GetParam(), document, recorder);
  Sheet& copy = replica.root<Sheet>();
  for (size_t i = 0; i < steps.size(); ++i)
  {
    flip::Transaction tx = steps[i].tx;
    ASSERT_TRUE(replica.execute_forward(tx)) << "commit " << i;
    EXPECT_TRUE(replica.commit().equal(steps[i].tx)) << "the replica records the same change, commit " << i;
    ASSERT_EQ(snapshot(copy), steps[i].after) << "commit " << i;
  }
}

TEST_P(EditScripts, ExecutingTheTransactionsBackwardRestoresEveryEarlierState)
{
  SCOPED_TRACE(describe(GetParam()));
  auto steps = runScript(GetParam(), document, recorder);
  Sheet& sheet = document.root<Sheet>();
  for (auto step = steps.rbegin(); step != steps.rend(); ++step)
  {
    ASSERT_EQ(snapshot(sheet), step->after);
    ASSERT_TRUE(document.execute_backward(step->tx));
    ASSERT_EQ(snapshot(sheet), step->before);
    document.commit();
  }
  EXPECT_EQ(snapshot(sheet), snapshot(replica.root<Sheet>())) << "back at the untouched state";
}

TEST_P(EditScripts, TransactionsReadBackFromBytesGiveTheSameResult)
{
  SCOPED_TRACE(describe(GetParam()));
  const auto steps = runScript(GetParam(), document, recorder);
  Sheet& copy = replica.root<Sheet>();
  for (size_t i = 0; i < steps.size(); ++i)
  {
    const flip::Transaction& original = steps[i].tx;
    flip::Transaction read(original.serialize());
    EXPECT_TRUE(read.equal(original));
    EXPECT_EQ(read.id(), original.id());
    EXPECT_EQ(read.impl_use_metadata_map(), original.impl_use_metadata_map());
    ASSERT_TRUE(replica.execute_forward(read)) << "commit " << i;
    replica.commit();
    ASSERT_EQ(snapshot(copy), steps[i].after) << "commit " << i;
  }
}

TEST_P(EditScripts, AFailedTransactionLeavesNothingBehind)
{
  SCOPED_TRACE(describe(GetParam()));
  const auto steps = runScript(GetParam(), document, recorder);
  std::mt19937 random(GetParam() ^ 0x5eedu);
  Sheet& copy = replica.root<Sheet>();
  for (size_t i = 0; i < steps.size(); ++i)
  {
    const flip::Transaction& good = steps[i].tx;
    if (good.empty())
      continue;
    // The same change with one opcode that does not fit, somewhere in it: a set
    // whose expected value is not the replica's.
    flip::Transaction bad = good;
    const auto at = std::uniform_int_distribution<size_t>(0, good.opcodes().size())(random);
    flip::Transaction wrong;
    wrong.push_int64_set(copy.mRows[0].mIndex.ref(), flip::Opcode::in_undo, copy.mRows[0].mIndex + 100, 5);
    bad.splice(std::next(bad.impl_begin(), static_cast<long>(at)), wrong);

    const auto state = snapshot(copy);
    const auto nextRef = replica.impl_ref_allocator().get_next();
    EXPECT_FALSE(replica.execute_forward(bad)) << "commit " << i;
    EXPECT_FALSE(bad.is_executable());
    EXPECT_EQ(snapshot(copy), state);
    EXPECT_FALSE(replica.has_uncommitted_changes()) << "commit " << i;
    EXPECT_EQ(replica.impl_ref_allocator().get_next(), nextRef);
    EXPECT_TRUE(replica.commit().empty());

    flip::Transaction tx = good;
    ASSERT_TRUE(replica.execute_forward(tx));
    replica.commit();
    ASSERT_EQ(snapshot(copy), steps[i].after);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, EditScripts, ::testing::ValuesIn(kSeeds));

} // namespace
