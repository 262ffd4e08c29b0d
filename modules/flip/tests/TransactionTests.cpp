#include "TestModel.h"
#include "flip/DocumentValidator.h"
#include "flip/Opcode.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "flip/Transaction.h"
#include "flip/detail/LastTxIds.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

namespace
{

using namespace flip_test;
using Bytes = std::vector<uint8_t>;

flip::Ref someRef(uint64_t count)
{
  return flip::Ref::make(1, 2, count);
}

// A transaction with metadata and opcodes of several kinds.
flip::Transaction sample()
{
  flip::Transaction tx(4, 5, 6);
  tx.impl_use_metadata_map() = {{"label", "Move"}, {"x", ""}};
  tx.push_bool_set(someRef(1), 1, false, true)
      .push_int64_set(someRef(2), 0, 3, -4)
      .push_blob_set(someRef(3), 1, Bytes{1, 2, 3}, Bytes{})
      .push_array_insert(someRef(4), 1, flip::Opcode::KeyFloat(Bytes{0x40}), 12, someRef(1025))
      .push_message_push(someRef(5), 0, Bytes{7});
  tx.invert_direction();
  return tx;
}

TEST(Transactions, ACopySharesTheOpcodesUntilItChangesAndThenLosesTheId)
{
  flip::Transaction original = sample();
  flip::Transaction copy = original;
  EXPECT_FALSE(original.unique());
  EXPECT_EQ(&copy.opcodes(), &original.opcodes());

  copy.push_bool_set(someRef(9), 0, true, false);
  EXPECT_TRUE(copy.unique());
  EXPECT_TRUE(original.unique());
  EXPECT_EQ(copy.id(), flip::TxId());
  EXPECT_EQ(original.id(), flip::TxId(4, 5, 6));
  EXPECT_EQ(original.opcodes().size(), 5u);
  EXPECT_EQ(copy.opcodes().size(), 6u);
}

TEST(Transactions, EqualityComparesOnlyTheOpcodes)
{
  flip::Transaction a = sample();
  flip::Transaction b(9, 9, 9);
  b.impl_use_metadata_map()["label"] = "Other";
  EXPECT_FALSE(a.equal(b));
  flip::Transaction c(1, 1, 1);
  flip::Transaction source = sample();
  c.push(std::move(source));
  EXPECT_TRUE(c.equal(a));
  EXPECT_TRUE(source.empty()) << "push takes the opcodes out of the given transaction";
  EXPECT_EQ(source.id(), flip::TxId(4, 5, 6));
}

TEST(Transactions, TheEmptyNullTransactionIsFortyOneZeroBytes)
{
  EXPECT_EQ(flip::Transaction().serialize(), Bytes(41, 0));
  const flip::Transaction read(Bytes(41, 0));
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(read.id(), flip::TxId());
}

TEST(Transactions, TheByteFormKeepsIdMetadataOpcodesAndDirection)
{
  flip::Transaction original = sample();
  Bytes bytes = original.serialize();
  bytes.push_back(0xEE); // bytes after the direction flag are not examined
  const flip::Transaction read(bytes);
  EXPECT_TRUE(read.equal(original));
  EXPECT_EQ(read.id(), original.id());
  EXPECT_EQ(read.impl_use_metadata_map(), original.impl_use_metadata_map());
  EXPECT_EQ(read.serialize(), original.serialize()) << "the inverted flag comes back";
  EXPECT_TRUE(read.is_executable());
  EXPECT_EQ(read.label(), "Move");
}

TEST(Transactions, ARepeatedMetadataKeyKeepsItsFirstValue)
{
  flip::Transaction tx;
  tx.impl_use_metadata_map() = {{"a", "1"}, {"b", "2"}};
  Bytes bytes = tx.serialize();
  // Rename key "b" to "a".
  const auto b = std::find(bytes.begin() + 32, bytes.end(), 'b');
  *b = 'a';
  EXPECT_EQ(flip::Transaction(bytes).metadata("a"), "1");
}

TEST(Transactions, EveryTruncatedByteFormIsRefusedAsMalformedData)
{
  const Bytes bytes = sample().serialize();
  for (size_t size = 0; size < bytes.size(); ++size)
  {
    const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<long>(size));
    EXPECT_THROW(flip::Transaction{prefix}, std::runtime_error) << size << " bytes";
  }
}

