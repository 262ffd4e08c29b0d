#include "vantrel/math/Pitch.h"

#include <gtest/gtest.h>

using namespace vantrel::math;

TEST(Pitch, KeyNamesUseSharpsAndOctaveThreeForMiddleC)
{
  struct Case
  {
    int note;
    const char* name;
  };
  const Case cases[] = {{0, "C-2"},  {1, "C#-2"}, {11, "B-2"}, {12, "C-1"}, {60, "C3"},
                        {61, "C#3"}, {69, "A3"},  {70, "A#3"}, {127, "G8"}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(keyName(c.note), c.name);
  }
}

TEST(Pitch, ClassesAndOctavesTruncateTowardZero)
{
  EXPECT_EQ(octave(11), -2);
  EXPECT_EQ(octave(12), -1);
  EXPECT_EQ(octave(60), 3);
  EXPECT_EQ(pitchClass(-1), -1);
  EXPECT_EQ(pitchClass(25), 1);
  EXPECT_EQ(pitchClassName(25), "C#");
}

TEST(Pitch, BlackKeysAreTheFiveSharps)
{
  for (int n = 0; n < 24; ++n)
  {
    SCOPED_TRACE(n);
    const int pc = n % 12;
    EXPECT_EQ(isBlack(n), pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10);
  }
  EXPECT_FALSE(isBlack(-1));
  EXPECT_FALSE(isBlack(-11));
}

TEST(Pitch, RootKeysAreMultiplesOfTwelveOnBothSides)
{
  EXPECT_TRUE(isRootKey(0));
  EXPECT_TRUE(isRootKey(60));
  EXPECT_TRUE(isRootKey(-12));
  EXPECT_FALSE(isRootKey(61));
  EXPECT_FALSE(isRootKey(-1));
}
