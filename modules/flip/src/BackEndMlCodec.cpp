#include "flip/BackEndMlCodec.h"

#include "flip/detail/Fatal.h"

namespace flip
{

namespace
{
constexpr const char* kHexDigits = "0123456789abcdef";
constexpr const char* kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string labelled(const char* label, const std::string& bare)
{
  return std::string(label) + " (" + bare + ")";
}
} // namespace

std::string BackEndMlCodec::encode_escaped_ascii(const std::vector<uint8_t>& data)
{
  return labelled("EscapedAscii", encode_escaped_ascii_bare(data));
}

std::string BackEndMlCodec::encode_escaped_ascii_bare(const std::vector<uint8_t>& data)
{
  std::string text;
  text.reserve(data.size());
  for (const uint8_t byte : data)
  {
    switch (byte)
    {
    case '\t':
      text += "\\t";
      break;
    case '\n':
      text += "\\n";
      break;
    case '\r':
      text += "\\r";
      break;
    case '\\':
      text += "\\\\";
      break;
    default:
      if (byte >= 0x20 && byte <= 0x7E)
        text += static_cast<char>(byte);
      else
        text += "\\x" + encode_hexadecimal(byte);
    }
  }
  return text;
}

std::vector<uint8_t> BackEndMlCodec::decode_escaped_ascii(const std::string& text)
{
  constexpr const char* kSignature =
      "static std::vector<uint8_t> flip::BackEndMlCodec::decode_escaped_ascii(const std::string &)";
  std::vector<uint8_t> data;
  for (size_t i = 0; i < text.size(); ++i)
  {
    if (text[i] != '\\')
    {
      data.push_back(static_cast<uint8_t>(text[i]));
      continue;
    }
    if (++i == text.size())
      detail::refuse(kSignature);
    switch (text[i])
    {
    case '\\':
      data.push_back('\\');
      break;
    case 'n':
      data.push_back('\n');
      break;
    case 'r':
      data.push_back('\r');
      break;
    case 't':
      data.push_back('\t');
      break;
    case 'x':
      if (text.size() - i < 3)
        detail::refuse(kSignature);
      data.push_back(decode_hexadecimal(text[i + 1], text[i + 2]));
      i += 2;
      break;
    default:
      detail::refuse(kSignature);
    }
  }
  return data;
}

std::string BackEndMlCodec::encode_hexadecimal(const std::vector<uint8_t>& data)
{
  return labelled("Hexadecimal", encode_hexadecimal_bare(data));
}

std::string BackEndMlCodec::encode_hexadecimal_bare(const std::vector<uint8_t>& data)
{
  std::string text;
  text.reserve(2 * data.size());
  for (const uint8_t byte : data)
    text += encode_hexadecimal(byte);
  return text;
}

std::string BackEndMlCodec::encode_hexadecimal(uint8_t byte)
{
  return {kHexDigits[byte >> 4], kHexDigits[byte & 0x0F]};
}

std::vector<uint8_t> BackEndMlCodec::decode_hexadecimal(const std::string& text)
{
  std::vector<uint8_t> data;
  data.reserve((text.size() + 1) / 2);
  size_t i = 0;
  for (; text.size() - i >= 2; i += 2)
    data.push_back(decode_hexadecimal(text[i], text[i + 1]));
  if (i < text.size())
    data.push_back(decode_hexadecimal(text[i], '0'));
  return data;
}

uint8_t BackEndMlCodec::decode_hexadecimal(char high, char low)
{
  return static_cast<uint8_t>((decode_hexadecimal(high) << 4) | decode_hexadecimal(low));
}

uint8_t BackEndMlCodec::decode_hexadecimal(char digit)
{
  if (digit >= '0' && digit <= '9')
    return static_cast<uint8_t>(digit - '0');
  if (digit >= 'a' && digit <= 'f')
    return static_cast<uint8_t>(digit - 'a' + 10);
  if (digit >= 'A' && digit <= 'F')
    return static_cast<uint8_t>(digit - 'A' + 10);
  detail::refuse("static uint8_t flip::BackEndMlCodec::decode_hexadecimal(char)");
}

std::string BackEndMlCodec::encode_base64(const std::vector<uint8_t>& data)
{
  return labelled("Base64", encode_base64_bare(data));
}

std::string BackEndMlCodec::encode_base64_bare(const std::vector<uint8_t>& data)
{
  std::string text;
  text.reserve((data.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; data.size() - i >= 3; i += 3)
  {
    const uint32_t group = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6)
      text += encode_base64(static_cast<uint8_t>((group >> shift) & 0x3F));
  }
  const size_t rest = data.size() - i;
  if (rest == 0)
    return text;
  uint32_t group = uint32_t(data[i]) << 16;
  if (rest == 2)
    group |= uint32_t(data[i + 1]) << 8;
  text += encode_base64(static_cast<uint8_t>(group >> 18));
  text += encode_base64(static_cast<uint8_t>((group >> 12) & 0x3F));
  text += rest == 2 ? encode_base64(static_cast<uint8_t>((group >> 6) & 0x3F)) : '=';
  text += '=';
  return text;
}

char BackEndMlCodec::encode_base64(uint8_t value)
{
  return value < 64 ? kBase64Alphabet[value] : '\0';
}

std::vector<uint8_t> BackEndMlCodec::decode_base64(const std::string& text)
{
  constexpr const char* kSignature =
      "static std::vector<uint8_t> flip::BackEndMlCodec::decode_base64(const std::string &)";
  std::vector<uint8_t> data;
  data.reserve(text.size() / 4 * 3 + 2);
  uint32_t group = 0;
  int count = 0;
  for (const char character : text)
  {
    if (character == '=')
      continue;
    group = (group << 6) | decode_base64(character);
    if (++count == 4)
    {
      data.push_back(static_cast<uint8_t>(group >> 16));
      data.push_back(static_cast<uint8_t>(group >> 8));
      data.push_back(static_cast<uint8_t>(group));
      group = 0;
      count = 0;
    }
  }
  // A short last group must leave its unused low bits at 0.
  if (count == 1 || (count == 2 && (group & 0x0F) != 0) || (count == 3 && (group & 0x03) != 0))
    detail::refuse(kSignature);
  if (count == 2)
    data.push_back(static_cast<uint8_t>(group >> 4));
  else if (count == 3)
  {
    data.push_back(static_cast<uint8_t>(group >> 10));
    data.push_back(static_cast<uint8_t>(group >> 2));
  }
  return data;
}

uint8_t BackEndMlCodec::decode_base64(char character)
{
  if (character >= 'A' && character <= 'Z')
    return static_cast<uint8_t>(character - 'A');
  if (character >= 'a' && character <= 'z')
    return static_cast<uint8_t>(character - 'a' + 26);
  if (character >= '0' && character <= '9')
    return static_cast<uint8_t>(character - '0' + 52);
  if (character == '+')
    return 62;
  if (character == '/')
    return 63;
  detail::refuse("static uint8_t flip::BackEndMlCodec::decode_base64(char)");
}

} // namespace flip