TEST(Transactions, HugeCountsAreRefusedWithoutReadingPastTheEnd)
{
  struct Case
  {
    const char* name;
    size_t offset; // where an all-ones 64-bit count is written
  };
  const Bytes bytes = sample().serialize();
  // Offsets: metadata count at 24; first key's length at 32; opcode count after the metadata.
  size_t opcodeCount = 32;
  const flip::Transaction tx = sample();
  for (const auto& [key, value] : tx.impl_use_metadata_map())
    opcodeCount += 16 + key.size() + value.size();
  const Case cases[] = {
      {"metadata count", 24},
      {"key length", 32},
      {"opcode count", opcodeCount},
      {"blob length", opcodeCount + 8 + 28 + 42 + 26},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    Bytes damaged = bytes;
    for (size_t i = 0; i < 8; ++i)
      damaged[c.offset + i] = 0xFF;
    EXPECT_THROW(flip::Transaction{damaged}, std::runtime_error);
  }
}

TEST(Transactions, RandomlyDamagedByteFormsAreReadOrRefusedButNeverEndTheProcess)
{
  const uint32_t seed = 20261217;
  SCOPED_TRACE(seed);
  std::mt19937 random(seed);
  const Bytes bytes = sample().serialize();
  int refused = 0;
  for (int round = 0; round < 3000; ++round)
  {
    Bytes damaged = bytes;
    const int hits = std::uniform_int_distribution<int>(1, 4)(random);
    for (int i = 0; i < hits; ++i)
      damaged[std::uniform_int_distribution<size_t>(0, damaged.size() - 1)(random)] = static_cast<uint8_t>(random());
    try
    {
      const flip::Transaction read(damaged);
      (void)read.serialize();
    }
    catch (const std::runtime_error&)
    {
      ++refused;
    }
  }
  EXPECT_GT(refused, 0);
}

TEST(Transactions, InvertingInPlaceReversesTheOrderAndInvertsEachOpcode)
{
  const flip::Opcode::KeyRandom key;
  flip::Transaction tx(1, 2, 3);
  tx.push_collection_insert(someRef(1), 1, key, 10, someRef(1025)).push_int64_set(someRef(2), 1, 5, 6);
  tx.invert_inplace();
  ASSERT_EQ(tx.opcodes().size(), 2u);
  EXPECT_EQ(tx.opcodes().front().kind(), flip::Opcode::int64_set);
  EXPECT_EQ(tx.opcodes().front().before().int_value, 6);
  EXPECT_EQ(tx.opcodes().front().after().int_value, 5);
  EXPECT_EQ(tx.opcodes().back().kind(), flip::Opcode::collection_erase);
  EXPECT_EQ(tx.id(), flip::TxId(1, 2, 3)) << "an unshared list keeps the id";
}

TEST(Transactions, SplicingMovesOpcodesBetweenTransactions)
{
  flip::Transaction a;
  a.push_int64_set(someRef(1), 0, 0, 1).push_int64_set(someRef(2), 0, 0, 1);
  flip::Transaction b;
  b.push_int64_set(someRef(3), 0, 0, 1).push_int64_set(someRef(4), 0, 0, 1);
  a.splice(std::next(a.impl_begin()), b);
  EXPECT_TRUE(b.empty());
  std::vector<uint64_t> counts;
  for (const auto& opcode : a.opcodes())
    counts.push_back(opcode.ref().count());
  EXPECT_EQ(counts, (std::vector<uint64_t>{1, 3, 4, 2}));

  a.splice(a.impl_begin(), a, a.last());
  EXPECT_EQ(a.opcodes().front().ref().count(), 2u);
  a.splice(a.impl_begin(), a, a.impl_begin());
  EXPECT_EQ(a.opcodes().front().ref().count(), 2u) << "an opcode already in place stays";
}

