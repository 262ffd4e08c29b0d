#pragma once

// The byte form of a message's arguments: each argument in order in its stream
// form, a type with `write(StreamBinOut&) const` and `read(StreamBinIn&)`
// through those, anything else through the stream operators.

#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "flip/detail/Fatal.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace flip
{

namespace detail
{
template <class T>
void write_stream_form(StreamBinOut& stream, const T& value)
{
  if constexpr (requires { value.write(stream); })
    value.write(stream);
  else
    stream << value;
}

template <class T>
void read_stream_form(StreamBinIn& stream, T& value)
{
  if constexpr (requires { value.read(stream); })
    value.read(stream);
  else
    stream >> value;
}

// The compiler's spelling of a type, for messages.
template <class T>
std::string type_name()
{
  const std::string_view pretty = __PRETTY_FUNCTION__;
  const auto start = pretty.find("T = ") + 4;
  const auto stop = pretty.find_first_of(";]", start);
  return std::string(pretty.substr(start, stop - start));
}

template <class... Args>
std::string type_list()
{
  std::string list;
  ((list += (list.empty() ? "" : ", ") + type_name<Args>()), ...);
  return list;
}
template <class... Args>
std::vector<uint8_t> pack_arguments(const Args&... args)
{
  std::vector<uint8_t> data;
  StreamBinOut stream(data);
  (write_stream_form(stream, args), ...);
  return data;
}

// The arguments read back from a payload; bytes that do not read as them, or
// bytes left after them, throw std::runtime_error.
template <class... Args>
std::tuple<std::decay_t<Args>...> unpack_arguments(const std::vector<uint8_t>& data)
{
  StreamBinIn stream(data);
  std::tuple<std::decay_t<Args>...> values;
  std::apply([&](auto&... value) { (read_stream_form(stream, value), ...); }, values);
  if (!stream.is_eos())
  {
    const std::string list = type_list<Args...>();
    refuse(("void flip::Message<" + list
            + ">::Unpacker<void>::unpack(std::function<void (bool, Args...)> &, int, StreamBinIn &, Args3...) [Args = <"
            + list + ">, Args2 = <void>, Args3 = <" + list + ">]")
               .c_str());
  }
  return values;
}
} // namespace detail

} // namespace flip
