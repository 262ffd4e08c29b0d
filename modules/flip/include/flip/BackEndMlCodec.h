#pragma once

// Text forms of byte strings: escaped ASCII, lower-case hexadecimal and Base64
// (RFC 4648 alphabet and padding, no line breaks). Each form has a bare
// encoder, a labelled encoder ("Base64 (" ... ")") and a decoder of the bare
// text. Decoders refuse malformed text with std::runtime_error and return
// nothing then; encoders never fail. Stateless.

#include <cstdint>
#include <string>
#include <vector>

namespace flip
{

class BackEndMlCodec
{
public:
  static std::string encode_escaped_ascii(const std::vector<uint8_t>& data);
  static std::string encode_escaped_ascii_bare(const std::vector<uint8_t>& data);
  static std::vector<uint8_t> decode_escaped_ascii(const std::string& text);

  static std::string encode_hexadecimal(const std::vector<uint8_t>& data);
  static std::string encode_hexadecimal_bare(const std::vector<uint8_t>& data);
  static std::string encode_hexadecimal(uint8_t byte);
  // Pairs of digits, high first; a last single digit is the high digit of a last byte.
  static std::vector<uint8_t> decode_hexadecimal(const std::string& text);
  static uint8_t decode_hexadecimal(char high, char low);
  static uint8_t decode_hexadecimal(char digit);

  static std::string encode_base64(const std::vector<uint8_t>& data);
  static std::string encode_base64_bare(const std::vector<uint8_t>& data);
  // The alphabet's character of a 6-bit value; NUL for anything larger.
  static char encode_base64(uint8_t value);
  // "=" is skipped wherever it stands; anything else outside the alphabet is refused.
  static std::vector<uint8_t> decode_base64(const std::string& text);
  static uint8_t decode_base64(char character);
};

} // namespace flip