TEST(Transactions, ClearEmptiesEverythingButTheExecutableFlag)
{
  flip::Transaction tx = sample();
  flip::Transaction copy = tx;
  tx.clear();
  EXPECT_TRUE(tx.empty());
  EXPECT_EQ(tx.id(), flip::TxId());
  EXPECT_FALSE(tx.has_metadata("label"));
  EXPECT_EQ(tx.serialize(), Bytes(41, 0));
  EXPECT_EQ(copy.opcodes().size(), 5u);
}

TEST(TransactionsDeathTest, MisuseIsFatal)
{
  flip::Transaction tx;
  VANTREL_EXPECT_ASSERTION_DEATH(tx.last(), fatalIn("modules/flip/src/Transaction"));
  VANTREL_EXPECT_ASSERTION_DEATH((void)tx.metadata("nothing"), fatalIn("modules/flip/src/Transaction"));
  VANTREL_EXPECT_ASSERTION_DEATH((void)tx.label(), fatalIn("modules/flip/src/Transaction"));
}

class TransactionExecution : public DocumentFixture
{
protected:
  flip::Int& a = root.mNode.mCount;
  flip::Int& b = root.mNode.mLeaf.mInt;
  flip::Int& c = root.mValue;

  bool run(flip::Transaction& tx, flip::Direction direction, uint8_t flags = 0,
           flip::DocumentValidatorBase& validator = flip::DocumentBase::_validator_void)
  {
    return tx.execute(document, validator, direction, flags);
  }
};

TEST_F(TransactionExecution, AFailingOpcodeRollsBackThoseBeforeIt)
{
  flip::Transaction tx(1, 2, 1);
  tx.push_int64_set(a.ref(), 1, 0, 1).push_int64_set(b.ref(), 1, 9, 2).push_int64_set(c.ref(), 1, 0, 3);
  EXPECT_FALSE(run(tx, flip::forward));
  EXPECT_FALSE(tx.is_executable());
  EXPECT_EQ(a, 0);
  EXPECT_FALSE(document.has_uncommitted_changes());

  b = 9;
  document.commit();
  EXPECT_TRUE(run(tx, flip::forward));
  EXPECT_TRUE(tx.is_executable());
  document.commit();
  // Backward, the first opcode fails on a value changed since; the later ones come back.
  a = 5;
  document.commit();
  EXPECT_FALSE(run(tx, flip::backward));
  EXPECT_EQ(std::vector<int64_t>({a, b, c}), std::vector<int64_t>({5, 2, 3}));
  EXPECT_FALSE(document.has_uncommitted_changes());
}

TEST_F(TransactionExecution, TheDirectionFollowsTheInvertedFlag)
{
  flip::Transaction tx;
  tx.push_int64_set(a.ref(), 1, 0, 1);
  struct Case
  {
    const char* name;
    bool inverted;
    int direction;
    int64_t value;
  };
  const Case cases[] = {
      {"forward", false, 1, 1},
      {"inverted backward runs forward", true, -1, 1},
      {"other directions run nothing", false, 0, 0},
      {"inverted, other directions run backward", true, 7, -1},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    flip::Transaction copy = tx;
    if (c.inverted)
      copy.invert_direction();
    if (c.value == -1)
    {
      a = 1;
      document.commit();
    }
    run(copy, static_cast<flip::Direction>(c.direction));
    EXPECT_EQ(a, c.value == -1 ? 0 : c.value);
    document.revert();
    a = 0;
    document.commit();
  }
}

TEST_F(TransactionExecution, CorrectingDropsOpcodesWithNothingToDoAndLeavesSharedCopiesAlone)
{
  a = 1;
  document.commit();
  flip::Transaction tx(1, 2, 7);
  tx.push_int64_set(a.ref(), 1, 0, 1).push_int64_set(b.ref(), 1, 0, 4);
  const flip::Transaction copy = tx;
  EXPECT_TRUE(run(tx, flip::forward, flip::ExecFlags::correct));
  EXPECT_EQ(tx.opcodes().size(), 1u);
  EXPECT_EQ(tx.id(), flip::TxId()) << "a shared list is copied first";
  EXPECT_EQ(copy.opcodes().size(), 2u);
  EXPECT_TRUE(copy.opcodes().front().is_executed());
  EXPECT_EQ(b, 4);
}

