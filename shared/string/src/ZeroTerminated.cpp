#include <limits>
#include <vantrel/string/ZeroTerminated.h>

namespace vantrel::string
{
namespace
{

constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

// Copies up to `count` units, stopping after the terminator.
template <typename Unit>
Unit* copyUnits(Unit* destination, const Unit* source, std::size_t count)
{
  for (; count != 0; --count)
  {
    const Unit unit = *source++;
    *destination++ = unit;
    if (unit == Unit{0})
      break;
  }
  return destination;
}

// `Compared` is the type whose order the units follow.
template <typename Compared, typename Unit>
int compareUnits(const Unit* left, const Unit* right, std::size_t count)
{
  for (std::size_t i = 0; i < count; ++i)
  {
    const auto l = static_cast<Compared>(left[i]);
    const auto r = static_cast<Compared>(right[i]);
    if (l != r)
      return l < r ? -1 : 1;
    if (l == Compared{0})
      return 0;
  }
  return 0;
}

} // namespace

void copy(char* destination, const char* source, std::size_t count)
{
  char* const end = destination + count;
  char* const written = copyUnits(destination, source, count);
  for (char* zero = written; zero < end; ++zero)
    *zero = 0;
}

#define VANTREL_ZERO_TERMINATED_FORMS(Unit, Compared)                                                                  \
  int compare(const Unit* left, const Unit* right)                                                                     \
  {                                                                                                                    \
    return compareUnits<Compared>(left, right, kUnlimited);                                                            \
  }                                                                                                                    \
  int compare(const Unit* left, const Unit* right, std::size_t count)                                                  \
  {                                                                                                                    \
    return compareUnits<Compared>(left, right, count);                                                                 \
  }                                                                                                                    \
  void copy(Unit* destination, const Unit* source)                                                                     \
  {                                                                                                                    \
    copyUnits(destination, source, kUnlimited);                                                                        \
  }

VANTREL_ZERO_TERMINATED_FORMS(char, signed char)
VANTREL_ZERO_TERMINATED_FORMS(char16_t, char16_t)
VANTREL_ZERO_TERMINATED_FORMS(char32_t, char32_t)
VANTREL_ZERO_TERMINATED_FORMS(wchar_t, wchar_t)

#undef VANTREL_ZERO_TERMINATED_FORMS

void copy(char16_t* destination, const char16_t* source, std::size_t count)
{
  copyUnits(destination, source, count);
}

void copy(char32_t* destination, const char32_t* source, std::size_t count)
{
  copyUnits(destination, source, count);
}

void copy(wchar_t* destination, const wchar_t* source, std::size_t count)
{
  copyUnits(destination, source, count);
}

} // namespace vantrel::string
