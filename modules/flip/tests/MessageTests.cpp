#include "BookModel.h"
#include "TestModel.h"
#include "flip/Transaction.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace flip_test;

// What an observer read from the trigger message during one commit.
using Seen = std::vector<std::pair<bool, bool>>;

Seen triggersOf(const Book& book)
{
  Seen seen;
  book.mTrigger.get([&](bool forward, bool value) { seen.emplace_back(forward, value); });
  return seen;
}

TEST_F(Books, AMessageReachesLocalAndReplicaObserversWithinItsCommitOnly)
{
  std::vector<Seen> local;
  std::vector<Seen> remote;
  onCommit = [&](Book& b) { local.push_back(triggersOf(b)); };
  onReplicaCommit = [&](Book& b) { remote.push_back(triggersOf(b)); };

  book.mTrigger.send(true);
  EXPECT_TRUE(book.mTrigger.changed());
  EXPECT_TRUE(document.has_uncommitted_changes());
  const flip::Transaction tx = document.commit();
  ASSERT_EQ(tx.opcodes().size(), 1u);
  EXPECT_EQ(tx.opcodes().front().kind(), flip::Opcode::message_push);
  EXPECT_EQ(tx.opcodes().front().after().blob_value, Bytes{1});
  EXPECT_EQ(local, (std::vector<Seen>{{{true, true}}}));
  EXPECT_TRUE(triggersOf(book).empty()) << "gone after the synchronisation";
  EXPECT_FALSE(book.mTrigger.changed());

  replay(tx);
  EXPECT_EQ(remote, (std::vector<Seen>{{{true, true}}}));
  EXPECT_TRUE(triggersOf(copy).empty());

  book.mTitle = "later";
  document.commit();
  EXPECT_EQ(local.size(), 2u);
  EXPECT_TRUE(local.back().empty()) << "the next commit carries nothing of it";
}

TEST_F(Books, UndoShowsAMessageGoingBackward)
{
  std::vector<Seen> local;
  onCommit = [&](Book& b) { local.push_back(triggersOf(b)); };
  book.mTrigger.send(false);
  flip::Transaction tx = document.commit();
  ASSERT_TRUE(tx.has_opcode_in_undo());

  ASSERT_TRUE(document.execute_backward(tx, true));
  document.commit();
  ASSERT_TRUE(document.execute_forward(tx, true));
  document.commit();
  EXPECT_EQ(local, (std::vector<Seen>{{{true, false}}, {{false, false}}, {{true, false}}}));
}

TEST_F(Books, AMessageOutOfUndoIsNotReplayedByUndo)
{
  std::vector<Seen> local;
  onCommit = [&](Book& b) { local.push_back(triggersOf(b)); };
  book.mTrigger.disable_in_undo();
  book.mTrigger.send(true);
  book.mTitle = "with it";
  flip::Transaction tx = document.commit();
  ASSERT_TRUE(document.execute_backward(tx, true));
  document.commit();
  ASSERT_EQ(local.size(), 2u);
  EXPECT_TRUE(local.back().empty());
}

TEST_F(Books, EverySendIsItsOwnPayloadAndRevertDropsThem)
{
  book.mTrigger.send(true);
  book.mTrigger.send(true);
  EXPECT_EQ(triggersOf(book), (Seen{{true, true}, {true, true}}));
  EXPECT_EQ(document.commit().opcodes().size(), 2u);

  book.mTrigger.send(true);
  document.revert();
  EXPECT_TRUE(triggersOf(book).empty());
  EXPECT_FALSE(book.mTrigger.changed());
  EXPECT_TRUE(document.commit().empty());
}