class Refusing : public flip::DocumentValidatorBase
{
public:
  bool notify_validate(uint64_t user, flip::Object&) override
  {
    users.push_back(user);
    return false;
  }
  std::vector<uint64_t> users;
};

using TransactionExecutionDeathTest = TransactionExecution;

TEST_F(TransactionExecutionDeathTest, AFailedValidationRollsBackEveryOpcode)
{
  Refusing refusing;
  flip::Transaction tx(8, 2, 1);
  tx.push_int64_set(a.ref(), 1, 0, 1).push_int64_set(b.ref(), 1, 0, 2);
  EXPECT_TRUE(run(tx, flip::forward, 0, refusing)) << "no validation asked";
  document.revert();
  EXPECT_FALSE(run(tx, flip::forward, flip::ExecFlags::validate, refusing));
  EXPECT_EQ(refusing.users, std::vector<uint64_t>{8});
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(document.has_uncommitted_changes());
  VANTREL_EXPECT_ASSERTION_DEATH(
      run(tx, flip::forward, flip::ExecFlags::validate | flip::ExecFlags::no_error, refusing),
      fatalIn("modules/flip/src/Transaction"));
  EXPECT_TRUE(flip::Transaction().execute(document, flip::DocumentBase::_validator_void, flip::forward,
                                          flip::ExecFlags::validate));
}

TEST_F(TransactionExecution, UndoModeRunsOnlyOpcodesInUndo)
{
  flip::Transaction tx;
  tx.push_int64_set(a.ref(), 0, 0, 1).push_int64_set(b.ref(), 1, 0, 2);
  EXPECT_TRUE(run(tx, flip::forward, flip::ExecFlags::undo_mode));
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 2);
  EXPECT_TRUE(tx.has_opcode_in_undo());
}

TEST(LastTxIds, NumbersAreHandedOutGivenBackAndRaisedByWhatIsMet)
{
  flip::LastTxIds ids(3, 4);
  EXPECT_EQ(ids.generate(), flip::TxId(3, 4, 1));
  EXPECT_EQ(ids.generate(), flip::TxId(3, 4, 2));
  ids.give_back(flip::TxId(3, 4, 2));
  EXPECT_EQ(ids.generate(), flip::TxId(3, 4, 2));

  struct Case
  {
    flip::TxId id;
    bool changed;
  };
  for (const Case& c : {Case{{7, 8, 5}, true}, Case{{7, 8, 5}, false}, Case{{7, 8, 3}, false}, Case{{7, 8, 6}, true}})
    EXPECT_EQ(ids.update(c.id), c.changed) << c.id.nbr;
  EXPECT_EQ(ids.get(7, 8), 6u);
  EXPECT_EQ(ids.get(1, 1), 0u);

  EXPECT_TRUE(ids.update(flip::TxId(3, 4, 10)));
  EXPECT_EQ(ids.generate(), flip::TxId(3, 4, 11));
  EXPECT_EQ(ids.get(), (std::set<flip::TxId>{{3, 4, 11}, {7, 8, 6}}));

  flip::LastTxIds other(9, 9);
  other = ids;
  EXPECT_EQ(other.get(), ids.get());
  EXPECT_EQ(other.generate(), flip::TxId(9, 9, 1)) << "the own pair is kept";
}

TEST(TxIds, IdsAndRangesReadBackFromBytesInOrder)
{
  Bytes bytes;
  flip::StreamBinOut out(bytes);
  flip::TxId(1, 2, 3).write(out);
  flip::TxIdRange(4, 5, 6, 7).write(out);
  EXPECT_EQ(bytes.size(), 56u);
  EXPECT_EQ(bytes[7], 1);
  flip::StreamBinIn in(bytes);
  flip::TxId id;
  flip::TxIdRange range;
  id.read(in);
  range.read(in);
  EXPECT_EQ(id, flip::TxId(1, 2, 3));
  EXPECT_EQ(range, flip::TxIdRange(4, 5, 6, 7));
  EXPECT_LT(flip::TxId(1, 2, 3), flip::TxId(1, 3, 0));
}

} // namespace
