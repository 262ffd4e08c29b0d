#pragma once

// The converters a model leaf declares: its own `StringConverter` and
// `ValueConverter` types where it names them, else those of its value type
// (float: FloatStringConverter and LinearConverter<float>; int, bool and an
// enumeration: their StringConverter and LinearConverter kinds), built from
// the leaf's description.

#include "vantrel/devicekit/Properties.h"
#include "vantrel/devicekit/conversion/StringConverters.h"
#include "vantrel/devicekit/conversion/ValueConverters.h"

#include <type_traits>

namespace vantrel::devicekit::conversion
{

namespace detail
{
template <typename T>
struct DefaultConverters
{
  using String = StringConverter<T>; // enumerations
  using Value = LinearConverter<T>;
};
template <>
struct DefaultConverters<float>
{
  using String = FloatStringConverter;
  using Value = LinearConverter<float>;
};
template <>
struct DefaultConverters<int>
{
  using String = IntStringConverter;
  using Value = LinearConverter<int>;
};
template <>
struct DefaultConverters<bool>
{
  using String = BoolStringConverter;
  using Value = LinearConverter<bool>;
};

template <typename P>
struct StringConverterOf
{
  using type = typename DefaultConverters<typename P::ValueType>::String;
};
template <typename P>
  requires requires { typename P::StringConverter; }
struct StringConverterOf<P>
{
  using type = typename P::StringConverter;
};

template <typename P>
struct ValueConverterOf
{
  using type = typename DefaultConverters<typename P::ValueType>::Value;
};
template <typename P>
  requires requires { typename P::ValueConverter; }
struct ValueConverterOf<P>
{
  using type = typename P::ValueConverter;
};

template <typename Converter, typename P>
Converter makeFromLeaf(const P& leaf)
{
  using Description = UserValueProperty<typename P::ValueType>;
  if constexpr (std::is_constructible_v<Converter, const Description&>)
    return Converter(static_cast<const Description&>(leaf));
  else
    return Converter();
}
} // namespace detail

template <typename P>
using StringConverterOf = typename detail::StringConverterOf<P>::type;
template <typename P>
using ValueConverterOf = typename detail::ValueConverterOf<P>::type;

template <typename P>
StringConverterOf<P> makeStringConverter(const P& leaf)
{
  return detail::makeFromLeaf<StringConverterOf<P>>(leaf);
}

template <typename P>
ValueConverterOf<P> makeValueConverter(const P& leaf)
{
  return detail::makeFromLeaf<ValueConverterOf<P>>(leaf);
}

} // namespace vantrel::devicekit::conversion
