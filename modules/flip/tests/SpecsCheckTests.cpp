#include "TestModel.h"
#include "flip/Transaction.h"
#include "flip/detail/SpecsCheck.h"

#include <gtest/gtest.h>
#include <list>
#include <stdexcept>
#include <typeinfo>

namespace
{

using namespace flip_test;

class ConformanceChecks : public DocumentFixture
{
};

TEST_F(ConformanceChecks, TheConformanceHookLeavesListsAndDocumentUnchanged)
{
  std::list<flip::Transaction> pushed{flip::Transaction(1, 2, 3)};
  pushed.front().push_int64_set(root.mValue.ref(), 1, 0, 1);
  const std::list<flip::Transaction> stacked;
  root.mValue = 4;
  flip::specs_check_tx_push_stack(pushed, stacked);
  EXPECT_EQ(pushed.size(), 1u);
  EXPECT_EQ(pushed.front().opcodes().size(), 1u);
  EXPECT_EQ(root.mValue, 4);
}

TEST_F(ConformanceChecks, TheWalksVisitTheTreeAndRefuseARootThatIsNotAnObject)
{
  flip::SpecsCheck check(root, true);
  check.process();
  EXPECT_TRUE(check.max_refs().empty()) << "members of objects contribute nothing";
  flip::specs_check_recursive(root);

  flip::SpecsCheck scalar(root.mValue, false);
  EXPECT_THROW(scalar.process(), std::bad_cast);
  EXPECT_EQ(&flip::SpecsCheck::top_level_object(root.mNode.mLeaf.mInt), &root);
}

TEST(ScopeUtilities, AGuardLowersTheFlagThatActivateRaisedAlsoOnAnException)
{
  bool flag = false;
  try
  {
    flip::ScopeActivate activate(flag);
    flip::ScopeGuard guard([&] { flag = false; });
    EXPECT_TRUE(flag);
    throw std::runtime_error("leave");
  }
  catch (const std::runtime_error&)
  {
  }
  EXPECT_FALSE(flag);
}

} // namespace
