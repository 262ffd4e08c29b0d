#include "TestModel.h"
#include "vantrel/testing/DeathTest.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace flip_test;

flip::Ref rootRef(uint64_t count)
{
  return flip::Ref::make(0, flip::Ref::get_root_actor(), count);
}

class Objects : public DocumentFixture
{
protected:
  // The tree form of the root with every scalar at the given values.
  static flip::BackEndIR::Type rootNode(int64_t count, int64_t value)
  {
    auto scalar = [](const char* type_name)
    {
      flip::BackEndIR::Type node;
      node.type_name = type_name;
      return node;
    };
    flip::BackEndIR::Type leaf = scalar("test.Leaf");
    auto i = scalar("flip.Int");
    i.value.int_value = count * 10;
    leaf.members = {{"mInt", i}, {"mFloat", scalar("flip.Float")}, {"mBool", scalar("flip.Bool")}};
    flip::BackEndIR::Type node = scalar("test.Node");
    auto c = scalar("flip.Int");
    c.value.int_value = count;
    auto color = scalar("flip.Enum");
    color.value.enum_value = {"test.Color", "green"};
    node.members = {{"mCount", c}, {"mLeaf", leaf}, {"mColor", color}};
    flip::BackEndIR::Type root = scalar("test.Root");
    auto v = scalar("flip.Int");
    v.value.int_value = value;
    root.members = {{"mNode", node}, {"mValue", v}};
    return root;
  }
};

using ObjectsDeathTest = Objects;

TEST_F(ObjectsDeathTest, BindingGivesTheObjectAndItsMembersConsecutiveRefsDepthFirst)
{
  const std::vector<const flip::Type*> values{&root,
                                              &root.mNode,
                                              &root.mNode.mCount,
                                              &root.mNode.mLeaf,
                                              &root.mNode.mLeaf.mInt,
                                              &root.mNode.mLeaf.mFloat,
                                              &root.mNode.mLeaf.mBool,
                                              &root.mNode.mColor,
                                              &root.mValue};
  for (size_t i = 0; i < values.size(); ++i)
  {
    SCOPED_TRACE(i);
    EXPECT_EQ(values[i]->ref(), rootRef(i + 1));
    EXPECT_EQ(document.impl_ref_allocator().get(rootRef(i + 1)), values[i]);
    EXPECT_EQ(&root.to_member(i), values[i]);
    EXPECT_TRUE(values[i]->resident());
  }
  EXPECT_EQ(root.get_class().sizeof_(), values.size());
  EXPECT_EQ(&document.object<Leaf>(rootRef(4)), &root.mNode.mLeaf);
  EXPECT_EQ(root.mNode.mLeaf.impl_parent_ptr(), &root.mNode);
  EXPECT_EQ(document.impl_ref_allocator().get_next(), flip::Ref::make(1, 2, 1));
  VANTREL_EXPECT_ASSERTION_DEATH(root.to_member(values.size()), fatalIn("modules/flip/src/Object"));
}

TEST_F(ObjectsDeathTest, MovingToAnotherParentAndBackRestoresTheCounts)
{
  Leaf& leaf = root.mNode.mLeaf;
  leaf.mInt = 4;
  const int rootCount = root.impl_get_total_modification_cnt();
  leaf.impl_change_parent(&root);
  EXPECT_TRUE(leaf.parent().changed());
  EXPECT_EQ(leaf.impl_get_total_modification_cnt(), 2);
  EXPECT_EQ(root.mNode.impl_get_total_modification_cnt(), 0);
  EXPECT_EQ(&leaf.parent().before<Node>(), &root.mNode);
  EXPECT_THROW(leaf.parent().before<Root>(), std::bad_cast);
  leaf.impl_change_parent(&root.mNode);
  EXPECT_FALSE(leaf.parent().changed());
  EXPECT_EQ(leaf.impl_get_total_modification_cnt(), 1);
  EXPECT_EQ(root.impl_get_total_modification_cnt(), rootCount);
  VANTREL_EXPECT_ASSERTION_DEATH(root.parent().before<Root>(), fatalIn("modules/flip/include/flip/Object"));
}

