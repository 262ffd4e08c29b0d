#include "TestModel.h"
#include "flip/Document.h"
#include "flip/DocumentObserver.h"
#include "flip/DocumentValidator.h"
#include "flip/Transaction.h"
#include "vantrel/testing/DeathTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

using namespace flip_test;

// Records each call: what the root reported and where the change came from.
class Spy : public flip::DocumentObserverBase
{
public:
  explicit Spy(std::vector<std::string>* log = nullptr, std::string name = "") : mLog(log), mName(std::move(name)) {}

  void notify_document_changed(flip::Object& root) override
  {
    auto& r = dynamic_cast<Root&>(root);
    ++calls;
    added = r.added();
    removed = r.removed();
    controller = r.document().controller();
    current = r.document().current_observer();
    mountedValue = r.mValue.added() || r.mValue.removed() ? -1 : r.mValue.value();
    if (mLog != nullptr)
      mLog->push_back(mName);
    if (hook)
      hook(r);
  }

  int calls = 0;
  bool added = false;
  bool removed = false;
  flip::Controller controller = flip::Controller::none;
  flip::DocumentObserverBase* current = nullptr;
  int64_t mountedValue = 0;
  std::function<void(Root&)> hook;

private:
  std::vector<std::string>* mLog;
  std::string mName;
};

class Gate : public flip::DocumentValidatorBase
{
public:
  bool notify_validate(uint64_t, flip::Object&) override { return open; }
  bool open = true;
};

class Documents : public ::testing::Test
{
protected:
  Documents() : document(rootModel(), main, gate, 3, 0, 4), root(document.root<Root>()) {}

  Spy main;
  Gate gate;
  flip::Document document;
  Root& root;
};

TEST_F(Documents, TheMainObserverSeesTheWholeTreeAddedWhenTheDocumentIsMade)
{
  EXPECT_EQ(main.calls, 1);
  EXPECT_TRUE(main.added);
  EXPECT_FALSE(root.added()) << "the attaching state ends with the notification";
  EXPECT_TRUE(root.resident());
  EXPECT_EQ(document.actor(), 4u);
}

TEST_F(Documents, TheMainObserverSeesTheWholeTreeRemovedWhenTheDocumentGoes)
{
  Spy spy;
  {
    flip::Document doomed(rootModel(), spy, 1, 0, 1);
    doomed.root<Root>().mValue = 5;
    doomed.commit();
  }
  EXPECT_EQ(spy.calls, 3);
  EXPECT_TRUE(spy.removed);
}

TEST_F(Documents, ACommitMakesANumberedTransactionAndEmptyCommitsUseNoNumber)
{
  EXPECT_TRUE(document.commit().empty());
  root.mValue = 4;
  root.mNode.mLeaf.mBool = true;
  EXPECT_TRUE(document.has_uncommitted_changes());
  const flip::Transaction first = document.commit();
  EXPECT_EQ(first.id(), flip::TxId(3, 4, 1));
  EXPECT_EQ(first.opcodes().size(), 2u);
  EXPECT_FALSE(document.has_uncommitted_changes());
  EXPECT_EQ(main.calls, 2);
  EXPECT_EQ(main.controller, flip::Controller::self);
  EXPECT_EQ(main.current, &main);
  EXPECT_EQ(document.current_observer(), nullptr);
  EXPECT_EQ(root.mValue.before(), 4);

  EXPECT_TRUE(document.commit().empty());
  EXPECT_EQ(main.calls, 2) << "a commit that changes nothing notifies nobody";
  root.mValue = 5;
  EXPECT_EQ(document.commit().id(), flip::TxId(3, 4, 2));
  EXPECT_TRUE(document.push_list().empty()) << "nothing is pushed without a carrier";
}

TEST_F(Documents, TheLabelGoesWithItsCommitAndRevertDropsIt)
{
  root.mValue = 1;
  document.set_metadata("origin", "test");
  const flip::Transaction tx = document.commit("Set value");
  EXPECT_EQ(tx.label(), "Set value");
  EXPECT_EQ(tx.metadata("origin"), "test");

  root.mValue = 2;
  document.set_label("Dropped");
  document.revert();
  EXPECT_EQ(root.mValue, 1);
  EXPECT_EQ(main.calls, 2) << "revert notifies nobody";
  root.mValue = 3;
  EXPECT_FALSE(document.commit().has_metadata("label"));
}

