// A document with a carrier: own commits wait in the push list and on the
// transaction stack, received events wait on the pull stack until `pull`,
// which applies them in order beneath the own transactions and tells the
// observers as the pull mode says.

#include "CarrierHelpers.h"
#include "TestModel.h"
#include "flip/Document.h"
#include "flip/DocumentObserver.h"
#include "flip/SessionData.h"
#include "flip/detail/TransactionStack.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

using namespace flip_test;

constexpr uint64_t kUser = 4;
constexpr uint32_t kActor = 9;
constexpr uint64_t kOtherUser = 6;

struct Exchange
{
  Exchange() : document(rootModel(), observer, kUser, 0, kActor), carrier(document), root(document.root<Root>())
  {
    observer.controllers.clear();
  }

  // An own commit; its own notification is not recorded.
  flip::Transaction commitValue(flip::Int& target, int64_t value)
  {
    target = value;
    flip::Transaction tx = document.commit();
    observer.controllers.clear();
    return tx;
  }

  // A transaction of (user, actor) setting `target` from `before` to `after`.
  static flip::Transaction change(uint64_t user, uint64_t actor, uint64_t nbr, const flip::Int& target, int64_t before,
                                  int64_t after)
  {
    flip::Transaction tx(user, actor, nbr);
    tx.push_int64_set(target.ref(), flip::Opcode::in_undo, before, after);
    return tx;
  }

  std::vector<flip::TxId> pendingIds() const
  {
    std::vector<flip::TxId> ids;
    for (const flip::Transaction& tx : document.pending())
      ids.push_back(tx.id());
    return ids;
  }

  ControllerRecorder observer;
  flip::Document document;
  KeepingCarrier carrier;
  Root& root;
};

TEST(ServerExchange, ACommitGoesToThePushListTheStackAndTheCarrierAndPushEmptiesTheList)
{
  Exchange x;
  const flip::Transaction tx = x.commitValue(x.root.mValue, 1);
  EXPECT_TRUE(x.document.commit().empty());
  ASSERT_EQ(x.document.push_list().size(), 1u);
  EXPECT_EQ(x.pendingIds(), std::vector<flip::TxId>{tx.id()});
  ASSERT_EQ(x.carrier.commits.size(), 1u);
  EXPECT_EQ(x.carrier.commits.front().id(), tx.id());

  x.document.push();
  EXPECT_TRUE(x.document.push_list().empty());
  ASSERT_EQ(x.carrier.pushes.size(), 1u);
  EXPECT_EQ(x.carrier.pushes.front().id(), tx.id());
  EXPECT_EQ(x.document.pending_txs(), 1u) << "waiting for the server";
}

TEST(ServerExchange, AnExternalTransactionAppliesBeneathTheOwnOnes)
{
  Exchange x;
  const auto own1 = x.commitValue(x.root.mValue, 1);
  const auto own2 = x.commitValue(x.root.mNode.mCount, 2);
  x.document.carrier_receive_tx_ext(Exchange::change(kOtherUser, 1, 1, x.root.mNode.mLeaf.mInt, 0, 7));
  EXPECT_EQ(x.root.mNode.mLeaf.mInt, 0) << "nothing applies before the pull";
  x.document.pull();
  EXPECT_EQ(x.root.mNode.mLeaf.mInt, 7);
  EXPECT_EQ(x.root.mValue, 1);
  EXPECT_EQ(x.root.mNode.mCount, 2);
  EXPECT_EQ(x.pendingIds(), (std::vector<flip::TxId>{own1.id(), own2.id()}));
  EXPECT_EQ(x.observer.controllers, std::vector<flip::Controller>{flip::Controller::tx_external});
  EXPECT_FALSE(x.document.has_uncommitted_changes());
  EXPECT_EQ(x.document.last_tx_ids().get(kOtherUser, 1), 1u);
  EXPECT_TRUE(x.document.pull_stack().empty());
}

TEST(ServerExchange, AnOwnTransactionThatNoLongerFitsStaysPendingAndLaterRollbacksPassItOver)
{
  Exchange x;
  const auto own = x.commitValue(x.root.mValue, 1);
  // The server applied another user's change of the same value first.
  x.document.carrier_receive_tx_ext(Exchange::change(kOtherUser, 1, 1, x.root.mValue, 0, 5));
  x.document.pull();
  EXPECT_EQ(x.root.mValue, 5);
  ASSERT_EQ(x.pendingIds(), std::vector<flip::TxId>{own.id()});
  EXPECT_FALSE(x.document.pending().front().is_executable());

  x.document.carrier_receive_tx_ext(Exchange::change(kOtherUser, 1, 2, x.root.mValue, 5, 6));
  x.document.pull();
  EXPECT_EQ(x.root.mValue, 6);
}

