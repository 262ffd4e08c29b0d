#pragma once

// A `std::variant` of message records on the framework's binary streams: the
// index of the held alternative as an unsigned 64-bit number, then the
// alternative in its own stream form, nothing more. Message payloads of the
// song model that are variants use these. A `std::optional` goes as one
// presence byte (1 when a value follows, 0 when none) and then the value.

#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "flip/detail/MessagePayload.h"
#include "vantrel/debugging/Assert.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>

namespace vantrel::flip_model
{

namespace detail
{
// A default alternative of `index` held by a new variant.
template <class V, size_t... I>
V makeVariantAlternative(size_t index, std::index_sequence<I...>)
{
  static constexpr std::array<V (*)(), sizeof...(I)> kMakers{[] { return V(std::in_place_index<I>); }...};
  return kMakers[index]();
}
} // namespace detail

template <class... Ts>
flip::StreamBinOut& operator<<(flip::StreamBinOut& stream, const std::variant<Ts...>& value)
{
  VANTREL_ASSERT(!value.valueless_by_exception());
  stream << static_cast<uint64_t>(value.index());
  std::visit([&](const auto& alternative) { flip::detail::write_stream_form(stream, alternative); }, value);
  return stream;
}

// An index past the alternatives, or an alternative that does not read,
// throws std::runtime_error; the variant and the stream then stay as they were.
template <class... Ts>
flip::StreamBinIn& operator>>(flip::StreamBinIn& stream, std::variant<Ts...>& value)
{
  flip::StreamBinIn::Rollback rollback(stream);
  uint64_t index = 0;
  stream >> index;
  if (index >= sizeof...(Ts))
    throw std::runtime_error(
        "flip::StreamBinIn &vantrel::flip_model::operator>>(flip::StreamBinIn &, std::variant<Ts...> &)");
  auto read =
      detail::makeVariantAlternative<std::variant<Ts...>>(static_cast<size_t>(index), std::index_sequence_for<Ts...>{});
  std::visit([&](auto& alternative) { flip::detail::read_stream_form(stream, alternative); }, read);
  value = std::move(read);
  rollback.commit();
  return stream;
}

} // namespace vantrel::flip_model

// In the framework's namespace, which every payload's stream belongs to, so
// that payloads of optionals and of variants of any types find them.
namespace flip
{

using vantrel::flip_model::operator<<;
using vantrel::flip_model::operator>>;

template <class T>
StreamBinOut& operator<<(StreamBinOut& stream, const std::optional<T>& value)
{
  stream << static_cast<uint8_t>(value.has_value() ? 1 : 0);
  if (value.has_value())
    detail::write_stream_form(stream, *value);
  return stream;
}

// A presence byte other than 0 or 1, or a value that does not read, throws
// std::runtime_error; the optional and the stream then stay as they were.
template <class T>
StreamBinIn& operator>>(StreamBinIn& stream, std::optional<T>& value)
{
  StreamBinIn::Rollback rollback(stream);
  uint8_t present = 0;
  stream >> present;
  if (present > 1)
    throw std::runtime_error("flip::StreamBinIn &flip::operator>>(flip::StreamBinIn &, std::optional<T> &)");
  std::optional<T> read;
  if (present == 1)
    detail::read_stream_form(stream, read.emplace());
  value = std::move(read);
  rollback.commit();
  return stream;
}

} // namespace flip