TEST_F(Objects, RemovingAnObjectSkipsMembersThatAreAlreadyRemoved)
{
  root.mNode.mLeaf.mInt.impl_remove();
  root.mNode.mLeaf.impl_remove();
  EXPECT_TRUE(root.mNode.mLeaf.mInt.removed());
  EXPECT_EQ(root.mNode.mLeaf.mInt.impl_get_total_modification_cnt(), 1);
  EXPECT_EQ(root.mNode.mLeaf.impl_get_total_modification_cnt(), 4);
  EXPECT_TRUE(root.mNode.mLeaf.impl_validate()) << "a removed object is valid whatever its members";
}

TEST_F(Objects, RevertAsksOnlyChangedMembersAndLeavesCountsRaised)
{
  root.mNode.mCount = 2;
  root.mValue = 3;
  root.revert();
  EXPECT_EQ(root.mNode.mCount, 0);
  EXPECT_EQ(root.mValue, 0);
  EXPECT_TRUE(root.changed());
  EXPECT_TRUE(root.impl_is_pristine());
}

TEST_F(Objects, ResetAndPristineWalkEveryMember)
{
  root.mNode.mLeaf.mFloat = 1.5;
  EXPECT_FALSE(root.impl_is_reset());
  root.impl_synchronize();
  EXPECT_FALSE(root.impl_is_pristine());
  root.impl_reset();
  EXPECT_TRUE(root.impl_is_reset());
  EXPECT_FALSE(root.impl_is_pristine());
  root.impl_synchronize();
  EXPECT_TRUE(root.impl_is_pristine());
}

TEST_F(ObjectsDeathTest, AssignCopiesEveryMemberOfAnObjectOfTheSameClass)
{
  Leaf source;
  source.impl_set_class(flip::Class<Leaf>::use());
  source.mInt = 12;
  source.mBool = true;
  root.mNode.mLeaf.assign(source);
  EXPECT_EQ(root.mNode.mLeaf.mInt, 12);
  EXPECT_TRUE(root.mNode.mLeaf.mBool.value());
  VANTREL_EXPECT_ASSERTION_DEATH(root.mNode.assign(source), fatalIn("modules/flip/src/Object"));
  Leaf classless;
  VANTREL_EXPECT_ASSERTION_DEATH((void)classless.get_class(), fatalIn("modules/flip/src/Object"));
}

TEST_F(Objects, ReadingATreeSetsEveryMember)
{
  root.impl_read(rootNode(3, 8));
  EXPECT_EQ(root.mNode.mCount, 3);
  EXPECT_EQ(root.mNode.mLeaf.mInt, 30);
  EXPECT_EQ(root.mNode.mColor.value(), Color::green);
  EXPECT_EQ(root.mValue, 8);
}

TEST_F(Objects, ATreeThatDoesNotFitTheClassIsRefusedBeforeAnythingChanges)
{
  struct Case
  {
    const char* name;
    void (*damage)(flip::BackEndIR::Type&);
  };
  const Case cases[] = {
      {"members in another order", [](flip::BackEndIR::Type& node) { node.members.reverse(); }},
      {"unknown class name", [](flip::BackEndIR::Type& node) { node.type_name = "test.Unknown"; }},
      {"unknown member name", [](flip::BackEndIR::Type& node) { node.members.back().first = "mOther"; }},
      {"missing member", [](flip::BackEndIR::Type& node) { node.members.pop_back(); }},
      {"extra member", [](flip::BackEndIR::Type& node) { node.members.push_back(node.members.back()); }},
      {"nested member of another class",
       [](flip::BackEndIR::Type& node) { node.members.front().second.members.front().second.type_name = "flip.Bool"; }},
      {"nested enumerator unknown (after earlier members that fit)", [](flip::BackEndIR::Type& node)
       { node.members.front().second.members.back().second.value.enum_value.second = "x"; }},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    flip::BackEndIR::Type node = rootNode(5, 6);
    c.damage(node);
    EXPECT_THROW(root.impl_read(node), std::runtime_error);
    EXPECT_FALSE(root.changed());
    EXPECT_EQ(root.mNode.mCount, 0);
  }
}

