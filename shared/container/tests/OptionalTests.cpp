#include "vantrel/estd/Optional.h"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

using vantrel::estd::nullopt;
using vantrel::estd::optional;

namespace
{
template <typename T>
std::string text(const T& value)
{
  std::ostringstream os;
  os << value;
  return os.str();
}

// Throws from its copy constructor when asked to.
struct Fragile
{
  bool throwOnCopy = false;
  Fragile() = default;
  Fragile& operator=(const Fragile&) = default;
  Fragile(const Fragile& other) : throwOnCopy(other.throwOnCopy)
  {
    if (other.throwOnCopy)
      throw std::runtime_error("copy failed");
  }
};
} // namespace

TEST(Optional, PrintsTheValueOrNullopt)
{
  EXPECT_EQ(text(optional<int>()), "<nullopt>");
  EXPECT_EQ(text(optional<int>(nullopt)), "<nullopt>");
  EXPECT_EQ(text(optional<int>(42)), "42");
  EXPECT_EQ(text(optional<std::string>("x")), "x");
}

TEST(Optional, CopiesKeepEngagement)
{
  const optional<std::string> empty;
  const optional<std::string> full("text");
  const auto emptyCopy = empty;
  const auto fullCopy = full;
  EXPECT_FALSE(emptyCopy.has_value());
  ASSERT_TRUE(fullCopy.has_value());
  EXPECT_EQ(*fullCopy, "text");
  EXPECT_EQ(fullCopy, full);
  EXPECT_NE(fullCopy, empty);
}

TEST(Optional, ThrowingCopyLeavesTheNewOptionalEmptyAndPassesTheExceptionOn)
{
  optional<Fragile> source{Fragile()};
  source->throwOnCopy = true;
  optional<Fragile> target;
  EXPECT_THROW(target = source, std::runtime_error);
  EXPECT_FALSE(target.has_value());
  EXPECT_THROW(optional<Fragile>{source}, std::runtime_error);
}

// A standard optional does not convert through its boolean: int is constructible
// from std::optional<int> only through the explicit operator bool.
static_assert(!std::is_convertible_v<std::optional<int>, vantrel::estd::optional<int>>);
static_assert(std::is_convertible_v<int, vantrel::estd::optional<long>>);
