#include "FlipModelLibTestHelpers.h"
#include "flip/StreamBinOut.h"
#include "vantrel/flip_model/Id.h"
#include "vantrel/flip_model/IdMapping.h"
#include "vantrel/flip_model/RefHash.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <vector>

namespace
{

using namespace vantrel::flip_model;

std::vector<Id> ids(std::initializer_list<int32_t> values)
{
  std::vector<Id> result;
  for (int32_t value : values)
    result.emplace_back(value);
  return result;
}

TEST(IdTest, GenerateIdsContinuesAfterTheLargestExistingId)
{
  struct Case
  {
    const char* name;
    std::vector<Id> existing;
    size_t count;
    std::vector<Id> expected;
  };
  const Case cases[] = {
      {"none existing", {}, 3, ids({1, 2, 3})},
      {"unsorted existing", ids({7, 2, 5}), 2, ids({8, 9})},
      {"count zero", ids({7}), 0, {}},
      {"only negative existing", ids({-4, -9}), 2, ids({1, 2})},
      {"up to the largest id", ids({std::numeric_limits<int32_t>::max() - 2}), 2,
       ids({std::numeric_limits<int32_t>::max() - 1, std::numeric_limits<int32_t>::max()})},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Id::generateIds(c.existing, c.count), c.expected);
  }
}

TEST(IdTest, GenerateIdsPastTheLargestSigned32BitValueThrowsInsteadOfWrapping)
{
  const auto largest = ids({std::numeric_limits<int32_t>::max()});
  EXPECT_THROW(Id::generateIds(largest, 1), std::overflow_error);
  EXPECT_THROW(Id::generateIds(ids({std::numeric_limits<int32_t>::max() - 1}), 2), std::overflow_error);
  EXPECT_TRUE(Id::generateIds(largest, 0).empty());
}

TEST(IdTest, WritesItsValueAsBigEndianSigned32Bits)
{
  std::vector<uint8_t> bytes;
  flip::StreamBinOut stream(bytes);
  Id(258).write(stream);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x00, 0x00, 0x01, 0x02}));
}

TEST(IdTest, HashIsTheSignExtendedValue)
{
  EXPECT_EQ(IdHash()(Id(42)), 42u);
  EXPECT_EQ(IdHash()(Id(-1)), static_cast<size_t>(-1));
}

TEST(RefHashTest, MixesUserActorAndCountInThisOrder)
{
  EXPECT_EQ(RefHash()(flip::Ref::make(1, 2, 3)), size_t{0x883efb5f30c0424cULL});
  EXPECT_NE(RefHash()(flip::Ref::make(3, 2, 1)), RefHash()(flip::Ref::make(1, 2, 3)));
}

TEST(ObjectToIdMappingTest, GivesNumbersInTheOrderObjectsAreFirstAskedFor)
{
  stage::Parameter a;
  stage::Parameter b;
  ObjectToIdMapping mapping;
  EXPECT_EQ(mapping.getId(a), std::nullopt);
  EXPECT_EQ(mapping.getOrAssignId(a), 1);
  EXPECT_EQ(mapping.getOrAssignId(b), 2);
  EXPECT_EQ(mapping.getOrAssignId(a), 1);
  EXPECT_EQ(mapping.getId(b), 2);
}

TEST(IdToObjectMappingTest, ResolvesNumbersToObjectsOfTheRequestedClass)
{
  stage::Parameter parameter;
  stage::Send send;
  IdToObjectMapping mapping;
  mapping.assignId(parameter, 1);
  mapping.assignId(send, 2);
  EXPECT_EQ(&mapping.getObjectWithId<stage::Parameter>(1), &parameter);
  EXPECT_EQ(&mapping.getObjectWithId<flip::Object>(2), &send);

  struct Case
  {
    const char* name;
    std::function<void()> call;
    const char* message;
  };
  const Case cases[] = {
      {"number in use", [&] { mapping.assignId(send, 1); }, "Duplicate object id"},
      {"unbound number", [&] { mapping.getObjectWithId<stage::Parameter>(3); }, "Unknown id"},
      {"other class", [&] { mapping.getObjectWithId<stage::Send>(1); }, "Object has wrong type"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    try
    {
      c.call();
      ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
  EXPECT_EQ(&mapping.getObjectWithId<stage::Parameter>(1), &parameter);
}

} // namespace
