#include "vantrel/logging/LineLogger.h"

#include "vantrel/debugging/Assert.h"
#include "vantrel/string/Conversions.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <iostream>
#include <spdlog/logger.h>

namespace vantrel::logging
{

namespace
{
// Every format value renders into a buffer of this size on the stack.
constexpr std::size_t kRenderSize = 64;
constexpr int kMaxPrecision = 32;
constexpr const char* kNullText = "(null)";

template <typename Unit>
const Unit* endOf(const Unit* text)
{
  return text + std::char_traits<Unit>::length(text);
}
} // namespace

void IntFormat::render(char* buffer, std::size_t size) const
{
  std::visit(
      [&](auto number)
      {
        constexpr bool isSigned = std::is_signed_v<decltype(number)>;
        const auto asUnsigned = static_cast<unsigned long long>(number);
        switch (base)
        {
        case 8:
          std::snprintf(buffer, size, "%llo", asUnsigned);
          break;
        case 10:
          if constexpr (isSigned)
            std::snprintf(buffer, size, "%lld", static_cast<long long>(number));
          else
            std::snprintf(buffer, size, "%llu", asUnsigned);
          break;
        case 16:
          std::snprintf(buffer, size, "%llx", asUnsigned);
          break;
        default:
          break;
        }
      },
      value);
}

void FloatFormat::render(char* buffer, std::size_t size) const
{
  static constexpr const char* kDefaultFormats[] = {"%f", "%e", "%g"};
  static constexpr const char* kPreciseFormats[] = {"%.*f", "%.*e", "%.*g"};
  if (notation < kFixed || notation > kGeneral)
    return;
  if (precision < 0)
    std::snprintf(buffer, size, kDefaultFormats[notation], value);
  else
    std::snprintf(buffer, size, kPreciseFormats[notation], std::min(precision, kMaxPrecision), value);
}

void PointerFormat::render(char* buffer, std::size_t size) const
{
  std::snprintf(buffer, size, "0x%016lx", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(pointer)));
}

namespace detail
{

class LineLogger::LineLoggerImpl
{
public:
  LineLoggerImpl(std::shared_ptr<spdlog::logger> logger, int level, LogTime time)
      : mLogger(std::move(logger)), mLevel(level), mTime(time)
  {
  }