TEST_F(Documents, ARefusedCommitRevertsThrowsAndNotifiesNobody)
{
  root.mValue = 1;
  document.commit();
  root.mValue = 2;
  document.set_label("Refused");
  gate.open = false;
  try
  {
    document.commit();
    ADD_FAILURE() << "accepted";
  }
  catch (const std::runtime_error& error)
  {
    EXPECT_STREQ(error.what(), "void flip::DocumentBase::validate_observe()");
  }
  EXPECT_EQ(root.mValue, 1);
  EXPECT_FALSE(document.has_uncommitted_changes());
  EXPECT_EQ(main.calls, 2);
  gate.open = true;
  root.mValue = 3;
  const flip::Transaction tx = document.commit();
  EXPECT_EQ(tx.id(), flip::TxId(3, 4, 2)) << "the refused commit used no number";
  EXPECT_FALSE(tx.has_metadata("label"));
}

TEST_F(Documents, AnUndoModeExecutionIsNotifiedAsUndoOnce)
{
  root.mValue = 1;
  flip::Transaction tx = document.commit();
  EXPECT_TRUE(document.execute_backward(tx, true));
  document.commit();
  EXPECT_EQ(main.controller, flip::Controller::undo);
  root.mValue = 7;
  document.commit();
  EXPECT_EQ(main.controller, flip::Controller::self);
}

TEST_F(Documents, AThrowingObserverLeavesTheChangesUncommitted)
{
  main.hook = [](Root&) { throw std::logic_error("observer"); };
  root.mValue = 9;
  EXPECT_THROW(document.commit(), std::logic_error);
  EXPECT_TRUE(document.has_uncommitted_changes());
  EXPECT_FALSE(document.is_observing());
  EXPECT_EQ(document.controller(), flip::Controller::none);
  EXPECT_EQ(document.current_observer(), nullptr);
  main.hook = nullptr;
  const flip::Transaction tx = document.commit();
  EXPECT_EQ(tx.opcodes().size(), 1u);
  EXPECT_EQ(tx.id(), flip::TxId(3, 4, 1));
}

using DocumentsDeathTest = Documents;

TEST_F(DocumentsDeathTest, ChangingCommittingOrExecutingWhileObservingIsFatal)
{
  flip::Transaction tx;
  const std::vector<std::pair<const char*, std::function<void(Root&)>>> misuses = {
      {"commit", [this](Root&) { document.commit(); }},      {"revert", [this](Root&) { document.revert(); }},
      {"squash", [this](Root&) { document.squash(); }},      {"execute", [&](Root&) { document.execute_forward(tx); }},
      {"label", [this](Root&) { document.set_label("x"); }},
  };
  for (const auto& [name, misuse] : misuses)
  {
    SCOPED_TRACE(name);
    main.hook = misuse;
    root.mValue = root.mValue + 1;
    VANTREL_EXPECT_ASSERTION_DEATH(document.commit(), fatalIn("modules/flip/src/detail/DocumentBase"));
    document.revert();
  }
  main.hook = [](Root& r) { r.mValue = 0; };
  root.mValue = 1;
  VANTREL_EXPECT_ASSERTION_DEATH(document.commit(), fatalIn("modules/flip/src/Int"));
  main.hook = nullptr;
  VANTREL_EXPECT_ASSERTION_DEATH(document.object<Leaf>(flip::Ref::root),
                                 fatalIn("modules/flip/include/flip/detail/DocumentBase"));
}

TEST_F(Documents, DynamicObserversAreCalledAfterTheMainOneInAddressOrder)
{
  std::vector<std::string> log;
  auto observers = std::make_unique<Spy[]>(3);
  // Array elements lie in ascending address order; attach them out of order.
  Spy* spies[] = {&observers[0], &observers[1], &observers[2]};
  for (int i : {2, 0, 1})
    *spies[i] = Spy(&log, std::to_string(i));
  Spy mainLogged(&log, "main");
  flip::Document doc(rootModel(), mainLogged, 1, 0, 1);
  for (int i : {2, 0, 1})
  {
    doc.impl_add(*spies[i]);
    EXPECT_TRUE(spies[i]->added) << "an attached observer sees the whole tree added";
    EXPECT_EQ(spies[i]->current, spies[i]);
  }
  doc.impl_add(*spies[0]);
  EXPECT_EQ(spies[0]->calls, 2);
  log.clear();
  doc.root<Root>().mValue = 1;
  doc.commit();
  EXPECT_EQ(log, (std::vector<std::string>{"main", "0", "1", "2"})) << "the observer attached twice is called once";

  log.clear();
  mainLogged.hook = [&doc](Root&) { doc.call_dynamic_observers(); };
  doc.root<Root>().mValue = 2;
  doc.commit();
  EXPECT_EQ(log, (std::vector<std::string>{"main", "0", "1", "2"})) << "not called a second time";
  mainLogged.hook = nullptr;

  doc.impl_remove(*spies[1]);
  EXPECT_TRUE(spies[1]->removed);
  Spy stranger;
  doc.impl_remove(stranger);
  EXPECT_EQ(stranger.calls, 1) << "detaching calls an observer that was never attached";
  EXPECT_TRUE(stranger.removed);
  log.clear();
  doc.root<Root>().mValue = 3;
  doc.commit();
  EXPECT_EQ(log, (std::vector<std::string>{"main", "0", "2"}));
  doc.impl_remove(*spies[0]);
  doc.impl_remove(*spies[2]);
}

