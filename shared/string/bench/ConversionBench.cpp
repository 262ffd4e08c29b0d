// UTF-8 to UTF-16 and back, against glibc's iconv on the same text. Both sides
// produce a new string each time, sized for the worst case on iconv's side.

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <stdexcept>
#include <string>
#include <vantrel/string/Conversions.h>

namespace
{

// A few kilobytes of prose repeated: mostly ASCII, or a mix of scripts.
std::string makeText(bool mixed)
{
  const std::string ascii = "The quick brown fox jumps over the lazy dog; take 12 of track 3 is best. ";
  const std::string scripts = "Stra\xC3\x9F"
                              "e, \xCE\xB1\xCE\xB2\xCE\xB3, \xE4\xB8\xAD\xE6\x96\x87, \xF0\x9F\x8E\xB9 "
                              "caf\xC3\xA9 \xD0\xBC\xD1\x83\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0 ";
  std::string text;
  while (text.size() < 64 * 1024)
    text += mixed ? scripts + ascii : ascii;
  return text;
}

class IconvHandle
{
public:
  IconvHandle(const char* to, const char* from) : mHandle(iconv_open(to, from))
  {
    if (mHandle == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error("iconv_open failed");
  }
  ~IconvHandle() { iconv_close(mHandle); }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;

  // Converts `size` bytes into `target` (sized in advance); returns the bytes written.
  std::size_t convert(const void* source, std::size_t size, void* target, std::size_t capacity)
  {
    char* in = const_cast<char*>(static_cast<const char*>(source));
    char* out = static_cast<char*>(target);
    std::size_t outLeft = capacity;
    iconv(mHandle, nullptr, nullptr, nullptr, nullptr);
    if (iconv(mHandle, &in, &size, &out, &outLeft) == static_cast<std::size_t>(-1))
      throw std::runtime_error("iconv failed");
    return capacity - outLeft;
  }

private:
  iconv_t mHandle;
};

// Baseline: glibc's iconv into a string sized for the worst case.
struct Iconv
{
  std::u16string toUtf16(const std::string& text)
  {
    std::u16string result(text.size(), u'\0');
    const std::size_t written = mToUtf16.convert(text.data(), text.size(), result.data(), result.size() * 2);
    result.resize(written / 2);
    return result;
  }
  std::string toUtf8(const std::u16string& text)
  {
    std::string result(text.size() * 3, '\0');
    const std::size_t written = mToUtf8.convert(text.data(), text.size() * 2, result.data(), result.size());
    result.resize(written);
    return result;
  }

  IconvHandle mToUtf16{"UTF-16LE", "UTF-8"};
  IconvHandle mToUtf8{"UTF-8", "UTF-16LE"};
};

// The library's conversions.
struct VantrelConversions
{
  static std::u16string toUtf16(const std::string& text) { return vantrel::string::convert_utf8_to_utf16(text); }
  static std::string toUtf8(const std::u16string& text) { return vantrel::string::convert_utf16_to_utf8(text); }
};

// Argument: 0 for mostly ASCII text, 1 for mixed scripts.
template <typename Subject>
void BM_Utf8ToUtf16(benchmark::State& state)
{
  const std::string text = makeText(state.range(0) != 0);
  Subject subject;
  for (auto _ : state)
    benchmark::DoNotOptimize(subject.toUtf16(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

template <typename Subject>
void BM_Utf16ToUtf8(benchmark::State& state)
{
  const std::u16string text = vantrel::string::convert_utf8_to_utf16(makeText(state.range(0) != 0));
  Subject subject;
  for (auto _ : state)
    benchmark::DoNotOptimize(subject.toUtf8(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * 2));
}

} // namespace

BENCHMARK_TEMPLATE(BM_Utf8ToUtf16, Iconv)->Arg(0)->Arg(1);
BENCHMARK_TEMPLATE(BM_Utf8ToUtf16, VantrelConversions)->Arg(0)->Arg(1);
BENCHMARK_TEMPLATE(BM_Utf16ToUtf8, Iconv)->Arg(0)->Arg(1);
BENCHMARK_TEMPLATE(BM_Utf16ToUtf8, VantrelConversions)->Arg(0)->Arg(1);
