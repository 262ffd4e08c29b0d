#pragma once

// Conversions between the four text representations of the engine library:
// UTF-8 (std::string), UTF-16 (std::u16string), UTF-32 (std::u32string) and wide
// text (std::wstring, 32-bit wchar_t holding UTF-32).
//
// Bad input never fails: every unit or sequence that cannot be converted becomes
// U+FFFD and conversion resumes at the very next unit; a source that ends inside
// a sequence gives one U+FFFD for all of its rest. All functions are pure and may
// run on any thread; the buffer forms allocate nothing.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace vantrel::string
{

// String forms: a new string of the target representation.

std::u16string convert_utf8_to_utf16(const char* begin, const char* end);
std::u16string convert_utf8_to_utf16(std::string_view text);
std::u32string convert_utf8_to_utf32(const char* begin, const char* end);
std::u32string convert_utf8_to_utf32(std::string_view text);
std::wstring convert_utf8_to_wchar(const char* begin, const char* end);
std::wstring convert_utf8_to_wchar(std::string_view text);

std::string convert_utf16_to_utf8(const char16_t* begin, const char16_t* end);
std::string convert_utf16_to_utf8(std::u16string_view text);
std::u32string convert_utf16_to_utf32(const char16_t* begin, const char16_t* end);
std::u32string convert_utf16_to_utf32(std::u16string_view text);
std::wstring convert_utf16_to_wchar(const char16_t* begin, const char16_t* end);
std::wstring convert_utf16_to_wchar(std::u16string_view text);

std::string convert_utf32_to_utf8(const char32_t* begin, const char32_t* end);
std::string convert_utf32_to_utf8(std::u32string_view text);
std::u16string convert_utf32_to_utf16(const char32_t* begin, const char32_t* end);
std::u16string convert_utf32_to_utf16(std::u32string_view text);
// Copies the units unchanged, values that are no code points included.
std::wstring convert_utf32_to_wchar(const char32_t* begin, const char32_t* end);
std::wstring convert_utf32_to_wchar(std::u32string_view text);

std::string convert_wchar_to_utf8(const wchar_t* begin, const wchar_t* end);
std::string convert_wchar_to_utf8(std::wstring_view text);
std::u16string convert_wchar_to_utf16(const wchar_t* begin, const wchar_t* end);
std::u16string convert_wchar_to_utf16(std::wstring_view text);
// Copies the units unchanged, values that are no code points included.
std::u32string convert_wchar_to_utf32(const wchar_t* begin, const wchar_t* end);
std::u32string convert_wchar_to_utf32(std::wstring_view text);

// Buffer forms: write at most capacity − 1 units to `target` and always end them
// with a zero unit (capacity must be at least 1). Return the number of units
// written, terminator not counted, and the source position where conversion
// stopped: the source end, or the first character that did not fit. To convert
// more text than fits, call again from the returned position; offer room for one
// character and the terminator (5 bytes of UTF-8, 3 units of UTF-16, 2 of UTF-32),
// or a character that never fits is reported at the same position again.

std::pair<std::size_t, const char*> convert_utf8_to_utf16(char16_t* target, std::size_t capacity, const char* begin,
                                                          const char* end);
std::pair<std::size_t, const char*> convert_utf8_to_utf32(char32_t* target, std::size_t capacity, const char* begin,
                                                          const char* end);
std::pair<std::size_t, const char16_t*> convert_utf16_to_utf8(char* target, std::size_t capacity, const char16_t* begin,
                                                              const char16_t* end);
std::pair<std::size_t, const char32_t*> convert_utf32_to_utf8(char* target, std::size_t capacity, const char32_t* begin,
                                                              const char32_t* end);
std::pair<std::size_t, const wchar_t*> convert_wchar_to_utf8(char* target, std::size_t capacity, const wchar_t* begin,
                                                             const wchar_t* end);

// Whether the text is entirely complete, legal UTF-8 sequences.
bool is_valid_utf8(const char* begin, const char* end);
bool is_valid_utf8(std::string_view text);
// Whether every high surrogate is followed by a low one and no low surrogate stands alone.
bool is_valid_utf16(const char16_t* begin, const char16_t* end);
bool is_valid_utf16(std::u16string_view text);

} // namespace vantrel::string
