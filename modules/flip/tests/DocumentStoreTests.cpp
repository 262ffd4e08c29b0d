// Storing a document as session data and loading it into another instance,
// and the sessions and trees a server sends, applied by a pull.

#include "CarrierHelpers.h"
#include "ContainerModel.h"
#include "flip/DataConsumerMemory.h"
#include "flip/DataProviderMemory.h"
#include "flip/Document.h"
#include "flip/SessionData.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace
{

using namespace flip_test;

constexpr uint64_t kUser = 4;
constexpr uint32_t kActor = 9;

// A document over the shelf model with a carrier bound.
struct Instance
{
  Instance(uint64_t user, uint32_t actor)
      : document(shelfModel(), observer, user, 0, actor), carrier(document), shelf(document.root<Shelf>())
  {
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
  Shelf& shelf;
};

// Elements in every kind of container, one of them nested, committed twice.
void fill(Instance& instance)
{
  Shelf& shelf = instance.shelf;
  shelf.mList.emplace(shelf.mList.end(), 1);
  shelf.mBag.emplace(2);
  instance.document.commit();
  shelf.mIndex.emplace(flip::KeyBlob("k"), 3);
  auto box = shelf.mBoxes.emplace(shelf.mBoxes.end());
  box->mItems.emplace(box->mItems.end(), 4);
  instance.document.commit();
}

flip::SessionData throughBytes(const flip::SessionData& session)
{
  std::vector<uint8_t> bytes;
  flip::DataConsumerMemory consumer(bytes);
  session.write(consumer);
  flip::SessionData read;
  flip::DataProviderMemory provider(bytes);
  EXPECT_TRUE(read.read(provider));
  return read;
}

TEST(DocumentStore, AStoredSessionLoadsIntoAFreshDocumentOfTheSameUser)
{
  Instance source(kUser, kActor);
  fill(source);
  const flip::BackEndIR committed = source.document.write();
  source.shelf.mBag.emplace(5); // uncommitted: not stored, and kept afterwards

  const flip::SessionData session = throughBytes(source.document.store());
  EXPECT_TRUE(source.document.has_uncommitted_changes());
  EXPECT_TRUE(session.tree.equal(committed));

  struct Case
  {
    const char* name;
    uint64_t user;
    uint32_t actor;
    size_t pending;
    size_t pushed;
  };
  const Case cases[] = {
      {"the same user and actor", kUser, kActor, 2, 2},
      {"another actor of the same user", kUser, 3, 2, 0},
      {"another user", 7, kActor, 0, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Instance target(c.user, c.actor);
    target.observer.controllers.clear();
    target.document.load(session);
    EXPECT_TRUE(target.document.write().equal(committed));
    EXPECT_FALSE(target.document.has_uncommitted_changes());
    EXPECT_EQ(target.observer.controllers, std::vector<flip::Controller>{flip::Controller::self});
    EXPECT_EQ(target.document.pending_txs(), c.pending);
    EXPECT_EQ(target.document.push_list().size(), c.pushed);
    EXPECT_EQ(target.document.last_tx_ids().get(kUser, kActor), 2u);
    std::map<std::pair<uint64_t, uint64_t>, uint64_t> lastCounts;
    for (const flip::Ref& ref : target.document.last_refs().get())
      lastCounts[{ref.user(), ref.actor()}] = ref.count();
    for (const flip::Ref& ref : source.document.last_refs().get())
      EXPECT_GE((lastCounts[{ref.user(), ref.actor()}]), ref.count());

    // New elements take identities that the source has not used.
    auto added = target.shelf.mBag.emplace(6);
    for (const flip::Ref& ref : source.document.last_refs().get())
    {
      if (ref.user() == added->ref().user() && ref.actor() == added->ref().actor())
      {
        EXPECT_LT(ref.count(), added->ref().count());
      }
    }
    const flip::Transaction next = target.document.commit();
    if (c.user == kUser && c.actor == kActor)
    {
      EXPECT_EQ(next.nbr(), 3u) << "the numbering goes on after the session's";
    }
  }
}

TEST(DocumentStore, LoadingASessionWithoutATreeChangesNothing)
{
  Instance target(kUser, kActor);
  target.shelf.mBag.emplace(1);
  target.observer.controllers.clear();
  flip::SessionData session;
  session.last_tx_ids.update(flip::TxId(kUser, kActor, 5));
  session.transactions.push_back(flip::Transaction(kUser, kActor, 5));
  target.document.load(session);
  EXPECT_TRUE(target.document.has_uncommitted_changes());
  EXPECT_TRUE(target.observer.controllers.empty());
  EXPECT_EQ(target.document.pending_txs(), 0u);
  EXPECT_EQ(target.document.last_tx_ids().get(kUser, kActor), 0u);
}

TEST(DocumentStore, AReceivedSessionKeepsOnlyTheOwnTransactionsItDoesNotKnow)
{
  Instance instance(kUser, kActor);
  instance.shelf.mList.emplace(instance.shelf.mList.end(), 1);
  const auto known = instance.document.commit();
  const flip::SessionData session = instance.document.store();
  instance.shelf.mBag.emplace(2);
  const auto unknown = instance.document.commit();
  const flip::BackEndIR current = instance.document.write();
  instance.observer.controllers.clear();

  instance.document.carrier_receive_session(session);
  instance.document.pull();
  EXPECT_EQ(instance.pendingIds(), std::vector<flip::TxId>{unknown.id()});
  ASSERT_EQ(instance.document.push_list().size(), 1u);
  EXPECT_EQ(instance.document.push_list().front().id(), unknown.id());
  EXPECT_TRUE(instance.document.write().equal(current)) << "the unknown one is back on the session's tree";
  EXPECT_EQ(instance.observer.controllers, std::vector<flip::Controller>{flip::Controller::read_session});
  EXPECT_NE(known.id(), unknown.id());
}

TEST(DocumentStore, AReceivedTreeReplacesTheDocumentAndForgetsTheOwnTransactions)
{
  Instance source(7, 1);
  fill(source);
  const flip::BackEndIR tree = source.document.write();
  Instance target(kUser, kActor);
  target.shelf.mList.emplace(target.shelf.mList.end(), 9);
  target.document.commit();
  target.observer.controllers.clear();

  target.document.carrier_receive_beir(tree);
  EXPECT_EQ(target.document.pull_stack().size(), 1u);
  target.document.pull();
  EXPECT_TRUE(target.document.write().equal(tree));
  EXPECT_EQ(target.document.pending_txs(), 0u);
  EXPECT_TRUE(target.document.push_list().empty());
  EXPECT_EQ(target.observer.controllers, std::vector<flip::Controller>{flip::Controller::read_tree});
  EXPECT_FALSE(target.document.has_uncommitted_changes());
}

} // namespace