// Every node of a tree, depth first.
void collectNodes(flip::BackEndIR::Type& node, std::vector<flip::BackEndIR::Type*>& nodes)
{
  nodes.push_back(&node);
  for (auto& member : node.members)
    collectNodes(member.second, nodes);
}

TEST_F(Objects, RandomlyDamagedTreesAreReadWhollyOrRefusedWithoutChange)
{
  const uint32_t seed = 20261217;
  std::mt19937 random(seed);
  const char* typeNames[] = {"flip.Bool", "flip.Int", "flip.Float", "flip.Enum", "test.Leaf", "test.Node", "", "x"};
  const char* enumerators[] = {"red", "green", "blue", "", "purple", "Red"};
  int refused = 0;
  for (int iteration = 0; iteration < 3000; ++iteration)
  {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", iteration " + std::to_string(iteration));
    flip::BackEndIR::Type tree = rootNode(iteration % 7, iteration);
    std::vector<flip::BackEndIR::Type*> nodes;
    collectNodes(tree, nodes);
    flip::BackEndIR::Type& node = *nodes[std::uniform_int_distribution<size_t>(0, nodes.size() - 1)(random)];
    switch (std::uniform_int_distribution<int>(0, 6)(random))
    {
    case 0:
      node.type_name = typeNames[std::uniform_int_distribution<size_t>(0, std::size(typeNames) - 1)(random)];
      break;
    case 1:
      node.value.float_value = std::uniform_int_distribution<int>(0, 1)(random) ? std::nan("") : -0.0;
      break;
    case 2:
      node.value.enum_value.second =
          enumerators[std::uniform_int_distribution<size_t>(0, std::size(enumerators) - 1)(random)];
      break;
    case 3:
      if (!node.members.empty())
        node.members.pop_front();
      break;
    case 4:
      if (!node.members.empty())
        node.members.push_back(node.members.front());
      break;
    case 5:
      if (!node.members.empty())
        node.members.front().first += "x";
      break;
    default:
      node.value.enum_value.first = "test.Shape";
      break;
    }

    try
    {
      root.impl_read(tree);
    }
    catch (const std::runtime_error&)
    {
      ++refused;
      EXPECT_FALSE(root.changed());
    }
    root.revert();
    root.impl_synchronize();
  }
  EXPECT_GT(refused, 0);
}

class Endpoint : public flip::SignalBase
{
public:
  void impl_receive(const std::vector<uint8_t>& data) override { received = data; }
  std::vector<uint8_t> received;
};

TEST_F(ObjectsDeathTest, SignalsReachTheirEndpointAndUnknownSignalsAreRefused)
{
  Endpoint endpoint;
  root.impl_bind(endpoint, 7);
  root.impl_receive_signal(7, {1, 2});
  EXPECT_EQ(endpoint.received, (std::vector<uint8_t>{1, 2}));
  EXPECT_THROW(root.impl_receive_signal(8, {3}), std::runtime_error);
  VANTREL_EXPECT_ASSERTION_DEATH(root.impl_bind(endpoint, 7), fatalIn("modules/flip/src/Object"));
  root.impl_unbind(endpoint, 7);
  VANTREL_EXPECT_ASSERTION_DEATH(root.impl_unbind(endpoint, 7), fatalIn("modules/flip/src/Object"));
}

TEST(DocumentDeathTest, ReleasingTheRootUnbindsEveryValue)
{
  declareRootModel();
  auto document = std::make_unique<flip::DocumentBase>(flip::DataModel<RootModel>::use(), 1, 2);
  Root& root = document->root<Root>();
  EXPECT_EQ(root.ref(), flip::Ref::root);
  EXPECT_EQ(document->impl_ref_allocator().get_next(), flip::Ref::make(1, 2, 1));
  flip::DocumentBase second(flip::DataModel<RootModel>::use(), 0, flip::Ref::get_root_actor());
  EXPECT_EQ(second.impl_ref_allocator().get_next(), rootRef(1025));
  VANTREL_EXPECT_ASSERTION_DEATH(document->object<Leaf>(rootRef(3)),
                                 fatalIn("modules/flip/include/flip/detail/DocumentBase"));
  document.reset();
}

} // namespace
