#include "FlipModelLibTestHelpers.h"

#include "flip/DocumentObserver.h"
#include "vantrel/flip_model/FDocumentValidator.h"
#include "vantrel/flip_model/ModelRequire.h"
#include "vantrel/flip_model/Validation.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace flip_model_test;
using namespace vantrel::flip_model;
using Log = std::vector<const flip::Object*>;

TEST(ValidationFailedTest, ThrowsTheConditionWithFileAndLine)
{
  try
  {
    detail::validation_failed("a > 0", "f", 12);
    FAIL() << "no exception";
  }
  catch (const ValidationException& e)
  {
    EXPECT_STREQ(e.what(), "a > 0 in: f at line 12");
  }

  // The check names the broken condition and its own source.
  const int value = 0;
  try
  {
    VANTREL_VALIDATE(value > 0);
    FAIL() << "no exception";
  }
  catch (const std::runtime_error& e)
  {
    const std::string expected = "value > 0 in: shared/sorn-model/FlipModelLib/tests/FDocumentValidatorTests.cpp at line ";
    EXPECT_EQ(std::string(e.what()).substr(0, expected.size()), expected);
  }
}

class FDocumentValidatorTest : public ::testing::Test
{
protected:
  FDocumentValidatorTest() : document(studioModel(), validator, 1, 1, 1), studio(document.root<Studio>())
  {
    rules() = {};
  }
  ~FDocumentValidatorTest() override { rules() = {}; }

  // Two racks of two knobs, committed; the log is emptied.
  void buildRacks()
  {
    for (const char* name : {"a", "b"})
    {
      auto& rack = *studio.mRacks.emplace(studio.mRacks.end(), name);
      rack.mKnobs.emplace(rack.mKnobs.end(), 0.1);
      rack.mKnobs.emplace(rack.mKnobs.end(), 0.2);
    }
    document.commit();
    rules().log.clear();
  }

  Rack& rack(size_t index) { return *presentElements(studio.mRacks).at(index); }
  Knob& knob(size_t rackIndex, size_t index) { return *presentElements(rack(rackIndex).mKnobs).at(index); }

  Log validateNow()
  {
    rules().log.clear();
    validator.validate(studio);
    return rules().log;
  }

  FDocumentValidator validator;
  flip::Document document;
  Studio& studio;
};

TEST_F(FDocumentValidatorTest, AWholeNewTreeChecksNothing)
{
  buildRacks();
  // An attaching observer sees the whole document as just added.
  Log seenWhileAttaching{&studio};
  flip::DocumentObserverLambda<Studio> observer([&](Studio& root)
                                                {
                                                  ASSERT_TRUE(root.added());
                                                  seenWhileAttaching = validateNow();
                                                });
  document.impl_add(observer);
  EXPECT_TRUE(seenWhileAttaching.empty());
  observer = flip::DocumentObserverLambda<Studio>([](Studio&) {});
  document.impl_remove(observer);
}

TEST_F(FDocumentValidatorTest, ADeepChangeValidatesOnlyTheChangedObjectsChildrenFirst)
{
  buildRacks();
  knob(1, 1).mValue = 0.7;
  EXPECT_EQ(validateNow(), (Log{&knob(1, 1), &rack(1), &studio}));

  // A change of the root's own value validates the root alone.
  document.commit();
  studio.mTempo = 120.0;
  EXPECT_EQ(validateNow(), (Log{&studio}));
}

TEST_F(FDocumentValidatorTest, RemovedObjectsNeverValidate)
{
  buildRacks();
  Rack& removed = rack(0);
  studio.mRacks.erase(studio.mRacks.begin());
  const Log log = validateNow();
  EXPECT_EQ(log, (Log{&studio}));

  // A new rack validates with its new knob, children first.
  document.commit();
  auto& added = *studio.mRacks.emplace(studio.mRacks.end(), "c");
  auto& addedKnob = *added.mKnobs.emplace(added.mKnobs.end(), 0.3);
  EXPECT_EQ(validateNow(), (Log{&addedKnob, &added, &studio}));
  (void)removed;
}

TEST_F(FDocumentValidatorTest, AMovedObjectIsValidatedWhereItWentOnly)
{
  buildRacks();
  Knob& moved = knob(0, 0);
  rack(1).mKnobs.splice(rack(1).mKnobs.end(), rack(0).mKnobs, rack(0).mKnobs.begin());
  moved.mValue = 0.9;
  EXPECT_EQ(validateNow(), (Log{&rack(0), &moved, &rack(1), &studio}));
}

TEST_F(FDocumentValidatorTest, NotifyValidateAnswersFalseWithoutThrowing)
{
  buildRacks();
  struct Case
  {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Case> cases{
      {"a broken invariant", [&] { knob(0, 1).mValue = 0.66; }},
      {"a model requirement met inside a validation", [&] { rack(1).mName = "broken"; }},
  };
  rules().forbiddenValues.insert(0.66);
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    c.change();
    bool accepted = true;
    EXPECT_NO_THROW(accepted = validator.notify_validate(1, studio));
    EXPECT_FALSE(accepted);
    EXPECT_THROW(validator.validate(studio), ValidationException);
    // The framework refuses the commit and reverts.
    EXPECT_THROW(document.commit(), std::runtime_error);
    EXPECT_FALSE(document.has_uncommitted_changes());
  }
  EXPECT_TRUE(validator.notify_validate(1, studio));
}

TEST_F(FDocumentValidatorTest, TheCallersRequirementHookIsBackAfterEveryValidation)
{
  buildRacks();
  int callersHookCalls = 0;
  const auto before = setModelRequireFailedFunc([&](const std::string&, const std::optional<std::string>&,
                                                    const char*, int) { ++callersHookCalls; });
  rack(0).mName = "broken";
  EXPECT_THROW(validator.validate(studio), ValidationException);
  rack(0).mName = "fine";
  EXPECT_NO_THROW(validator.validate(studio));

  EXPECT_TRUE(detail::callModelRequireFailedFuncIfSet("x", std::nullopt, "f", 1));
  EXPECT_EQ(callersHookCalls, 1);
  setModelRequireFailedFunc(before);
  EXPECT_FALSE(detail::callModelRequireFailedFuncIfSet("x", std::nullopt, "f", 1));
}

TEST_F(FDocumentValidatorTest, ARequirementFailureReadsAsTheRequirement)
{
  buildRacks();
  rack(0).mName = "broken";
  try
  {
    validator.validate(studio);
    FAIL() << "no exception";
  }
  catch (const ValidationException& e)
  {
    EXPECT_EQ(std::string(e.what()).rfind("Model requirement violation: mName.value() != \"broken\" in: ", 0), 0u)
        << e.what();
  }
}

} // namespace