TEST(DocumentObserverLambdas, RefuseAnotherRootAndAMissingFunction)
{
  struct Other : flip::Object
  {
  };
  flip::DocumentBase document(rootModel(), 1, 1);
  flip::DocumentObserverLambda<Root> empty;
  EXPECT_THROW(empty.notify_document_changed(document.root()), std::bad_function_call);
  flip::DocumentObserverLambda<Leaf> wrong([](Leaf&) {});
  EXPECT_THROW(wrong.notify_document_changed(document.root()), std::bad_cast);
}

TEST_F(Documents, AStashPutsUncommittedChangesBackWithTheirMetadata)
{
  root.mValue = 1;
  document.commit();
  root.mValue = 2;
  document.set_label("Pending");
  {
    flip::DocumentBase::AutoStash stash(document);
    EXPECT_TRUE(stash.stashed());
    EXPECT_EQ(root.mValue, 1);
    EXPECT_FALSE(document.has_uncommitted_changes());
  }
  EXPECT_EQ(root.mValue, 2);
  EXPECT_EQ(root.mValue.before(), 1);
  EXPECT_EQ(document.commit().label(), "Pending");
  EXPECT_TRUE(document.unrestored_stashes().empty());
}

TEST_F(Documents, StashedChangesThatNoLongerFitAreHandedBackNotDropped)
{
  root.mValue = 2;
  document.set_label("Pending");
  {
    flip::DocumentBase::AutoStash stash(document);
    root.mValue = 5;
    document.commit();
    EXPECT_FALSE(stash.restore());
    EXPECT_EQ(root.mValue, 5) << "the document is left as it was";
    EXPECT_FALSE(document.has_uncommitted_changes());
    const flip::Transaction changes = stash.take();
    ASSERT_EQ(changes.opcodes().size(), 1u);
    EXPECT_EQ(changes.opcodes().front().after().int_value, 2);
    EXPECT_EQ(changes.label(), "Pending");
  }
  root.mValue = 3;
  document.set_label("Second");
  {
    flip::DocumentBase::AutoStash stash(document);
    root.mValue = 6;
    document.commit();
  }
  EXPECT_EQ(root.mValue, 6);
  auto unrestored = document.take_unrestored_stashes();
  ASSERT_EQ(unrestored.size(), 1u) << "a stash that fails as it ends waits in the document";
  EXPECT_EQ(unrestored.front().label(), "Second");
  EXPECT_TRUE(document.unrestored_stashes().empty());
}

TEST_F(Documents, SquashingNothingGivesAnEmptyTransaction)
{
  root.mValue = 1;
  const flip::Transaction tx = document.squash();
  EXPECT_TRUE(tx.empty());
  EXPECT_EQ(tx.id(), flip::TxId());
  EXPECT_TRUE(document.has_uncommitted_changes());
}

TEST_F(DocumentsDeathTest, ExecutionEntriesPassTheirFlags)
{
  root.mValue = 1;
  document.commit();
  flip::Transaction stale(9, 9, 9);
  stale.push_int64_set(root.mValue.ref(), 1, 0, 4);
  EXPECT_FALSE(document.execute_forward(stale));
  EXPECT_FALSE(document.execute_validate_forward(stale));
  EXPECT_TRUE(document.execute_correct_forward(stale)) << "correct repairs the expected value";
  EXPECT_EQ(root.mValue, 4);
  EXPECT_EQ(stale.opcodes().front().before().int_value, 1);
  EXPECT_TRUE(document.execute_correct_backward(stale));
  EXPECT_EQ(root.mValue, 1);
  gate.open = false;
  EXPECT_FALSE(document.execute_validate_forward(stale));
  EXPECT_EQ(root.mValue, 1);
  VANTREL_EXPECT_ASSERTION_DEATH(document.impl_execute_no_error(stale, flip::forward),
                                 fatalIn("modules/flip/src/Transaction"));
  gate.open = true;
  EXPECT_TRUE(document.impl_execute_no_error(stale, flip::forward));
  flip::Transaction wrong = stale;
  wrong.push_int64_set(root.mValue.ref(), 1, 100, 4);
  VANTREL_EXPECT_ASSERTION_DEATH(document.impl_execute_no_error(wrong, flip::backward),
                                 fatalIn("modules/flip/src/detail/Opcode"));
}

} // namespace
