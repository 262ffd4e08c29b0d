#include "TestModel.h"
#include "flip/Blob.h"
#include "flip/Message.h"
#include "flip/ObjectRef.h"
#include "flip/Opcode.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "flip/Transaction.h"
#include "vantrel/testing/DeathTest.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace flip_test;
using Bytes = std::vector<uint8_t>;

Bytes bytesOf(const flip::Opcode& opcode)
{
  Bytes bytes;
  flip::StreamBinOut out(bytes);
  opcode.write(out);
  return bytes;
}

flip::Opcode readOpcode(const Bytes& bytes)
{
  flip::StreamBinIn in(bytes);
  flip::Opcode opcode;
  opcode.read(in);
  return opcode;
}

std::string refusal(const Bytes& bytes)
{
  try
  {
    readOpcode(bytes);
  }
  catch (const std::runtime_error& error)
  {
    return error.what();
  }
  return "";
}

flip::Ref elemRef()
{
  return flip::Ref::make(3, 4, 1025);
}

flip::Opcode::KeyFloat arrayKey()
{
  return flip::Opcode::KeyFloat(Bytes{0x7F, 0x80});
}

// One opcode of every kind.
std::vector<flip::Opcode> everyKind()
{
  const flip::Ref ref = flip::Ref::make(1, 2, 3);
  const flip::Opcode::KeyRandom random({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
  const flip::Opcode::KeyBlob blob(Bytes{'k'});
  return {
      flip::Opcode(ref, 1, false, true),
      flip::Opcode(ref, 0, int64_t{-5}, int64_t{7}, flip::Opcode::int64),
      flip::Opcode(ref, 1, 0.5, -2.25),
      flip::Opcode(ref, 1, int64_t{0}, int64_t{2}, flip::Opcode::enum_value),
      flip::Opcode(ref, 1, flip::Ref::null, elemRef()),
      flip::Opcode(ref, 1, Bytes{1, 2}, Bytes{}),
      flip::Opcode(ref, 1, random, 12, elemRef(), flip::Opcode::insert),
      flip::Opcode(ref, 1, random, 12, elemRef(), flip::Opcode::erase),
      flip::Opcode(ref, 1, random, elemRef(), flip::Opcode::KeyRandom()),
      flip::Opcode(ref, 1, arrayKey(), 10, elemRef(), flip::Opcode::insert),
      flip::Opcode(ref, 1, arrayKey(), 10, elemRef(), flip::Opcode::erase),
      flip::Opcode(ref, 1, arrayKey(), elemRef(), flip::Opcode::KeyFloat(Bytes{0x40})),
      flip::Opcode(ref, 1, blob, 11, elemRef(), flip::Opcode::insert),
      flip::Opcode(ref, 1, blob, 11, elemRef(), flip::Opcode::erase),
      flip::Opcode(ref, 0, Bytes{9, 8, 7}),
  };
}

TEST(Opcodes, EveryKindReadsBackEqualFromItsBytes)
{
  const auto opcodes = everyKind();
  for (uint8_t kind = 0; kind < opcodes.size(); ++kind)
  {
    SCOPED_TRACE(int(kind));
    const flip::Opcode& opcode = opcodes[kind];
    EXPECT_EQ(opcode.kind(), kind);
    const Bytes bytes = bytesOf(opcode);
    EXPECT_EQ(bytes[25], kind);
    EXPECT_TRUE(readOpcode(bytes).equal(opcode));
  }
}

TEST(Opcodes, ByteFormsHaveTheirFixedSizes)
{
  const auto opcodes = everyKind();
  EXPECT_EQ(bytesOf(opcodes[flip::Opcode::bool_set]).size(), 28u);
  EXPECT_EQ(bytesOf(opcodes[flip::Opcode::int64_set]).size(), 42u);
  EXPECT_EQ(bytesOf(opcodes[flip::Opcode::object_ref_set]).size(), 74u);
  EXPECT_EQ(bytesOf(opcodes[flip::Opcode::collection_insert]).size(), 74u);
  EXPECT_EQ(bytesOf(opcodes[flip::Opcode::collection_move]).size(), 26u + 20u + 24u + 20u);
  EXPECT_EQ(bytesOf(opcodes[flip::Opcode::message_push]).size(), 26u + 8u + 3u);
}

TEST(Opcodes, EveryTruncationOfEveryKindIsRefusedAndLeavesTheStreamAndOpcodeAsTheyWere)
{
  for (const flip::Opcode& opcode : everyKind())
  {
    SCOPED_TRACE(int(opcode.kind()));
    const Bytes bytes = bytesOf(opcode);
    for (size_t size = 0; size < bytes.size(); ++size)
    {
      const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<long>(size));
      flip::StreamBinIn in(prefix);
      flip::Opcode target = everyKind()[0];
      EXPECT_THROW(target.read(in), std::runtime_error) << size << " bytes";
      EXPECT_EQ(in.tell(), 0u);
      EXPECT_TRUE(target.equal(everyKind()[0]));
    }
  }
}

TEST(Opcodes, MalformedHeadersAreRefusedWithTheRefusingFunction)
{
  Bytes bytes = bytesOf(everyKind()[flip::Opcode::bool_set]);
  struct Case
  {
    const char* name;
    size_t offset;
    uint8_t byte;
    const char* refusal;
  };
  const Case cases[] = {
      {"flags of 2", 24, 2, "void flip::Opcode::check_flags()"},
      {"flags with the skipped bit", 24, 3, "void flip::Opcode::check_flags()"},
      {"kind 15", 25, 15, "void flip::Opcode::read(StreamBinIn &)"},
      {"kind 255", 25, 255, "void flip::Opcode::read(StreamBinIn &)"},
      {"bool byte 2", 26, 2, "StreamBinIn &flip::StreamBinIn::operator>>(bool &)"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    Bytes damaged = bytes;
    damaged[c.offset] = c.byte;
    EXPECT_EQ(refusal(damaged), c.refusal);
  }
}

TEST(Opcodes, ConstructorsRefuseBadFlagsAndElementTypesWhileReadingAcceptsAnyType)
{
  EXPECT_THROW(flip::Opcode(flip::Ref::root, 2, true, false), std::runtime_error);
  const flip::Opcode::KeyRandom key;
  struct Case
  {
    uint32_t type_id;
    bool refused;
  };
  for (const Case c :
       {Case{0, true}, Case{3, true}, Case{9, true}, Case{10, false}, Case{0xFFFFFFFE, false}, Case{0xFFFFFFFF, true}})
  {
    SCOPED_TRACE(c.type_id);
    if (c.refused)
    {
      try
      {
        flip::Opcode(flip::Ref::root, 0, key, c.type_id, elemRef(), flip::Opcode::insert);
        ADD_FAILURE() << "accepted";
      }
      catch (const std::runtime_error& error)
      {
        EXPECT_STREQ(error.what(), "flip::Opcode::Opcode(const Ref &, uint8_t, const KeyRandom &, uint32_t, const "
                                   "Ref &, Variant)");
      }
    }
    else
    {
      EXPECT_NO_THROW(flip::Opcode(flip::Ref::root, 0, key, c.type_id, elemRef(), flip::Opcode::insert));
    }
  }
  // Read from bytes, the type id is not examined.
  Bytes bytes = bytesOf(flip::Opcode(flip::Ref::root, 0, key, 12, elemRef(), flip::Opcode::insert));
  bytes[26 + 20 + 3] = 3;
  EXPECT_EQ(readOpcode(bytes).type_id(), 3u);
}

TEST(Opcodes, AnArrayKeyThatIsNotCanonicalIsRefused)
{
  Bytes bytes = bytesOf(flip::Opcode(flip::Ref::root, 0, arrayKey(), 10, elemRef(), flip::Opcode::insert));
  // The key's last byte 0x80 becomes 0x81: its bits no longer end where its count says.
  bytes[26 + 16 + 1] = 0x81;
  EXPECT_EQ(refusal(bytes), "void flip::KeyFloat::read(StreamBinIn &)");
}

TEST(Opcodes, InvertingTwiceGivesTheOpcodeBackAndOnceTurnsItAround)
{
  for (const flip::Opcode& original : everyKind())
  {
    SCOPED_TRACE(int(original.kind()));
    flip::Opcode opcode = original;
    opcode.invert_inplace();
    if (original.kind() != flip::Opcode::message_push)
    {
      EXPECT_FALSE(opcode.equal(original));
    }
    opcode.invert_inplace();
    EXPECT_TRUE(opcode.equal(original));
  }
  auto opcodes = everyKind();
  opcodes[flip::Opcode::array_insert].invert_inplace();
  EXPECT_EQ(opcodes[flip::Opcode::array_insert].kind(), flip::Opcode::array_erase);
  flip::Opcode move = opcodes[flip::Opcode::array_move];
  move.invert_inplace();
  EXPECT_EQ(move.ref(), opcodes[flip::Opcode::array_move].src_ref());
  EXPECT_EQ(move.src_key().array_key, opcodes[flip::Opcode::array_move].key().array_key);
}

TEST(Opcodes, FloatsCompareAsNumbers)
{
  const flip::Ref ref = flip::Ref::root;
  EXPECT_TRUE(flip::Opcode(ref, 0, 0.0, 1.0).equal(flip::Opcode(ref, 0, -0.0, 1.0)));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const flip::Opcode withNan(ref, 0, nan, 1.0);
  EXPECT_FALSE(withNan.equal(withNan));
  EXPECT_THROW(bytesOf(withNan), std::runtime_error);
  EXPECT_FALSE(flip::Opcode(ref, 0, 0.0, 1.0).equal(flip::Opcode(ref, 1, 0.0, 1.0))) << "the flags take part";
}

class OpcodeExecution : public DocumentFixture
{
protected:
  int run(flip::Opcode& opcode, flip::Direction direction, uint8_t flags = 0)
  {
    return opcode.execute(document, direction, flags, tx, tx.impl_end());
  }

  flip::Transaction tx;
};

TEST_F(OpcodeExecution, IntegerSetsFollowTheSetRuleInBothDirections)
{
  flip::Int& value = root.mNode.mLeaf.mInt;
  constexpr uint8_t kCorrect = flip::ExecFlags::correct;
  struct Case
  {
    const char* name;
    int64_t current;
    int64_t from;
    int64_t to;
    flip::Direction direction;
    uint8_t flags;
    int result;
    int64_t after;
    bool skipped;
    int64_t recorded_from; // the opcode's before value afterwards
  };
  const Case cases[] = {
      {"forward from the expected value", 5, 5, 7, flip::forward, 0, 0, 7, false, 5},
      {"backward from the after value", 7, 5, 7, flip::backward, 0, 0, 5, false, 5},
      {"forward from another value", 6, 5, 7, flip::forward, 0, -2, 6, false, 5},
      {"forward from another value, corrected", 6, 5, 7, flip::forward, kCorrect, 0, 7, false, 6},
      {"forward onto the after value, corrected", 7, 5, 7, flip::forward, kCorrect, 0, 7, true, 5},
      {"a set that changes nothing", 5, 5, 5, flip::forward, 0, -2, 5, false, 5},
      {"a set that changes nothing, corrected", 5, 5, 5, flip::forward, kCorrect, 0, 5, true, 5},
      {"undo mode passes over an opcode out of undo", 5, 5, 7, flip::forward, flip::ExecFlags::undo_mode, 0, 5, false,
       5},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    value = c.current;
    document.commit();
    flip::Opcode opcode(value.ref(), 0, c.from, c.to, flip::Opcode::int64);
    EXPECT_EQ(run(opcode, c.direction, c.flags), c.result);
    EXPECT_EQ(value, c.after);
    EXPECT_EQ(!opcode.is_executed(), c.skipped);
    EXPECT_EQ(opcode.before().int_value, c.recorded_from);
    document.revert();
  }
}

TEST_F(OpcodeExecution, ACorrectedSetUndoesToTheRealPreviousValue)
{
  flip::Int& value = root.mNode.mLeaf.mInt;
  value = 6;
  document.commit();
  flip::Opcode opcode(value.ref(), 1, int64_t{5}, int64_t{7}, flip::Opcode::int64);
  EXPECT_EQ(run(opcode, flip::forward, flip::ExecFlags::correct), 0);
  EXPECT_EQ(run(opcode, flip::backward), 0);
  EXPECT_EQ(value, 6);
  EXPECT_FALSE(document.has_uncommitted_changes());
}

using OpcodeExecutionDeathTest = OpcodeExecution;

TEST_F(OpcodeExecutionDeathTest, OpcodesThatDoNotFindTheirValueAnswerMissing)
{
  struct Case
  {
    const char* name;
    flip::Opcode opcode;
  };
  root.mNode.mCount.impl_remove();
  const Case cases[] = {
      {"no value under the ref", flip::Opcode(flip::Ref::make(7, 7, 7), 0, false, true)},
      {"a value of another type", flip::Opcode(root.mValue.ref(), 0, false, true)},
      {"a value that is not present",
       flip::Opcode(root.mNode.mCount.ref(), 0, int64_t{0}, int64_t{1}, flip::Opcode::int64)},
      {"a blob set on an integer", flip::Opcode(root.mValue.ref(), 0, Bytes{}, Bytes{1})},
      {"a message on an integer", flip::Opcode(root.mValue.ref(), 0, Bytes{1})},
      {"a container change without a container",
       flip::Opcode(root.mValue.ref(), 0, arrayKey(), 10, elemRef(), flip::Opcode::insert)},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    flip::Opcode opcode = c.opcode;
    EXPECT_EQ(run(opcode, flip::forward), -1);
    EXPECT_TRUE(opcode.is_executed());
    EXPECT_EQ(run(opcode, flip::forward, flip::ExecFlags::correct), 0);
    EXPECT_FALSE(opcode.is_executed()) << "tolerated under correct";
  }
  flip::Opcode opcode(flip::Ref::make(7, 7, 7), 0, false, true);
  VANTREL_EXPECT_ASSERTION_DEATH(run(opcode, flip::forward, flip::ExecFlags::no_error),
                                 fatalIn("modules/flip/src/detail/Opcode"));
}

TEST_F(OpcodeExecution, BoolsFloatsAndEnumsSetAndRefuseOutOfRangeEnumerators)
{
  flip::Opcode flag(root.mNode.mLeaf.mBool.ref(), 0, false, true);
  EXPECT_EQ(run(flag, flip::forward), 0);
  EXPECT_TRUE(root.mNode.mLeaf.mBool);
  EXPECT_EQ(run(flag, flip::forward), -2);
  EXPECT_EQ(run(flag, flip::backward), 0);
  EXPECT_FALSE(root.mNode.mLeaf.mBool);

  flip::Opcode level(root.mNode.mLeaf.mFloat.ref(), 0, -0.0, 0.5);
  EXPECT_EQ(run(level, flip::forward), 0) << "0.0 matches -0.0";
  EXPECT_EQ(root.mNode.mLeaf.mFloat, 0.5);

  const flip::Ref color = root.mNode.mColor.ref();
  for (const int64_t to : {int64_t{3}, int64_t{-1}})
  {
    SCOPED_TRACE(to);
    flip::Opcode bad(color, 0, int64_t{0}, to, flip::Opcode::enum_value);
    EXPECT_EQ(run(bad, flip::forward), -3);
    EXPECT_EQ(run(bad, flip::forward, flip::ExecFlags::correct), -3) << "not tolerated";
  }
  flip::Opcode good(color, 0, int64_t{0}, int64_t{2}, flip::Opcode::enum_value);
  EXPECT_EQ(run(good, flip::forward), 0);
  EXPECT_EQ(root.mNode.mColor, Color::blue);
}

class Bag : public flip::Object
{
public:
  flip::Blob mBlob;
  flip::ObjectRef<Bag> mRef;
  flip::Message<bool> mMessage;
};

struct BagModel
{
};

const flip::DataModelBase& bagModel()
{
  using Model = flip::DataModel<BagModel>;
  if (!Model::has<Bag>())
  {
    Model::version("bag.rev.1");
    flip::Class<Bag>::declare()
        .name("test.Bag")
        .member<flip::Blob, &Bag::mBlob>("mBlob")
        .member<flip::ObjectRef<Bag>, &Bag::mRef>("mRef")
        .member<flip::Message<bool>, &Bag::mMessage>("mMessage");
    Model::add<Bag>();
  }
  return Model::use();
}

TEST(OpcodeValues, BlobAndReferenceSetsAndMessagePushesReachTheirValues)
{
  flip::DocumentBase document(bagModel(), 1, 1);
  Bag& bag = document.root<Bag>();
  bag.impl_add();
  flip::Transaction tx;
  auto run = [&](flip::Opcode opcode, flip::Direction direction)
  { return opcode.execute(document, direction, 0, tx, tx.impl_end()); };

  EXPECT_EQ(run(flip::Opcode(bag.mBlob.ref(), 0, Bytes{}, Bytes{1, 2}), flip::forward), 0);
  EXPECT_EQ(bag.mBlob.value(), (Bytes{1, 2}));
  EXPECT_EQ(run(flip::Opcode(bag.mBlob.ref(), 0, Bytes{}, Bytes{1, 2}), flip::forward), -2);
  EXPECT_EQ(run(flip::Opcode(bag.mBlob.ref(), 0, Bytes{}, Bytes{1, 2}), flip::backward), 0);
  EXPECT_TRUE(bag.mBlob.empty());

  EXPECT_EQ(run(flip::Opcode(bag.mRef.ref(), 0, flip::Ref::null, elemRef()), flip::forward), 0);
  EXPECT_EQ(bag.mRef.get(), elemRef());
  EXPECT_EQ(run(flip::Opcode(bag.mRef.ref(), 0, elemRef(), flip::Ref::null), flip::forward), 0)
      << "the null reference is a valid target";

  EXPECT_EQ(run(flip::Opcode(bag.mMessage.ref(), 0, Bytes{1}), flip::backward), 0);
  std::vector<std::pair<bool, bool>> seen;
  bag.mMessage.get([&](bool forward, bool value) { seen.emplace_back(forward, value); });
  EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{false, true}}));
}

} // namespace