TEST_F(Books, PushedPayloadsCountByDirectionAndCancelOut)
{
  struct Case
  {
    const char* name;
    std::vector<flip::Direction> pushes;
    Seen seen;
  };
  const Case cases[] = {
      {"forward twice", {flip::forward, flip::forward}, {{true, true}, {true, true}}},
      {"backward alone", {flip::backward}, {{false, true}}},
      {"forward then backward", {flip::forward, flip::backward}, {}},
      {"backward then forward", {flip::backward, flip::forward}, {}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const int count = book.impl_get_total_modification_cnt();
    for (const auto direction : c.pushes)
      book.mTrigger.impl_internal_push(direction, Bytes{1});
    EXPECT_EQ(triggersOf(book), c.seen);
    EXPECT_EQ(book.mTrigger.changed(), !c.seen.empty());
    EXPECT_EQ(book.mTrigger.impl_entries().size(), c.seen.empty() ? 0u : 1u);
    if (c.seen.empty())
    {
      EXPECT_EQ(book.impl_get_total_modification_cnt(), count);
    }
    document.commit();
  }
}

TEST_F(Books, PayloadsAreTheArgumentsInTheirStreamForms)
{
  book.mNote.send(60, 0.5f, 1.0);
  book.mPing.send();
  book.mScene.send(flip::Ref::make(1, 2, 3));
  const auto& note = book.mNote.impl_entries().front().data;
  EXPECT_EQ(note, (Bytes{0, 0, 0, 0x3c, 0x3f, 0, 0, 0, 0x3f, 0xf0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(book.mPing.impl_entries().front().data.empty());
  EXPECT_EQ(book.mScene.impl_entries().front().data.size(), 24u);

  int notes = 0;
  book.mNote.get(
      [&](bool forward, int pitch, float velocity, double seconds)
      {
        ++notes;
        EXPECT_TRUE(forward);
        EXPECT_EQ(pitch, 60);
        EXPECT_EQ(velocity, 0.5f);
        EXPECT_EQ(seconds, 1.0);
      });
  int pings = 0;
  book.mPing.get([&](bool forward) { pings += forward ? 1 : -1; });
  flip::Ref scene;
  book.mScene.get([&](bool, flip::Ref ref) { scene = ref; });
  EXPECT_EQ(notes, 1);
  EXPECT_EQ(pings, 1);
  EXPECT_EQ(scene, flip::Ref::make(1, 2, 3));
}

TEST_F(Books, MalformedPayloadsFromPeersAreRefusedWhenRead)
{
  struct Case
  {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"too short", {0, 0, 0, 0x3c, 0x3f, 0, 0}},
      {"a stray byte", {0, 0, 0, 0x3c, 0x3f, 0, 0, 0, 0x3f, 0xf0, 0, 0, 0, 0, 0, 0, 9}},
      {"a NaN", {0, 0, 0, 0x3c, 0x7f, 0xc0, 0, 0, 0x3f, 0xf0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    flip::Transaction tx;
    tx.push_message_push(book.mNote.ref(), flip::Opcode::in_undo, c.bytes);
    ASSERT_TRUE(replica.execute_forward(tx)) << "a payload is bytes until it is read";
    int calls = 0;
    EXPECT_THROW(copy.mNote.get([&](bool, int, float, double) { ++calls; }), std::runtime_error);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(copy.mNote.impl_entries().size(), 1u) << "the payloads stay";
    replica.commit();
  }

  copy.mTrigger.impl_internal_push(flip::forward, Bytes{2});
  EXPECT_THROW(triggersOf(copy), std::runtime_error) << "a bool byte other than 0 or 1";
  Bytes invalidRef(24, 0);
  invalidRef[23] = 1;
  copy.mScene.impl_internal_push(flip::forward, invalidRef);
  EXPECT_THROW(copy.mScene.get([](bool, flip::Ref) {}), std::runtime_error) << "user 0 with a count is no Ref";
}

TEST_F(Books, TrailingBytesNameTheMessageArguments)
{
  Bytes scene;
  flip::StreamBinOut stream(scene);
  flip::Ref::make(1, 2, 3).write(stream);
  scene.push_back(0);

  struct Case
  {
    const char* name;
    flip::MessageBase& message;
    Bytes bytes;
    std::function<void()> get;
    std::string text;
  };
  const Case cases[] = {
      {"three numbers", book.mNote, Bytes(17), [&] { book.mNote.get([](bool, int, float, double) {}); },
       "void flip::Message<int, float, double>::Unpacker<void>::unpack(std::function<void (bool, Args...)> &, int, "
       "StreamBinIn &, Args3...) [Args = <int, float, double>, Args2 = <void>, Args3 = <int, float, double>]"},
      {"no arguments", book.mPing, Bytes{0}, [&] { book.mPing.get([](bool) {}); },
       "void flip::Message<>::Unpacker<void>::unpack(std::function<void (bool, Args...)> &, int, StreamBinIn &, "
       "Args3...) [Args = <>, Args2 = <void>, Args3 = <>]"},
      {"a reference", book.mScene, scene, [&] { book.mScene.get([](bool, flip::Ref) {}); },
       "void flip::Message<flip::Ref>::Unpacker<void>::unpack(std::function<void (bool, Args...)> &, int, "
       "StreamBinIn &, Args3...) [Args = <flip::Ref>, Args2 = <void>, Args3 = <flip::Ref>]"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    c.message.impl_internal_push(flip::forward, c.bytes);
    try
    {
      c.get();
      ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
      EXPECT_EQ(std::string(error.what()), c.text);
    }
  }
}

using BooksDeathTest = Books;

TEST_F(BooksDeathTest, SendingWhileObserversRunIsFatal)
{
  book.mTitle = "x";
  onCommit = [](Book& b) { b.mTrigger.send(true); };
  VANTREL_EXPECT_ASSERTION_DEATH(document.commit(), fatalIn("modules/flip/include/flip/Message"));
}

TEST_F(Books, AMessageHasNoStateToCopyOrRead)
{
  book.mTrigger.send(true);
  flip::Message<bool> copied(book.mTrigger);
  EXPECT_TRUE(copied.impl_entries().empty());
  flip::BackEndIR::Type node;
  node.type_name = "flip.Message";
  book.mTrigger.impl_read(node);
  EXPECT_EQ(book.mTrigger.impl_entries().size(), 1u) << "reading a tree leaves the payloads";
  EXPECT_TRUE(book.mTrigger.impl_is_reset());
  EXPECT_STREQ(book.mTrigger.get_class().name(), "flip.Message");
  EXPECT_EQ(&book.mPing.get_class(), &book.mTrigger.get_class());
}

} // namespace
