#pragma once

// Locale-free simple case mapping: always one code point to one code point, with
// no context, language or special casing. The single mappings are constant-time
// table lookups that allocate nothing, so they may run on any thread, the audio
// thread included; the string forms allocate.
//
// The lower-case mapping is the simple lowercase mapping of Unicode 12.1, except
// for a few capitals kept as they are (U+0130, U+2126, U+212A, U+212B, Cherokee
// capitals, Roman numerals among them). The upper-case mapping is its inverse:
// the smallest code point that lowers to a value. Values that are no code points
// map to themselves.

#include <string>
#include <string_view>

namespace vantrel::string
{

char32_t tolower(char32_t codePoint);
char32_t toupper(char32_t codePoint);

// Bad UTF-8 or UTF-16 input has become U+FFFD in the result.
std::string tolower(std::string_view text);
std::string toupper(std::string_view text);
std::u16string tolower(std::u16string_view text);
std::u16string toupper(std::u16string_view text);
// Maps the string in place and hands it back.
std::u32string tolower(std::u32string text);
std::u32string toupper(std::u32string text);
std::wstring tolower(std::wstring_view text);
std::wstring toupper(std::wstring_view text);

} // namespace vantrel::string
