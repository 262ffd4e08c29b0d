#include "vantrel/datatype/Quantities.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <sstream>

namespace
{
using namespace vantrel::datatype;

struct LengthKind
{
};
struct WeightKind
{
};
struct StartOrigin
{
};
struct EndOrigin
{
};

constexpr const char* unitName(Unit<LengthKind>)
{
  return "m";
}
constexpr const char* unitName(Unit<LengthKind, std::milli>)
{
  return "mm";
}

using Metres = Distance<Unit<LengthKind>, double>;
using Millimetres = Distance<Unit<LengthKind, std::milli>, double>;
using WholeMillimetres = Distance<Unit<LengthKind, std::milli>, std::int64_t>;
using Kilos = Distance<Unit<WeightKind>, double>;
using FromStart = Point<StartOrigin, Metres>;
using FromEnd = Point<EndOrigin, Metres>;
using Speed = Quotient<Unit<LengthKind>, Unit<WeightKind>, float>;

template <typename A, typename B>
concept Addable = requires(A a, B b)
{
  a + b;
};
template <typename A, typename B>
concept Subtractable = requires(A a, B b)
{
  a - b;
};
template <typename A, typename B>
concept Comparable = requires(A a, B b)
{
  a < b;
};

// Kinds and origins never mix, and nothing is made from a bare number implicitly.
static_assert(!std::is_convertible_v<double, Metres>);
static_assert(!std::is_convertible_v<Metres, double>);
static_assert(!std::is_convertible_v<Metres, Kilos>);
static_assert(!std::is_constructible_v<Kilos, Metres>);
static_assert(!std::is_convertible_v<Metres, Millimetres>);
static_assert(!std::is_convertible_v<FromStart, FromEnd>);
static_assert(!std::is_constructible_v<FromEnd, FromStart>);
static_assert(!std::is_convertible_v<Metres, FromStart>);
static_assert(!Addable<Metres, Kilos>);
static_assert(!Addable<Metres, double>);
static_assert(!Addable<FromStart, FromStart>);
static_assert(!Subtractable<FromStart, FromEnd>);
static_assert(!Comparable<FromStart, FromEnd>);
static_assert(!Comparable<Metres, Millimetres>);
static_assert(Subtractable<FromStart, FromStart>);
static_assert(std::is_same_v<decltype(FromStart() - FromStart()), Metres>);
static_assert(std::is_same_v<decltype(FromStart() + Metres()), FromStart>);
static_assert(std::is_same_v<decltype(Metres() / Metres()), double>);
} // namespace

TEST(TypedQuantities, PointsAndDistancesFollowTheirAlgebra)
{
  const auto a = pointAt<FromStart>(2.0);
  const auto b = pointAt<FromStart>(5.5);
  EXPECT_EQ(b - a, Metres(3.5));
  EXPECT_EQ(a + Metres(3.5), b);
  EXPECT_EQ(b - Metres(3.5), a);
  EXPECT_EQ(Metres(3.0) * 2, Metres(6.0));
  EXPECT_EQ(2.0 * Metres(3.0), Metres(6.0));
  EXPECT_EQ(Metres(3.0) / 2.0, Metres(1.5));
  EXPECT_EQ(Metres(3.0) / Metres(1.5), 2.0);
  EXPECT_EQ(-Metres(3.0), Metres(-3.0));
  EXPECT_LT(a, b);
  EXPECT_LE(a, a);
}

TEST(TypedQuantities, DistancesOfOneKindConvertByTheRatioOfTheirRatios)
{
  EXPECT_EQ(distanceCast<Millimetres>(Metres(1.25)), Millimetres(1250.0));
  EXPECT_EQ(distanceCast<Metres>(Millimetres(250.0)), Metres(0.25));
  EXPECT_EQ(distanceCast<WholeMillimetres>(Metres(2.0)), WholeMillimetres(2000));
}

TEST(TypedQuantities, PrintWithTheirUnitNames)
{
  std::ostringstream os;
  os << Metres(1.5) << "|" << pointAt<FromStart>(2.0) << "|" << Millimetres(3.0) << "|" << Kilos(4.0) << "|"
     << Value<WeightKind, int>(7) << "|" << Speed(2.5f);
  EXPECT_EQ(os.str(), "1.5 m|2 m|3 mm|4|7|2.5");
}
