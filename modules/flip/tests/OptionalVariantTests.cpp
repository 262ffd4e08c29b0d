// Optional and variant members: their counting rule, access to the current
// element, replacement, and commits refused when the rule is broken.

#include "ContainerModel.h"
#include "TestModel.h"
#include "flip/Document.h"
#include "flip/DocumentObserver.h"
#include "flip/Optional.h"
#include "flip/Variant.h"

#include <gtest/gtest.h>
#include <optional>

namespace
{

using namespace flip_test;

class Choice : public flip::Object
{
public:
  flip::Variant<Item> mOne;
};

// A variant must hold an element at every commit, so it lives in an element
// made after the document.
class Holder : public flip::Object
{
public:
  flip::Optional<Item> mMaybe;
  flip::Array<Choice> mChoices;
};

struct HolderModel
{
};

const flip::DataModelBase& holderModel()
{
  using Model = flip::DataModel<HolderModel>;
  if (!Model::has<Holder>())
  {
    Model::version("holder.rev.1");
    declareItems();
    Model::add<Item>();
    Model::add<SpecialItem>();
    Model::add<Box>();
    flip::Class<Choice>::declare().name("holder.Choice").member<flip::Variant<Item>, &Choice::mOne>("mOne");
    Model::add<Choice>();
    flip::Class<Holder>::declare()
        .name("holder.Holder")
        .member<flip::Optional<Item>, &Holder::mMaybe>("mMaybe")
        .member<flip::Array<Choice>, &Holder::mChoices>("mChoices");
    Model::add<Holder>();
  }
  return Model::use();
}

const char* const kOptionalAccess =
    "T &flip::Optional<flip_test::Item>::operator flip_test::Item &() [T = flip_test::Item]";
const char* const kOptionalReadOnly =
    "const T &flip::Optional<flip_test::Item>::operator const flip_test::Item &() const [T = flip_test::Item]";
const char* const kVariantAccess =
    "T &flip::Variant<flip_test::Item>::operator flip_test::Item &() [T = flip_test::Item]";
const char* const kVariantIs =
    "bool flip::Variant<flip_test::Item>::is() const [T = flip_test::Item, U = flip_test::SpecialItem]";

// The text of the runtime_error that `access` throws, or nothing.
template <class F>
std::optional<std::string> refusal(F access)
{
  try
  {
    access();
  }
  catch (const std::runtime_error& error)
  {
    return error.what();
  }
  return std::nullopt;
}

class OptionalVariantTest : public ::testing::Test
{
protected:
  OptionalVariantTest()
      : document(holderModel(), 1, 1, 1), holder(document.root<Holder>()),
        one(holder.mChoices.emplace(holder.mChoices.end())->mOne)
  {
    one.reset<Item>();
    document.commit();
  }

  flip::Document document;
  Holder& holder;
  flip::Variant<Item>& one;
};

TEST_F(OptionalVariantTest, ANewOptionalIsEmptyAndValidAndRefusesAccess)
{
  EXPECT_TRUE(holder.mMaybe.empty());
  EXPECT_TRUE(holder.mMaybe.is_valid());
  EXPECT_EQ(refusal([&] { (void)static_cast<Item&>(holder.mMaybe); }), kOptionalAccess);
  const auto& constant = holder.mMaybe;
  EXPECT_EQ(refusal([&] { (void)static_cast<const Item&>(constant); }), kOptionalReadOnly);
}

TEST_F(OptionalVariantTest, ErasingTheElementOfAnOptionalLeavesItValidAndEmptyUntilRevert)
{
  holder.mMaybe.reset(3);
  document.commit();
  holder.mMaybe.erase(holder.mMaybe.begin());
  EXPECT_TRUE(holder.mMaybe.is_valid());
  EXPECT_TRUE(holder.mMaybe.empty());
  EXPECT_TRUE(refusal([&] { (void)static_cast<Item&>(holder.mMaybe); }).has_value());
  document.revert();
  EXPECT_EQ(static_cast<Item&>(holder.mMaybe).mValue, 3);
}

TEST_F(OptionalVariantTest, ResetReplacesTheCommittedElementUnderANewKey)
{
  holder.mMaybe.reset(1);
  document.commit();
  const auto oldKey = holder.mMaybe.begin().key();
  Item& fresh = holder.mMaybe.reset<SpecialItem>();
  fresh.mValue = 2;
  holder.mMaybe.reset(4);
  EXPECT_TRUE(holder.mMaybe.is_valid());
  EXPECT_EQ(static_cast<Item&>(holder.mMaybe).mValue, 4);
  const auto tx = document.commit();
  std::vector<uint8_t> kinds;
  for (const auto& opcode : tx.opcodes())
    kinds.push_back(opcode.kind());
  ASSERT_EQ(kinds.size(), 4u);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), flip::Opcode::collection_erase), 1);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), flip::Opcode::collection_insert), 1);
  EXPECT_NE(holder.mMaybe.begin().key(), oldKey);
}

TEST_F(OptionalVariantTest, ASecondElementMakesTheCommitFailAndRevertsIt)
{
  holder.mMaybe.reset(1);
  holder.mMaybe.emplace(2);
  EXPECT_FALSE(holder.mMaybe.is_valid());
  EXPECT_THROW(document.commit(), std::runtime_error);
  EXPECT_TRUE(holder.mMaybe.empty());
  EXPECT_FALSE(document.has_uncommitted_changes());
}

TEST_F(OptionalVariantTest, AVariantLeftWithoutElementIsRefusedAtTheCommit)
{
  one.erase(one.begin());
  EXPECT_FALSE(one.is_valid());
  EXPECT_EQ(refusal([&] { (void)static_cast<Item&>(one); }), kVariantAccess);
  EXPECT_EQ(refusal([&] { one.is<SpecialItem>(); }), kVariantIs);
  EXPECT_THROW(document.commit(), std::runtime_error);
  EXPECT_TRUE(one.is_valid());
}

TEST_F(OptionalVariantTest, ANewVariantNeverGivenAnElementIsRefusedAtTheCommit)
{
  holder.mChoices.emplace(holder.mChoices.end());
  EXPECT_THROW(document.commit(), std::runtime_error);
  EXPECT_EQ(std::distance(holder.mChoices.begin(), holder.mChoices.end()), 1);
}

TEST_F(OptionalVariantTest, VariantTypeQueryIsTypeIdentity)
{
  one = std::make_unique<SpecialItem>();
  document.commit();
  EXPECT_TRUE(one.is<SpecialItem>());
  EXPECT_FALSE(one.is<Item>());
  one.reset<Item>();
  EXPECT_TRUE(one.is<Item>());
  EXPECT_TRUE(one.is_valid());
  EXPECT_NO_THROW(document.commit());
}

TEST_F(OptionalVariantTest, ObserversBeingAttachedOrDetachedSeeTheElementAddedOrRemoved)
{
  std::vector<std::string> seen;
  flip::DocumentObserverLambda<Holder> observer(
      [&](Holder& root)
      {
        if (root.added())
          seen.push_back(root.mChoices.begin()->mOne.is_valid() && root.mChoices.begin()->mOne.begin().added()
                             ? "attached: valid"
                             : "attached: invalid");
        else if (root.removed())
          seen.push_back(refusal([&] { (void)static_cast<Item&>(root.mChoices.begin()->mOne); }).has_value()
                                 && root.mChoices.begin()->mOne.begin().removed()
                             ? "detached: refused"
                             : "detached: answered");
      });
  document.impl_add(observer);
  document.impl_remove(observer);
  EXPECT_EQ(seen, (std::vector<std::string>{"attached: valid", "detached: refused"}));
}

} // namespace
