#pragma once

// Enumerations of the app side whose cases carry a fixed text, their raw value.
//
// An enumeration opts in by specialising RawValues with the texts of its cases in
// declaration order (cases numbered 0, 1, 2, ...). It then converts to and from
// its texts, hashes as its raw value, and may list its cases with kCaseCount.

#include <QAnyStringView>
#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>

namespace vantrel::app
{

// Specialised per enumeration: `static constexpr std::array<QStringView, N> texts`.
template <typename Enum>
struct RawValues;

template <typename Enum>
concept HasRawValues = requires
{
  RawValues<Enum>::texts;
};

// A string over a text of static storage, sharing it without a copy.
inline QString staticText(QStringView text)
{
  return QString::fromRawData(reinterpret_cast<const QChar*>(text.utf16()), text.size());
}

// The raw value of `value`.
template <HasRawValues Enum>
QString rawValue(Enum value)
{
  return staticText(RawValues<Enum>::texts[static_cast<std::size_t>(value)]);
}

// The case whose raw value equals `text` exactly (case-sensitive); nothing for any other text.
template <HasRawValues Enum>
std::optional<Enum> fromRawValue(QAnyStringView text)
{
  const auto& texts = RawValues<Enum>::texts;
  for (std::size_t i = 0; i < texts.size(); ++i)
  {
    if (QAnyStringView::equal(texts[i], text))
      return static_cast<Enum>(i);
  }
  return std::nullopt;
}

template <HasRawValues Enum>
size_t qHash(Enum value, size_t seed) noexcept
{
  return ::qHash(RawValues<Enum>::texts[static_cast<std::size_t>(value)], seed);
}

// Specialised to the number of cases for enumerations that list all their cases.
template <typename Enum>
inline constexpr std::size_t kCaseCount = 0;

// Every case in declaration order.
template <typename Enum>
requires(kCaseCount<Enum> > 0) constexpr std::array<Enum, kCaseCount<Enum>> allCases()
{
  std::array<Enum, kCaseCount<Enum>> cases{};
  for (std::size_t i = 0; i < cases.size(); ++i)
    cases[i] = static_cast<Enum>(i);
  return cases;
}

} // namespace vantrel::app