TEST(ServerExchange, AcknowledgingTheSecondOfThreePutsTheOthersBackBeforeObserversRun)
{
  Exchange x;
  const auto own1 = x.commitValue(x.root.mValue, 1);
  const auto own2 = x.commitValue(x.root.mNode.mCount, 2);
  const auto own3 = x.commitValue(x.root.mNode.mLeaf.mInt, 3);
  x.document.carrier_receive_tx_ack(own2.id());
  x.document.pull();
  EXPECT_EQ(x.pendingIds(), (std::vector<flip::TxId>{own1.id(), own3.id()}));
  EXPECT_EQ(x.root.mValue, 1);
  EXPECT_EQ(x.root.mNode.mCount, 2);
  EXPECT_EQ(x.root.mNode.mLeaf.mInt, 3);
  EXPECT_EQ(x.document.push_list().size(), 2u) << "the acknowledged one left the push list";
  EXPECT_TRUE(x.observer.controllers.empty()) << "the document holds what it held";
  EXPECT_FALSE(x.document.has_uncommitted_changes());
}

TEST(ServerExchange, ADeniedTransactionIsTakenOutAndNeverAppliedAgain)
{
  Exchange x;
  const auto own1 = x.commitValue(x.root.mValue, 1);
  const auto own2 = x.commitValue(x.root.mNode.mCount, 2);
  x.document.carrier_receive_tx_deny(own1.id());
  x.document.pull();
  EXPECT_EQ(x.root.mValue, 0);
  EXPECT_EQ(x.root.mNode.mCount, 2);
  EXPECT_EQ(x.pendingIds(), std::vector<flip::TxId>{own2.id()});
  EXPECT_EQ(x.observer.controllers, std::vector<flip::Controller>{flip::Controller::tx_deny});
  ASSERT_EQ(x.document.push_list().size(), 1u);
  EXPECT_EQ(x.document.push_list().front().id(), own2.id());
}

