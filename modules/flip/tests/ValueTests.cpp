#include "TestModel.h"
#include "flip/Opcode.h"
#include "flip/Transaction.h"
#include "vantrel/testing/DeathTest.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace
{

using namespace flip_test;

enum class Shape
{
  round,
  square,
};

void declareShape()
{
  static const bool declared = []
  {
    flip::EnumClass<Shape>::declare().name("test.Shape").enumerator<Shape::round>("round");
    return true;
  }();
  (void)declared;
}

class DocumentValues : public DocumentFixture
{
protected:
  // Modification counts from the value up to the root.
  std::vector<int> counts(const flip::Type& value) const
  {
    std::vector<int> result;
    for (const flip::Type* v = &value; v != nullptr; v = v->impl_parent_ptr())
      result.push_back(v->impl_get_total_modification_cnt());
    return result;
  }

  flip::Transaction make() const
  {
    flip::Transaction tx;
    root.make(tx);
    return tx;
  }
};

TEST_F(DocumentValues, ChangesCountIntoEveryAncestorAndSettingBackRestoresThem)
{
  flip::Int& value = root.mNode.mLeaf.mInt;
  struct Step
  {
    int64_t set;
    std::vector<int> counts;
  };
  const Step steps[] = {
      {1, {1, 1, 1, 1}},
      {2, {1, 1, 1, 1}},
      {0, {0, 0, 0, 0}},
  };
  for (const auto& step : steps)
  {
    SCOPED_TRACE(step.set);
    value = step.set;
    EXPECT_EQ(counts(value), step.counts);
  }
  EXPECT_FALSE(root.changed());
}

TEST_F(DocumentValues, ChangesOfSiblingsAddUpInTheirCommonAncestors)
{
  root.mNode.mLeaf.mInt = 3;
  root.mNode.mCount = 4;
  root.mValue = 5;
  EXPECT_EQ(counts(root.mNode.mLeaf.mInt), (std::vector<int>{1, 1, 2, 3}));
  root.impl_synchronize();
  EXPECT_EQ(counts(root.mNode.mLeaf.mInt), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(root.mNode.mLeaf.mInt.before(), 3);
}

TEST(Values, PresenceFlagsGiveTheFourStates)
{
  struct State
  {
    const char* name;
    bool added, removed, resident;
    int count;
  };
  flip::Int value;
  const auto check = [&](const State& s)
  {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(value.added(), s.added);
    EXPECT_EQ(value.removed(), s.removed);
    EXPECT_EQ(value.resident(), s.resident);
    EXPECT_EQ(value.impl_get_total_modification_cnt(), s.count);
  };
  check({"new", false, false, false, 0});
  value.impl_add();
  check({"added", true, false, false, 1});
  value.impl_add();
  check({"added twice", true, false, false, 1});
  value.impl_remove();
  check({"added and removed again", false, false, false, 0});
  value.impl_add();
  value.impl_synchronize();
  check({"resident", false, false, true, 0});
  value.impl_remove();
  check({"removed", false, true, false, 1});
  value.impl_add();
  check({"removed and back", false, false, true, 0});
}

TEST(ValuesDeathTest, AnUnboundValueCanChangeAndPropagatesToItsParentWithoutADocument)
{
  declareRootModel();
  Leaf leaf;
  leaf.impl_set_class(flip::Class<Leaf>::use());
  leaf.mInt.impl_change_parent(&leaf);
  EXPECT_TRUE(leaf.mInt.can_change());
  EXPECT_FALSE(leaf.mInt.is_bound());
  const int before = leaf.impl_get_total_modification_cnt();
  leaf.mInt = 7;
  EXPECT_EQ(leaf.impl_get_total_modification_cnt(), before + 1);
  VANTREL_EXPECT_ASSERTION_DEATH(leaf.mInt.document(), fatalIn("modules/flip/src/detail/Type"));
}

TEST_F(DocumentValues, UndoParticipationFollowsTheFlagsOnTheWayToTheRoot)
{
  flip::Int& value = root.mNode.mLeaf.mInt;
  root.mNode.disable_in_undo();
  EXPECT_FALSE(value.is_in_undo_enabled());
  value = 1;
  flip::Transaction excluded = make();
  ASSERT_EQ(excluded.opcodes().size(), 1u);
  EXPECT_EQ(excluded.opcodes().front().flags(), 0);

  root.mNode.inherit_in_undo();
  EXPECT_TRUE(value.is_in_undo_enabled());
  EXPECT_EQ(make().opcodes().front().flags(), flip::Opcode::in_undo);

  value.disable_in_undo();
  EXPECT_EQ(value.impl_make_undo_redo_mode(flip::Type::forced), flip::Type::forced);
  EXPECT_EQ(value.impl_make_undo_redo_mode(flip::Type::inherit), flip::Type::excluded);
  EXPECT_EQ(flip::Type::impl_make_tx_flags(flip::Type::forced), 1);
  EXPECT_EQ(flip::Type::impl_make_tx_flags(flip::Type::excluded), 0);
  EXPECT_EQ(value.impl_make_undo_redo_mode(static_cast<flip::Type::ImplUndoRedoMode>(7)), flip::Type::inherit);
}

TEST_F(DocumentValues, MakeAppendsOneSetOpcodePerChangedScalarInDeclaredOrder)
{
  root.mValue = 9;
  root.mNode.mColor = Color::blue;
  root.mNode.mLeaf.mBool = true;
  root.mNode.mLeaf.mFloat = 2.5;
  root.mNode.mCount = -4;
  flip::Transaction tx = make();
  struct Expected
  {
    uint8_t kind;
    uint64_t count;
  };
  const Expected expected[] = {
      {flip::Opcode::int64_set, 3}, {flip::Opcode::float64_set, 6}, {flip::Opcode::bool_set, 7},
      {flip::Opcode::enum_set, 8},  {flip::Opcode::int64_set, 9},
  };
  ASSERT_EQ(tx.opcodes().size(), std::size(expected));
  auto opcode = tx.opcodes().begin();
  for (const auto& e : expected)
  {
    SCOPED_TRACE(e.count);
    EXPECT_EQ(opcode->kind(), e.kind);
    EXPECT_EQ(opcode->ref(), flip::Ref::make(0, flip::Ref::get_root_actor(), e.count));
    EXPECT_EQ(opcode->flags(), flip::Opcode::in_undo);
    ++opcode;
  }
  const auto& count = tx.opcodes().front();
  EXPECT_EQ(count.before().int_value, 0);
  EXPECT_EQ(count.after().int_value, -4);
  EXPECT_EQ(std::next(tx.opcodes().begin(), 3)->after().int_value, 2);

  root.impl_synchronize();
  EXPECT_TRUE(make().empty());
}

TEST_F(DocumentValues, RevertRestoresTheValueButKeepsCountsUntilSynchronisation)
{
  root.mNode.mLeaf.mInt = 3;
  root.mNode.mLeaf.mBool = true;
  root.revert();
  EXPECT_EQ(root.mNode.mLeaf.mInt, 0);
  EXPECT_FALSE(root.mNode.mLeaf.mBool.changed());
  EXPECT_EQ(root.impl_get_total_modification_cnt(), 2);
  EXPECT_TRUE(make().empty());
}

TEST(Scalars, ConstructionFromAValueCountsOneChange)
{
  flip::Int value(5);
  EXPECT_FALSE(value.is_bound());
  EXPECT_EQ(value.impl_get_total_modification_cnt(), 1);
  EXPECT_TRUE(value.changed());
  value.impl_synchronize();
  EXPECT_EQ(value.before(), 5);
  EXPECT_EQ(value.impl_get_total_modification_cnt(), 0);
  EXPECT_EQ(flip::Float(-0.0).impl_get_total_modification_cnt(), 0);
}

TEST(Scalars, ArithmeticFollowsTheSetRule)
{
  flip::Int i(std::numeric_limits<int64_t>::max());
  i += 1;
  EXPECT_EQ(i, std::numeric_limits<int64_t>::min());
  i = -7;
  i /= 2;
  EXPECT_EQ(i, -3);
  i *= 3;
  i -= 1;
  EXPECT_EQ(i, -10);

  flip::Float f;
  f += 0.0;
  EXPECT_EQ(f.impl_get_total_modification_cnt(), 0);
  f = -0.0;
  EXPECT_EQ(f.impl_get_total_modification_cnt(), 0);
  EXPECT_TRUE(f.impl_is_reset());
  f = std::numeric_limits<double>::infinity();
  EXPECT_EQ(f, std::numeric_limits<double>::infinity());

  flip::Bool b;
  b.impl_synchronize();
  b.flip();
  EXPECT_EQ(b.impl_get_total_modification_cnt(), 1);
  b.flip();
  EXPECT_EQ(b.impl_get_total_modification_cnt(), 0);
  EXPECT_FALSE(b.changed());
}

TEST(ScalarsDeathTest, ANaNIsAFatalErrorOnEveryPathButConstruction)
{
  flip::Float f;
  VANTREL_EXPECT_ASSERTION_DEATH(f /= 0.0, fatalIn("modules/flip/src/Float"));
  VANTREL_EXPECT_ASSERTION_DEATH(f = std::nan(""), fatalIn("modules/flip/src/Float"));
}

TEST(Scalars, CopyAssignmentTakesTheValueButNotTheUndoFlag)
{
  flip::Bool source(true);
  source.disable_in_undo();
  flip::Bool target;
  target = source;
  EXPECT_TRUE(target.value());
  EXPECT_TRUE(target.is_in_undo_enabled());
  flip::Bool copy(source);
  EXPECT_FALSE(copy.is_in_undo_enabled()) << "copy construction takes the undo flag";
  EXPECT_TRUE(copy.value());
}

TEST(ScalarsDeathTest, EnumsOverDifferentTypesShareTheClassButNotTheNativeType)
{
  declareRootModel();
  declareShape();
  flip::Enum<Color> color(Color::green);
  flip::Enum<Shape> shape;
  EXPECT_EQ(&color.get_class(), &shape.get_class());
  EXPECT_THROW(shape.assign(color), std::bad_cast);
  EXPECT_EQ(shape.value(), Shape::round);
  flip::Enum<Color> other;
  other.assign(color);
  EXPECT_EQ(other.value(), Color::green);
  VANTREL_EXPECT_ASSERTION_DEATH(other.assign(flip::Int(1)), fatalIn("modules/flip/include/flip/Enum"));
}

using DocumentValuesDeathTest = DocumentValues;

TEST_F(DocumentValuesDeathTest, ReadingStatesAtTheWrongTimeIsFatal)
{
  flip::Int& value = root.mNode.mLeaf.mInt;
  value.impl_remove();
  VANTREL_EXPECT_ASSERTION_DEATH((void)value.value(), fatalIn("modules/flip/src/Int"));
  VANTREL_EXPECT_ASSERTION_DEATH((void)(value == 0), fatalIn("modules/flip/src/Int"));
  VANTREL_EXPECT_ASSERTION_DEATH(value = 3, fatalIn("modules/flip/src/Int"))
      << "a value that is not present cannot change";
  value.impl_add();
  value.impl_synchronize();

  flip::Bool fresh;
  fresh.impl_add();
  VANTREL_EXPECT_ASSERTION_DEATH((void)fresh.before(), fatalIn("modules/flip/src/Bool"));
  VANTREL_EXPECT_ASSERTION_DEATH(root.mValue.assign(fresh), fatalIn("modules/flip/src/Int"));
}

TEST_F(DocumentValuesDeathTest, NoValueChangesWhileTheDocumentIsObserving)
{
  flip::DocumentBase::ImplScopedController observing(document);
  EXPECT_FALSE(root.mValue.can_change());
  VANTREL_EXPECT_ASSERTION_DEATH(root.mValue = 1, fatalIn("modules/flip/src/Int"));
  VANTREL_EXPECT_ASSERTION_DEATH(root.mNode.mColor = Color::red, fatalIn("modules/flip/include/flip/Enum"));
  // Resetting is the document's own path and needs no permission.
  root.mNode.mLeaf.mFloat.impl_reset();
}

TEST_F(DocumentValuesDeathTest, MovingFromABoundValueIsFatal)
{
  VANTREL_EXPECT_ASSERTION_DEATH(flip::Int moved(std::move(root.mValue)), fatalIn("modules/flip/src/detail/Type"));
  flip::Int target;
  VANTREL_EXPECT_ASSERTION_DEATH(target = std::move(root.mValue), fatalIn("modules/flip/src/detail/Type"));
  VANTREL_EXPECT_ASSERTION_DEATH(target.impl_move_assign(std::move(root.mValue)), fatalIn("modules/flip/src/Int"));
}

flip::BackEndIR::Type scalarNode(const char* type_name)
{
  flip::BackEndIR::Type node;
  node.type_name = type_name;
  return node;
}

TEST_F(DocumentValues, TreeNodesThatDoNotFitAreRefusedAndChangeNothing)
{
  struct Case
  {
    const char* name;
    flip::Type& value;
    flip::BackEndIR::Type node;
    const char* signature;
  };
  auto intIntoBool = scalarNode("flip.Int");
  auto nanFloat = scalarNode("flip.Float");
  nanFloat.value.float_value = std::nan("");
  auto otherEnum = scalarNode("flip.Enum");
  otherEnum.value.enum_value = {"test.Shape", "round"};
  auto unknownEnumerator = scalarNode("flip.Enum");
  unknownEnumerator.value.enum_value = {"test.Color", "purple"};
  const Case cases[] = {
      {"int node into bool", root.mNode.mLeaf.mBool, intIntoBool,
       "virtual void flip::Bool::impl_read(const BackEndIR::Type &)"},
      {"NaN", root.mNode.mLeaf.mFloat, nanFloat, "virtual void flip::Float::impl_read(const BackEndIR::Type &)"},
      {"other enum", root.mNode.mColor, otherEnum, "virtual void flip::Enum::impl_read(const BackEndIR::Type &)"},
      {"unknown enumerator", root.mNode.mColor, unknownEnumerator,
       "virtual void flip::Enum::impl_read(const BackEndIR::Type &)"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    try
    {
      c.value.impl_read(c.node);
      ADD_FAILURE() << "expected a refusal";
    }
    catch (const std::runtime_error& error)
    {
      EXPECT_STREQ(error.what(), c.signature);
    }
    EXPECT_FALSE(root.changed());
  }
}

TEST_F(DocumentValues, TreeNodesSetScalarsByTheSetRule)
{
  auto enumNode = scalarNode("flip.Enum");
  enumNode.value.enum_value = {"test.Color", "blue"};
  root.mNode.mColor.impl_read(enumNode);
  EXPECT_EQ(root.mNode.mColor.value(), Color::blue);
  enumNode.value.enum_value.second = "";
  root.mNode.mColor.impl_read(enumNode);
  EXPECT_EQ(root.mNode.mColor.value(), Color::red);

  auto floatNode = scalarNode("flip.Float");
  floatNode.value.float_value = -1.25;
  root.mNode.mLeaf.mFloat.impl_read(floatNode);
  EXPECT_EQ(root.mNode.mLeaf.mFloat, -1.25);
  EXPECT_EQ(root.impl_get_total_modification_cnt(), 1);
}

} // namespace
