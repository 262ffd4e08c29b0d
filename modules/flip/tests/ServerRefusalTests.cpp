// What the server sends may not fit the document: a transaction of another
// user that does not apply, an acknowledgement of an own transaction that no
// longer applies, a squash of transactions the stack does not hold. Each is
// refused: the document, its pending transactions and its push list stay as
// they were, the owner is told once the pull is done, and the document goes
// on taking local changes and later events.

#include "CarrierHelpers.h"
#include "ContainerModel.h"
#include "flip/Document.h"
#include "flip/Transaction.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using namespace flip_test;
using Event = flip::PullStack::Elem::Type;

constexpr uint64_t kUser = 4;
constexpr uint32_t kActor = 9;
constexpr uint64_t kOtherUser = 6;
constexpr uint64_t kOtherActor = 3;

// A transaction as it arrives from the server, in bytes.
flip::Transaction received(uint64_t user, uint64_t actor, uint64_t nbr,
                           const std::function<void(flip::Transaction&)>& push)
{
  flip::Transaction tx(user, actor, nbr);
  push(tx);
  return flip::Transaction(tx.serialize());
}

// A client whose base state, confirmed by the server, holds the items 1 and
// 2 in mList and one box; nothing is pending.
struct Client
{
  Client() : document(shelfModel(), kUser, 0, kActor), carrier(document), shelf(document.root<Shelf>())
  {
    document.listen_refusal([this](const flip::DocumentBase::Refusal& refusal) { refusals.push_back(refusal); });
    shelf.mList.emplace(shelf.mList.end(), 1);
    shelf.mList.emplace(shelf.mList.end(), 2);
    shelf.mBoxes.emplace(shelf.mBoxes.end());
    const flip::Transaction first = document.commit();
    document.push();
    document.carrier_receive_tx_ack(first.id());
    document.pull();
  }

  Item& item(size_t index) { return *std::next(shelf.mList.begin(), ptrdiff_t(index)); }
  flip::KeyFloat keyOf(size_t index) { return std::next(shelf.mList.begin(), ptrdiff_t(index)).key(); }
  flip::Int& tag() { return shelf.mBoxes.begin()->mTag; }

  flip::Transaction commitValue(flip::Int& value, int64_t to)
  {
    value = to;
    flip::Transaction tx = document.commit();
    document.push();
    return tx;
  }

  // A transaction of another user setting `value` from `from` to `to`.
  static flip::Transaction external(uint64_t nbr, const flip::Int& value, int64_t from, int64_t to)
  {
    return received(kOtherUser, 1, nbr, [&](auto& tx) { tx.push_int64_set(value.ref(), 1, from, to); });
  }

  struct State
  {
    std::vector<int64_t> values;
    int64_t tag = 0;
    std::vector<flip::TxId> pending;
    size_t pushList = 0;
    bool operator==(const State&) const = default;
  };

  State state()
  {
    State result;
    for (const Item& element : shelf.mList)
      result.values.push_back(element.mValue);
    result.tag = tag();
    for (const flip::Transaction& tx : document.pending())
      result.pending.push_back(tx.id());
    result.pushList = document.push_list().size();
    return result;
  }

  void expectRefused(Event event, const flip::TxId& id)
  {
    ASSERT_EQ(refusals.size(), 1u) << "one refusal, reported once";
    EXPECT_EQ(refusals.front().event, event);
    EXPECT_TRUE(refusals.front().id == id);
    EXPECT_TRUE(document.pull_stack().empty());
    EXPECT_FALSE(document.has_uncommitted_changes());
    refusals.clear();
  }

  // Local changes at both ends of the array, and the next change of another
  // user, which rolls the own transactions back and puts them in again.
  void expectUsable()
  {
    shelf.mList.emplace(shelf.mList.end(), 100);
    shelf.mList.emplace(shelf.mList.begin(), -100);
    EXPECT_FALSE(document.commit().empty());
    EXPECT_EQ(state().values.front(), -100);
    EXPECT_EQ(state().values.back(), 100);
    document.carrier_receive_tx_ext(external(50, tag(), tag(), tag() + 1));
    const int64_t expected = tag() + 1;
    document.pull();
    EXPECT_EQ(tag(), expected);
    EXPECT_TRUE(refusals.empty());
  }

  flip::Document document;
  KeepingCarrier carrier;
  Shelf& shelf;
  std::vector<flip::DocumentBase::Refusal> refusals;
};