TEST(ServerExchange, ThePullModeDecidesHowOftenObserversAreTold)
{
  using C = flip::Controller;
  using Mode = flip::DocumentBase::PullMode;
  struct Case
  {
    const char* name;
    Mode mode;
    std::vector<C> expected;
  };
  const Case cases[] = {
      {"batch", Mode::batch, {C::tx_external, C::tx_deny}},
      {"discrete", Mode::discrete, {C::tx_external, C::tx_external, C::tx_deny}},
      {"combined", Mode::combined, {C::multiple}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Exchange x;
    const auto own = x.commitValue(x.root.mValue, 1);
    x.document.carrier_receive_tx_ext(Exchange::change(kOtherUser, 1, 1, x.root.mNode.mLeaf.mInt, 0, 7));
    x.document.carrier_receive_tx_ext(Exchange::change(kOtherUser, 1, 2, x.root.mNode.mLeaf.mInt, 7, 8));
    x.document.carrier_receive_tx_deny(own.id());
    // A signal for no object is dropped and tells nobody.
    x.document.carrier_receive_signal(flip::SignalData(10, flip::Ref::make(kOtherUser, 1, 1), 0, {}));
    EXPECT_EQ(x.document.pull_stack().size(), 4u);
    x.document.pull(c.mode);
    EXPECT_EQ(x.observer.controllers, c.expected);
    EXPECT_EQ(x.root.mNode.mLeaf.mInt, 8);
    EXPECT_EQ(x.root.mValue, 0);
    EXPECT_EQ(x.document.pending_txs(), 0u);
    EXPECT_TRUE(x.document.pull_stack().empty());
  }
}

TEST(ServerExchange, APullWithNothingQueuedTellsNobody)
{
  Exchange x;
  x.root.mValue = 3;
  x.document.pull();
  EXPECT_TRUE(x.observer.controllers.empty());
  EXPECT_TRUE(x.document.has_uncommitted_changes()) << "the uncommitted change is untouched";
}

TEST(ServerExchange, UncommittedChangesAreKeptAsideDuringAPull)
{
  Exchange x;
  x.document.carrier_receive_tx_ext(Exchange::change(kOtherUser, 1, 1, x.root.mNode.mLeaf.mInt, 0, 7));
  x.root.mValue = 3;
  x.document.pull();
  EXPECT_EQ(x.root.mNode.mLeaf.mInt, 7);
  EXPECT_EQ(x.root.mValue, 3);
  EXPECT_TRUE(x.document.has_uncommitted_changes());
  const flip::Transaction tx = x.document.commit();
  ASSERT_EQ(tx.opcodes().size(), 1u) << "only the kept change is committed";
  EXPECT_EQ(tx.opcodes().front().ref(), x.root.mValue.ref());
}

TEST(ServerExchange, ASquashOfThreeCommitsLeavesOneTransactionAndTellsTheStackAndTheCarrier)
{
  Exchange x;
  x.commitValue(x.root.mValue, 1);
  x.commitValue(x.root.mValue, 2);
  x.commitValue(x.root.mNode.mCount, 3);
  x.root.mNode.mLeaf.mInt = 9;
  const flip::Transaction squashed = x.document.squash();
  ASSERT_EQ(x.document.push_list().size(), 1u);
  EXPECT_EQ(x.pendingIds(), std::vector<flip::TxId>{squashed.id()});
  ASSERT_EQ(x.carrier.squashes.size(), 1u);
  const flip::TxIdRange& range = x.carrier.squashes.front();
  EXPECT_EQ((std::vector<uint64_t>{range.user, range.actor, range.nbr_first, range.nbr_last}),
            (std::vector<uint64_t>{kUser, kActor, 1, 3}));
  EXPECT_EQ(x.root.mValue, 2);
  EXPECT_EQ(x.root.mNode.mCount, 3);
  EXPECT_EQ(x.root.mNode.mLeaf.mInt, 9);
  EXPECT_TRUE(x.document.has_uncommitted_changes());
}

TEST(ServerExchange, ASquashThatAnotherActorsTransactionInterruptsRebuildsTheStackWithTheSquashFirst)
{
  Exchange x;
  x.commitValue(x.root.mValue, 1);
  const auto other = Exchange::change(kUser, 3, 1, x.root.mNode.mLeaf.mInt, 0, 4);
  x.document.carrier_receive_tx_local(other);
  x.document.pull();
  x.commitValue(x.root.mValue, 2);
  x.commitValue(x.root.mNode.mCount, 3);
  const flip::Transaction squashed = x.document.squash();
  EXPECT_EQ(x.pendingIds(), (std::vector<flip::TxId>{squashed.id(), other.id()}));
  EXPECT_EQ(x.root.mValue, 2);
  EXPECT_EQ(x.root.mNode.mCount, 3);
  EXPECT_EQ(x.root.mNode.mLeaf.mInt, 4);
  EXPECT_FALSE(x.document.has_uncommitted_changes());
}

TEST(ServerExchange, ReceivedTransactionsOfTheOwnActorAreEchoesAndOthersOfTheSameUserApply)
{
  Exchange x;
  x.document.carrier_receive_tx_local(Exchange::change(kUser, kActor, 5, x.root.mValue, 0, 1));
  x.document.carrier_receive_tx_squash(flip::TxIdRange(kUser, kActor, 1, 2),
                                       Exchange::change(kUser, kActor, 6, x.root.mValue, 0, 1));
  EXPECT_TRUE(x.document.pull_stack().empty());

  const auto other = Exchange::change(kUser, 3, 1, x.root.mNode.mLeaf.mInt, 0, 4);
  x.document.carrier_receive_tx_local(other);
  x.document.pull();
  EXPECT_EQ(x.root.mNode.mLeaf.mInt, 4);
  EXPECT_EQ(x.pendingIds(), std::vector<flip::TxId>{other.id()});
  EXPECT_EQ(x.observer.controllers, std::vector<flip::Controller>{flip::Controller::tx_local});
  EXPECT_EQ(x.document.last_tx_ids().get(kUser, 3), 1u);
}

TEST(ServerExchange, TheStackLoadsOnlyTheTransactionsOfTheDocumentsUser)
{
  Exchange x;
  flip::TransactionStack stack(x.document);
  stack.load(
      {flip::Transaction(kUser, kActor, 1), flip::Transaction(kOtherUser, 1, 1), flip::Transaction(kUser, 2, 1)});
  ASSERT_EQ(stack.size(), 2u);
  EXPECT_EQ(stack.get().back().id(), flip::TxId(kUser, 2, 1));
}

TEST(ServerExchange, ASessionsLastRefsAndTransactionIdsAdvanceTheDocuments)
{
  Exchange x;
  flip::SessionData session;
  session.last_refs.update(flip::Ref::make(kUser, kActor, 3000));
  session.last_refs.update(flip::Ref::make(kOtherUser, 2, 5));
  session.last_tx_ids.update(flip::TxId(kUser, kActor, 7));
  session.last_tx_ids.update(flip::TxId(kOtherUser, 2, 4));
  x.document.update_last_refs(session);
  x.document.update_last_tx_ids(session);
  EXPECT_EQ(x.document.impl_ref_allocator().get_next(), flip::Ref::make(kUser, kActor, 3073));
  EXPECT_EQ(x.document.last_tx_ids().get(kOtherUser, 2), 4u);
  EXPECT_EQ(x.commitValue(x.root.mValue, 1).id(), flip::TxId(kUser, kActor, 8));
}

} // namespace
