#pragma once

// Copy and compare routines for zero-terminated strings of 8-bit, 16-bit, 32-bit
// and wide units. Nothing allocates.

#include <cstddef>

namespace vantrel::string
{

// Copies `source` up to and including its terminator.
void copy(char* destination, const char* source);
void copy(char16_t* destination, const char16_t* source);
void copy(char32_t* destination, const char32_t* source);
void copy(wchar_t* destination, const wchar_t* source);

// 8-bit: writes exactly `count` bytes, the source's then zeros; a source of
// `count` bytes or more leaves no terminator.
void copy(char* destination, const char* source, std::size_t count);
// 16-bit, 32-bit and wide: copies the source and its terminator when that lies
// within the first `count` units, otherwise exactly `count` units without one;
// the rest of the destination is not written.
void copy(char16_t* destination, const char16_t* source, std::size_t count);
void copy(char32_t* destination, const char32_t* source, std::size_t count);
void copy(wchar_t* destination, const wchar_t* source, std::size_t count);

// −1, 0 or 1 at the first unit that differs. Units compare by value in their own
// type: 8-bit units as signed bytes, 16-bit and 32-bit units unsigned, wide units
// signed.
int compare(const char* left, const char* right);
int compare(const char16_t* left, const char16_t* right);
int compare(const char32_t* left, const char32_t* right);
int compare(const wchar_t* left, const wchar_t* right);

// The same, looking at no more than `count` positions (0 compares equal).
int compare(const char* left, const char* right, std::size_t count);
int compare(const char16_t* left, const char16_t* right, std::size_t count);
int compare(const char32_t* left, const char32_t* right, std::size_t count);
int compare(const wchar_t* left, const wchar_t* right, std::size_t count);

} // namespace vantrel::string
