#pragma once

// Natural ("logical") ordering of texts, as people sort names: runs of ASCII
// digits compare by their numeric value (leading zeros do not count), everything
// else compares by its lower-case mapping, so "file9" sorts before "File10".
// UTF-8 and UTF-16 are decoded tolerantly on the fly; a broken UTF-8 sequence
// ends its text for the comparison. Nothing allocates.
//
// Results are −1 (first sorts before second), 0 (equal) or 1.

#include <string_view>

namespace vantrel::string
{

int compare_logical(const char* a, const char* b);
int compare_logical(const char16_t* a, const char16_t* b);
int compare_logical(const char32_t* a, const char32_t* b);
int compare_logical(const wchar_t* a, const wchar_t* b);
int compare_logical(std::string_view a, std::string_view b);
int compare_logical(std::u16string_view a, std::u16string_view b);
int compare_logical(std::u32string_view a, std::u32string_view b);
int compare_logical(std::wstring_view a, std::wstring_view b);

// Whether the first prefix.size() units of `text` compare equal to `prefix`.
bool starts_with_logical(std::string_view text, std::string_view prefix);
bool starts_with_logical(std::u16string_view text, std::u16string_view prefix);
bool starts_with_logical(std::u32string_view text, std::u32string_view prefix);
bool starts_with_logical(std::wstring_view text, std::wstring_view prefix);

// Whether the last suffix.size() units of `text` compare equal to `suffix`.
bool ends_with_logical(std::string_view text, std::string_view suffix);
bool ends_with_logical(std::u16string_view text, std::u16string_view suffix);
bool ends_with_logical(std::u32string_view text, std::u32string_view suffix);
bool ends_with_logical(std::wstring_view text, std::wstring_view suffix);

} // namespace vantrel::string
