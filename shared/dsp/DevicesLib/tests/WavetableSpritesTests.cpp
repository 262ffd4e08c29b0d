#include "vantrel/devices/wavetable/WavetableSprites.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using vantrel::devices::wavetable::WavetableSprites;
using Category = WavetableSprites::Category;

TEST(WavetableSprites, HoldsEveryCategoryWithItsSprites)
{
  const WavetableSprites sprites;
  const std::size_t expectedSizes[] = {29, 15, 16, 9, 14, 17, 20, 19, 23, 15, 17};
  std::set<std::string> allNames;
  for (std::size_t category = 0; category < WavetableSprites::kNumCategories; ++category)
  {
    SCOPED_TRACE(WavetableSprites::categoryNames()[category]);
    const auto& names = sprites.spriteNames(static_cast<Category>(category));
    EXPECT_EQ(names.size(), expectedSizes[category]);
    allNames.insert(names.begin(), names.end());
  }
  EXPECT_EQ(allNames.size(), 194u);
  EXPECT_STREQ(WavetableSprites::categoryNames()[0], "Basics");
  EXPECT_STREQ(WavetableSprites::categoryNames()[10], "Vintage");
  EXPECT_STREQ(sprites.defaultSpriteName(), "Basic Shapes");
}

TEST(WavetableSprites, FindsEachNameAtItsOwnPlace)
{
  const WavetableSprites sprites;
  for (std::size_t category = 0; category < WavetableSprites::kNumCategories; ++category)
  {
    const auto& names = sprites.spriteNames(static_cast<Category>(category));
    for (std::size_t index = 0; index < names.size(); ++index)
    {
      SCOPED_TRACE(names[index]);
      // A copy of the text, so that the look-up compares bytes, not pointers.
      const std::string name = names[index];
      const auto found = sprites.nameToIndex(name.c_str());
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(found->first, static_cast<Category>(category));
      EXPECT_EQ(found->second, index);
    }
  }
}

TEST(WavetableSprites, LooksUpNamesExactly)
{
  const WavetableSprites sprites;
  EXPECT_EQ(sprites.nameToIndex("White Noise"), WavetableSprites::CategoryAndIndex(Category::Basics, 28));
  EXPECT_EQ(sprites.nameToIndex("Brakel Noise"), WavetableSprites::CategoryAndIndex(Category::Noise, 4));
  EXPECT_FALSE(sprites.nameToIndex("white noise").has_value());
  EXPECT_FALSE(sprites.nameToIndex("White Noise ").has_value());
  EXPECT_FALSE(sprites.nameToIndex("").has_value());
}
