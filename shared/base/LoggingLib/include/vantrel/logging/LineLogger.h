#pragma once

// One log line under construction. A line logger is obtained from getLogger
// (Log.h), filled with `<<` and handed to its logger when it is destroyed. Call
// sites test isEnabled() before computing costly values; every `<<` on a
// disabled line does nothing. A line logger belongs to one thread from creation
// to destruction. It allocates, so it never runs on the audio thread.

#include <boost/utility/string_view.hpp>
#include <chrono>
#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace spdlog
{
class logger;
}

namespace vantrel::logging
{

// The time stamp of a line: system-clock time in microseconds, taken by the caller.
using LogTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

// An integer printed in base 8, 10 or 16 (printf style; negative values in base 8
// or 16 show their 64-bit two's complement). Any other base prints nothing.
struct IntFormat
{
  std::variant<int, unsigned int, long long, unsigned long long> value;
  int base = 10;

  // Writes the zero-terminated text into `buffer`, at most `size` bytes.
  void render(char* buffer, std::size_t size) const;
};

// A floating-point value printed in printf's fixed, exponent or general notation.
struct FloatFormat
{
  static constexpr int kFixed = 0;
  static constexpr int kExponent = 1;
  static constexpr int kGeneral = 2;

  double value = 0.0;
  int precision = -1; // negative: printf's default; at most 32 digits are used
  int notation = kGeneral;

  void render(char* buffer, std::size_t size) const;
};

// A pointer printed as "0x" and 16 lower-case hexadecimal digits.
struct PointerFormat
{
  const void* pointer = nullptr;

  void render(char* buffer, std::size_t size) const;
};

// A number right-aligned in a field of `width` characters filled with `fill`.
struct PadFormat
{
  std::variant<IntFormat, FloatFormat> format;
  int width = 0;
  char fill = ' ';
};

// True for the pointer types that `<<` treats as zero-terminated text.
template <typename T>
inline constexpr bool kIsCString = []
{
  using Decayed = std::decay_t<T>;
  if constexpr (std::is_pointer_v<Decayed>)
  {
    using Unit = std::remove_cv_t<std::remove_pointer_t<Decayed>>;
    return std::is_same_v<
               Unit,
               char> || std::is_same_v<Unit, char16_t> || std::is_same_v<Unit, char32_t> || std::is_same_v<Unit, wchar_t>;
  }
  return false;
}();

namespace detail
{

class LineLogger
{
public:
  class LineLoggerImpl;

  explicit LineLogger(std::unique_ptr<LineLoggerImpl> impl);
  // Takes over the line; `other` is left empty and writes nothing.
  LineLogger(LineLogger&& other) noexcept;
  LineLogger& operator=(LineLogger&&) = delete;
  LineLogger(const LineLogger&) = delete;
  LineLogger& operator=(const LineLogger&) = delete;
  // Hands the line to its logger when the line is enabled.
  ~LineLogger();

  // True when the line will be handed to a logger.
  bool isEnabled() const;

  // Appends `text`, which must not be null.
  void write(const char* text);

  // Text; a null pointer appends "(null)". 16-bit, 32-bit and wide text is appended as UTF-8.
  LineLogger& operator<<(const char* text);
  LineLogger& operator<<(const std::string& text);
  LineLogger& operator<<(std::string_view text);
  LineLogger& operator<<(boost::string_view text);
  LineLogger& operator<<(const char16_t* text);
  LineLogger& operator<<(const std::u16string& text);
  LineLogger& operator<<(std::u16string_view text);
  LineLogger& operator<<(boost::basic_string_view<char16_t> text);
  LineLogger& operator<<(const char32_t* text);
  LineLogger& operator<<(const std::u32string& text);
  LineLogger& operator<<(std::u32string_view text);
  LineLogger& operator<<(boost::basic_string_view<char32_t> text);
  LineLogger& operator<<(const wchar_t* text);
  LineLogger& operator<<(const std::wstring& text);
  LineLogger& operator<<(std::wstring_view text);
  LineLogger& operator<<(boost::basic_string_view<wchar_t> text);

  // Numbers in decimal; floating-point values in the shortest text that reads back the same.
  LineLogger& operator<<(int value);
  LineLogger& operator<<(unsigned int value);
  LineLogger& operator<<(long value);
  LineLogger& operator<<(unsigned long value);
  LineLogger& operator<<(long long value);
  LineLogger& operator<<(unsigned long long value);
  LineLogger& operator<<(float value);
  LineLogger& operator<<(double value);
  LineLogger& operator<<(long double value);

  LineLogger& operator<<(char value);
  LineLogger& operator<<(bool value);     // "true" or "false"
  LineLogger& operator<<(std::nullptr_t); // "(null)"

  LineLogger& operator<<(const IntFormat& format);
  LineLogger& operator<<(const FloatFormat& format);
  LineLogger& operator<<(const PointerFormat& format);
  LineLogger& operator<<(const PadFormat& format);

  // Any other value is appended as its stream output operator writes it.
  template <typename T>
  requires(!kIsCString<T>) LineLogger& operator<<(const T& value)
  {
    if (isEnabled())
    {
      std::ostringstream stream;
      stream << value;
      append(std::move(stream).str());
    }
    return *this;
  }

private:
  void append(std::string_view text);

  std::unique_ptr<LineLoggerImpl> mImpl;
};

// Starts a line for `logger` (empty for a disabled line) at the spdlog level `level`.
LineLogger makeLineLogger(std::shared_ptr<spdlog::logger> logger, int level, LogTime time);

} // namespace detail

} // namespace vantrel::logging
