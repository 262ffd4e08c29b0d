#include <gtest/gtest.h>
#include <vantrel/utility/TypeName.h>

namespace vantrel::engine::launcher
{
struct PlayingSlot
{
};
struct Bar
{
};
} // namespace vantrel::engine::launcher

namespace vantrel::time
{
struct Bar
{
};
template <typename T>
struct Foo
{
};
} // namespace vantrel::time

namespace
{
struct Hidden
{
};
} // namespace

namespace other
{
template <typename T, typename U>
struct Pair
{
};
} // namespace other

TEST(GetTypeName, DropsTheOuterQualificationAndOurOwnNamespace)
{
  using vantrel::utility::getTypeName;
  EXPECT_EQ(getTypeName(typeid(vantrel::engine::launcher::PlayingSlot)), "PlayingSlot");
  EXPECT_EQ(getTypeName(typeid(vantrel::time::Foo<vantrel::time::Bar>)), "Foo<Bar>");
  EXPECT_EQ(getTypeName(typeid(vantrel::time::Foo<vantrel::engine::launcher::Bar>)), "Foo<launcher::Bar>");
  EXPECT_EQ(getTypeName(typeid(Hidden)), "Hidden");
  EXPECT_EQ(getTypeName(typeid(vantrel::time::Foo<Hidden>)), "Foo<Hidden>");
  EXPECT_EQ(getTypeName(typeid(other::Pair<int, other::Pair<int, int>>)), "Pair<int, other::Pair<int, int> >");
  EXPECT_EQ(getTypeName(typeid(int)), "int");
}
