#pragma once

// Typed quantities: amounts, positions and rates that carry their kind, unit and
// origin in the type, so that frames never mix with beats and a position on one
// axis never passes for a position on another. Everything here is a plain value
// of one machine word (or of its representation), usable on the audio thread.
//
// - Unit<Kind, Ratio>: a kind tag and the ratio to the kind's base unit.
// - Distance<Unit, Rep>: an amount in a unit.
// - Point<Origin, Distance>: a position measured from a named origin.
// - Quotient<NumUnit, DenUnit, Rep>: a rate.
// - Value<Kind, Rep>: a typed scalar without a unit ratio.
//
// Construction from a bare number is explicit; no quantity converts into one of
// another kind or origin. Distances of one kind with different ratios convert
// explicitly by the ratio of the ratios (distanceCast).
//
// A unit prints its name after the amount when a function unitName(Unit) is found
// by argument-dependent lookup (in the namespace of the unit's kind).

#include <compare>
#include <concepts>
#include <ostream>
#include <ratio>
#include <type_traits>

namespace vantrel::datatype
{

template <typename Kind, typename Ratio = std::ratio<1>>
struct Unit
{
  using kind = Kind;
  using ratio = typename Ratio::type;
};

template <typename Rep>
concept PlainNumber = std::is_arithmetic_v<Rep>;

namespace detail
{
template <typename U>
concept NamedUnit = requires(U unit)
{
  {
    unitName(unit)
    } -> std::convertible_to<const char*>;
};

template <typename U>
void writeUnitName(std::ostream& os)
{
  if constexpr (NamedUnit<U>)
    os << " " << unitName(U{});
}
} // namespace detail

template <typename U, typename Rep>
class Distance
{
public:
  using unit = U;
  using rep = Rep;

  constexpr Distance() = default;
  constexpr explicit Distance(Rep value) : mValue(value) {}

  constexpr Rep value() const { return mValue; }

  constexpr Distance operator+() const { return *this; }
  constexpr Distance operator-() const { return Distance(-mValue); }
  constexpr Distance& operator+=(Distance other)
  {
    mValue += other.mValue;
    return *this;
  }
  constexpr Distance& operator-=(Distance other)
  {
    mValue -= other.mValue;
    return *this;
  }
  friend constexpr Distance operator+(Distance a, Distance b) { return a += b; }
  friend constexpr Distance operator-(Distance a, Distance b) { return a -= b; }

  template <PlainNumber S>
  requires requires(Rep r, S s) { Rep(r * s); }
  friend constexpr Distance operator*(Distance d, S s) { return Distance(Rep(d.mValue * s)); }
  template <PlainNumber S>
  requires requires(Rep r, S s) { Rep(r * s); }
  friend constexpr Distance operator*(S s, Distance d) { return Distance(Rep(d.mValue * s)); }
  template <PlainNumber S>
  requires requires(Rep r, S s) { Rep(r / s); }
  friend constexpr Distance operator/(Distance d, S s) { return Distance(Rep(d.mValue / s)); }
  // The number of times `b` fits into `a`.
  friend constexpr auto operator/(Distance a, Distance b) requires requires(Rep r) { r / r; }
  {
    return a.mValue / b.mValue;
  }

  friend constexpr auto operator<=>(const Distance&, const Distance&) = default;
  friend constexpr bool operator==(const Distance&, const Distance&) = default;

  friend std::ostream& operator<<(std::ostream& os, const Distance& d)
  {
    os << d.mValue;
    detail::writeUnitName<U>(os);
    return os;
  }

private:
  Rep mValue{};
};

// Converts between distances of one kind with different ratios (seconds to
// milliseconds, ...). Integer targets truncate.
template <typename To, typename Kind, typename Ratio, typename Rep>
requires std::same_as<typename To::unit::kind, Kind>
constexpr To distanceCast(Distance<Unit<Kind, Ratio>, Rep> from)
{
  using Factor = std::ratio_divide<Ratio, typename To::unit::ratio>;
  using Common = std::common_type_t<Rep, typename To::rep, long long>;
  return To(static_cast<typename To::rep>(static_cast<Common>(from.value()) * static_cast<Common>(Factor::num)
                                          / static_cast<Common>(Factor::den)));
}

template <typename Origin, typename D>
class Point
{
public:
  using origin = Origin;
  using distance = D;
  using unit = typename D::unit;
  using rep = typename D::rep;

  constexpr Point() = default;
  constexpr explicit Point(D fromOrigin) : mFromOrigin(fromOrigin) {}

  // The distance from the origin.
  constexpr D fromOrigin() const { return mFromOrigin; }
  constexpr rep value() const { return mFromOrigin.value(); }

  constexpr Point& operator+=(D d)
  {
    mFromOrigin += d;
    return *this;
  }
  constexpr Point& operator-=(D d)
  {
    mFromOrigin -= d;
    return *this;
  }
  friend constexpr Point operator+(Point p, D d) { return p += d; }
  friend constexpr Point operator+(D d, Point p) { return p += d; }
  friend constexpr Point operator-(Point p, D d) { return p -= d; }
  friend constexpr D operator-(Point a, Point b) { return a.mFromOrigin - b.mFromOrigin; }

  friend constexpr auto operator<=>(const Point&, const Point&) = default;
  friend constexpr bool operator==(const Point&, const Point&) = default;

  friend std::ostream& operator<<(std::ostream& os, const Point& p) { return os << p.mFromOrigin; }

private:
  D mFromOrigin{};
};

// A point at `value` units from its origin.
template <typename P>
constexpr P pointAt(typename P::rep value)
{
  return P(typename P::distance(value));
}

template <typename NumUnit, typename DenUnit, typename Rep>
class Quotient
{
public:
  using numerator_unit = NumUnit;
  using denominator_unit = DenUnit;
  using rep = Rep;

  constexpr Quotient() = default;
  constexpr explicit Quotient(Rep value) : mValue(value) {}
  // The same rate in another representation (the float tempo and its double form).
  template <typename Rep2>
  requires(!std::same_as<Rep, Rep2>) constexpr explicit Quotient(Quotient<NumUnit, DenUnit, Rep2> other)
      : mValue(static_cast<Rep>(other.value()))
  {
  }

  constexpr Rep value() const { return mValue; }

  template <PlainNumber S>
  friend constexpr Quotient operator*(Quotient q, S s)
  {
    return Quotient(Rep(q.mValue * s));
  }
  template <PlainNumber S>
  friend constexpr Quotient operator/(Quotient q, S s)
  {
    return Quotient(Rep(q.mValue / s));
  }

  friend constexpr auto operator<=>(const Quotient&, const Quotient&) = default;
  friend constexpr bool operator==(const Quotient&, const Quotient&) = default;

  friend std::ostream& operator<<(std::ostream& os, const Quotient& q)
  {
    os << q.mValue;
    if constexpr (detail::NamedUnit<NumUnit> && detail::NamedUnit<DenUnit>)
      os << " " << unitName(NumUnit{}) << "/" << unitName(DenUnit{});
    return os;
  }

private:
  Rep mValue{};
};

template <typename Kind, typename Rep>
class Value
{
public:
  using kind = Kind;
  using rep = Rep;

  constexpr Value() = default;
  constexpr explicit Value(Rep value) : mValue(value) {}

  constexpr Rep value() const { return mValue; }

  friend constexpr auto operator<=>(const Value&, const Value&) = default;
  friend constexpr bool operator==(const Value&, const Value&) = default;

  friend std::ostream& operator<<(std::ostream& os, const Value& v) { return os << v.mValue; }

private:
  Rep mValue{};
};

} // namespace vantrel::datatype