  std::shared_ptr<spdlog::logger> mLogger; // empty for a disabled line
  fmt::basic_memory_buffer<char, 500> mText;
  int mLevel;
  LogTime mTime;
};

LineLogger::LineLogger(std::unique_ptr<LineLoggerImpl> impl) : mImpl(std::move(impl)) {}

LineLogger::LineLogger(LineLogger&& other) noexcept = default;

LineLogger::~LineLogger()
{
  if (!isEnabled())
    return;
  const std::string_view text(mImpl->mText.data(), mImpl->mText.size());
  try
  {
    // The logger tests its level again, so a level change since the line was
    // started still takes effect.
    mImpl->mLogger->log(mImpl->mTime, spdlog::source_loc{}, static_cast<spdlog::level::level_enum>(mImpl->mLevel),
                        spdlog::string_view_t(text.data(), text.size()));
  }
  catch (const spdlog::spdlog_ex& error)
  {
    std::clog << "Couldn't log: " << error.what() << "\n     [" << text << "]";
  }
}

bool LineLogger::isEnabled() const
{
  return mImpl && mImpl->mLogger;
}

void LineLogger::append(std::string_view text)
{
  if (isEnabled())
    mImpl->mText.append(text.data(), text.data() + text.size());
}

void LineLogger::write(const char* text)
{
  VANTREL_ASSERT(text != nullptr);
  append(text);
}

LineLogger& LineLogger::operator<<(const char* text)
{
  append(text ? text : kNullText);
  return *this;
}

LineLogger& LineLogger::operator<<(const std::string& text)
{
  append(text);
  return *this;
}

LineLogger& LineLogger::operator<<(std::string_view text)
{
  append(text);
  return *this;
}

LineLogger& LineLogger::operator<<(boost::string_view text)
{
  append(std::string_view(text.data(), text.size()));
  return *this;
}

LineLogger& LineLogger::operator<<(const char16_t* text)
{
  return text ? *this << std::u16string_view(text) : *this << kNullText;
}

LineLogger& LineLogger::operator<<(const std::u16string& text)
{
  return *this << std::u16string_view(text);
}

LineLogger& LineLogger::operator<<(std::u16string_view text)
{
  if (isEnabled())
    append(string::convert_utf16_to_utf8(text));
  return *this;
}

LineLogger& LineLogger::operator<<(boost::basic_string_view<char16_t> text)
{
  return *this << std::u16string_view(text.data(), text.size());
}

LineLogger& LineLogger::operator<<(const char32_t* text)
{
  return text ? *this << std::u32string_view(text) : *this << kNullText;
}

LineLogger& LineLogger::operator<<(const std::u32string& text)
{
  return *this << std::u32string_view(text);
}

LineLogger& LineLogger::operator<<(std::u32string_view text)
{
  if (isEnabled())
    append(string::convert_utf32_to_utf8(text));
  return *this;
}

LineLogger& LineLogger::operator<<(boost::basic_string_view<char32_t> text)
{
  return *this << std::u32string_view(text.data(), text.size());
}

LineLogger& LineLogger::operator<<(const wchar_t* text)
{
  return text ? *this << std::wstring_view(text) : *this << kNullText;
}

LineLogger& LineLogger::operator<<(const std::wstring& text)
{
  return *this << std::wstring_view(text);
}

LineLogger& LineLogger::operator<<(std::wstring_view text)
{
  if (isEnabled())
    append(string::convert_wchar_to_utf8(text));
  return *this;
}

LineLogger& LineLogger::operator<<(boost::basic_string_view<wchar_t> text)
{
  return *this << std::wstring_view(text.data(), text.size());
}

namespace
{
template <typename Buffer, typename Value>
void appendFormatted(Buffer& buffer, const Value& value)
{
  fmt::format_to(fmt::appender(buffer), "{}", value);
}
} // namespace

#define VANTREL_LINE_LOGGER_APPEND_FORMATTED(Type)                                                                     \
  LineLogger& LineLogger::operator<<(Type value)                                                                       \
  {                                                                                                                    \
    if (isEnabled())                                                                                                   \
      appendFormatted(mImpl->mText, value);                                                                            \
    return *this;                                                                                                      \
  }

VANTREL_LINE_LOGGER_APPEND_FORMATTED(int)
VANTREL_LINE_LOGGER_APPEND_FORMATTED(unsigned int)
VANTREL_LINE_LOGGER_APPEND_FORMATTED(long)
VANTREL_LINE_LOGGER_APPEND_FORMATTED(unsigned long)
VANTREL_LINE_LOGGER_APPEND_FORMATTED(long long)
VANTREL_LINE_LOGGER_APPEND_FORMATTED(unsigned long long)
VANTREL_LINE_LOGGER_APPEND_FORMATTED(float)
VANTREL_LINE_LOGGER_APPEND_FORMATTED(double)
VANTREL_LINE_LOGGER_APPEND_FORMATTED(long double)

#undef VANTREL_LINE_LOGGER_APPEND_FORMATTED

LineLogger& LineLogger::operator<<(char value)
{
  if (isEnabled())
    mImpl->mText.push_back(value);
  return *this;
}

LineLogger& LineLogger::operator<<(bool value)
{
  append(value ? "true" : "false");
  return *this;
}

LineLogger& LineLogger::operator<<(std::nullptr_t)
{
  append(kNullText);
  return *this;
}

namespace
{
// The zero-terminated rendering; empty when the format writes nothing.
template <typename Format>
std::array<char, kRenderSize> rendered(const Format& format)
{
  std::array<char, kRenderSize> buffer{};
  format.render(buffer.data(), buffer.size());
  return buffer;
}
} // namespace

LineLogger& LineLogger::operator<<(const IntFormat& format)
{
  if (isEnabled())
    append(rendered(format).data());
  return *this;
}

LineLogger& LineLogger::operator<<(const FloatFormat& format)
{
  if (isEnabled())
    append(rendered(format).data());
  return *this;
}

LineLogger& LineLogger::operator<<(const PointerFormat& format)
{
  if (isEnabled())
    append(rendered(format).data());
  return *this;
}

LineLogger& LineLogger::operator<<(const PadFormat& format)
{
  if (isEnabled())
  {
    const auto buffer = std::visit([](const auto& inner) { return rendered(inner); }, format.format);
    const auto length = static_cast<int>(std::strlen(buffer.data()));
    for (int i = length; i < format.width; ++i)
      mImpl->mText.push_back(format.fill);
    append(buffer.data());
  }
  return *this;
}

LineLogger makeLineLogger(std::shared_ptr<spdlog::logger> logger, int level, LogTime time)
{
  return LineLogger(std::make_unique<LineLogger::LineLoggerImpl>(std::move(logger), level, time));
}

} // namespace detail

} // namespace vantrel::logging
