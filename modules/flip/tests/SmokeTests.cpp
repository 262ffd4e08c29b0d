#include "flip/Bool.h"

#include <gtest/gtest.h>

TEST(Smoke, Builds)
{
  flip::Bool b;
  EXPECT_FALSE(b.value());
}