TEST(ServerRefusal, AnExternalTransactionThatDoesNotApplyIsRefusedAndReported)
{
  const flip::Ref unknown = flip::Ref::make(kOtherUser, 1, 1025);
  const uint32_t item = flip::Class<Item>::use().type_id(shelfModel());
  struct Case
  {
    const char* name;
    std::function<void(Client&, flip::Transaction&)> push;
  };
  const Case cases[] = {
      {"a value whose before-value differs",
       [&](Client& c, auto& tx) { tx.push_int64_set(c.item(0).mValue.ref(), 1, 5, 7); }},
      {"a value that does not exist", [&](Client&, auto& tx) { tx.push_int64_set(unknown, 1, 0, 7); }},
      {"an erase of an element that is not there",
       [&](Client& c, auto& tx) {
         tx.push_array_erase(c.shelf.mList.ref(), 1, flip::KeyFloat::generate(c.keyOf(0), c.keyOf(1)), item, unknown);
       }},
      {"an insert under the key after the last element",
       [&](Client& c, auto& tx) { tx.push_array_insert(c.shelf.mList.ref(), 1, flip::KeyFloat::one, item, unknown); }},
      {"a change that applies, then one that does not",
       [&](Client& c, auto& tx)
       {
         tx.push_int64_set(c.tag().ref(), 1, 0, 1);
         tx.push_int64_set(c.item(0).mValue.ref(), 1, 5, 7);
       }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Client client;
    client.commitValue(client.item(1).mValue, 20);
    const Client::State before = client.state();
    const flip::Transaction tx = received(kOtherUser, 1, 1, [&](auto& made) { c.push(client, made); });
    client.document.carrier_receive_tx_ext(tx);
    client.document.pull();
    client.expectRefused(Event::tx_ext, tx.id());
    EXPECT_TRUE(client.state() == before) << "the document or its stacks changed";
    EXPECT_EQ(client.document.last_tx_ids().get(kOtherUser, 1), 0u);
    client.expectUsable();
  }
}

TEST(ServerRefusal, AnAcknowledgedOwnTransactionThatNoLongerAppliesIsRefusedAndReported)
{
  struct Case
  {
    const char* name;
    // Commits own transactions and brings the server's events before the
    // acknowledgement; answers the transaction acknowledged.
    std::function<flip::TxId(Client&)> prepare;
  };
  const Case cases[] = {
      {"the oldest, taken out in the same pull by a change of the same value",
       [](Client& c)
       {
         const flip::Transaction own = c.commitValue(c.item(0).mValue, 10);
         c.document.carrier_receive_tx_ext(Client::external(1, c.item(0).mValue, 1, 5));
         return own.id();
       }},
      {"the oldest, no longer in the document since a change of the same value",
       [](Client& c)
       {
         const flip::Transaction own = c.commitValue(c.item(0).mValue, 10);
         c.document.carrier_receive_tx_ext(Client::external(1, c.item(0).mValue, 1, 5));
         c.document.pull();
         return own.id();
       }},
      {"a later one, after a change of the same value",
       [](Client& c)
       {
         c.commitValue(c.item(0).mValue, 10);
         const flip::Transaction own = c.commitValue(c.item(1).mValue, 20);
         c.document.carrier_receive_tx_ext(Client::external(1, c.item(1).mValue, 2, 7));
         c.document.pull();
         return own.id();
       }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The twin gets the same events but the acknowledgement.
    Client client;
    Client twin;
    const flip::TxId acknowledged = c.prepare(client);
    c.prepare(twin);
    client.document.carrier_receive_tx_ack(acknowledged);
    client.document.pull(flip::DocumentBase::PullMode::combined);
    twin.document.pull(flip::DocumentBase::PullMode::combined);
    client.expectRefused(Event::tx_ack, acknowledged);
    EXPECT_TRUE(client.state() == twin.state()) << "the acknowledgement changed the document or its stacks";
    client.expectUsable();
  }
}

TEST(ServerRefusal, ASquashOfTransactionsTheStackDoesNotHoldIsRefusedAndReported)
{
  struct Case
  {
    const char* name;
    // Brings what comes before the squash; answers the squashed range.
    std::function<flip::TxIdRange(Client&)> prepare;
  };
  const Case cases[] = {
      {"the first transaction is not in the stack", [](Client&) { return flip::TxIdRange(kUser, kOtherActor, 1, 2); }},
      {"the last transaction never comes",
       [](Client& c)
       {
         c.document.carrier_receive_tx_local(
             received(kUser, kOtherActor, 1, [&](auto& tx) { tx.push_int64_set(c.item(1).mValue.ref(), 1, 2, 3); }));
         c.document.pull();
         return flip::TxIdRange(kUser, kOtherActor, 1, 5);
       }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Client client;
    const flip::TxIdRange range = c.prepare(client);
    const Client::State before = client.state();
    const uint64_t lastKnown = client.document.last_tx_ids().get(kUser, kOtherActor);
    const flip::Transaction squash =
        received(kUser, kOtherActor, 6, [&](auto& tx) { tx.push_int64_set(client.item(0).mValue.ref(), 1, 1, 30); });
    client.document.carrier_receive_tx_squash(range, squash);
    client.document.pull();
    client.expectRefused(Event::tx_squash, squash.id());
    EXPECT_TRUE(client.state() == before) << "the document or its stacks changed";
    EXPECT_EQ(client.document.last_tx_ids().get(kUser, kOtherActor), lastKnown);
    client.expectUsable();
  }
}

TEST(ServerRefusal, RefusalsGoUnreportedWithoutAListenerAndTheDocumentStaysUsable)
{
  Client client;
  client.document.listen_refusal(nullptr);
  client.document.carrier_receive_tx_ext(Client::external(1, client.item(0).mValue, 5, 7));
  client.document.pull();
  EXPECT_TRUE(client.refusals.empty());
  client.expectUsable();
}

} // namespace
