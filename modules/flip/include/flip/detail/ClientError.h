#pragma once

// The refusal a server sends a client: the client's data model does not match
// (with the server's data-model version as text), or a refusal without text.

#include <cstdint>
#include <string>
#include <utility>

namespace flip
{

class StreamBinIn;
class StreamBinOut;

class ClientError
{
public:
  enum class Type : uint32_t
  {
    incompatible_data_model = 1, // text: the server's data-model version
    other = 2,                   // no text on the wire
  };

  ClientError() = default;
  explicit ClientError(Type type_, std::string text_ = {}) : type(type_), text(std::move(text_)) {}
  virtual ~ClientError() = default;
  ClientError(const ClientError&) = default;
  ClientError(ClientError&&) = default;
  ClientError& operator=(const ClientError&) = default;
  ClientError& operator=(ClientError&&) = default;

  bool operator==(const ClientError& other) const { return type == other.type && text == other.text; }

  // The type as u32, then the text as a string for `incompatible_data_model` only.
  void write(StreamBinOut& stream) const;
  // Throws std::runtime_error on an unknown type or a short stream and then
  // leaves the error and the stream as they were.
  void read(StreamBinIn& stream);

  // Accepts 1 and 2; any other number throws std::runtime_error.
  static Type to_Type(uint32_t value);

  Type type = Type::other;
  std::string text;
};

} // namespace flip
