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

class Iconv
{
public:
  Iconv(const char* to, const char* from) : mHandle(iconv_open(to, from))
  {
    if (mHandle == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error("iconv_open failed");
  }
  ~Iconv() { iconv_close(mHandle); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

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

void Utf8ToUtf16_Vantrel(benchmark::State& state)
{
  const std::string text = makeText(state.range(0) != 0);
  for (auto _ : state)
    benchmark::DoNotOptimize(vantrel::string::convert_utf8_to_utf16(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void Utf8ToUtf16_Iconv(benchmark::State& state)
{
  const std::string text = makeText(state.range(0) != 0);
  Iconv iconv("UTF-16LE", "UTF-8");
  for (auto _ : state)
  {
    std::u16string result(text.size(), u'\0');
    const std::size_t written = iconv.convert(text.data(), text.size(), result.data(), result.size() * 2);
    result.resize(written / 2);
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void Utf16ToUtf8_Vantrel(benchmark::State& state)
{
  const std::u16string text = vantrel::string::convert_utf8_to_utf16(makeText(state.range(0) != 0));
  for (auto _ : state)
    benchmark::DoNotOptimize(vantrel::string::convert_utf16_to_utf8(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * 2));
}

void Utf16ToUtf8_Iconv(benchmark::State& state)
{
  const std::u16string text = vantrel::string::convert_utf8_to_utf16(makeText(state.range(0) != 0));
  Iconv iconv("UTF-8", "UTF-16LE");
  for (auto _ : state)
  {
    std::string result(text.size() * 3, '\0');
    const std::size_t written = iconv.convert(text.data(), text.size() * 2, result.data(), result.size());
    result.resize(written);
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * 2));
}

// Argument: 0 for mostly ASCII text, 1 for mixed scripts.
BENCHMARK(Utf8ToUtf16_Vantrel)->Arg(0)->Arg(1);
BENCHMARK(Utf8ToUtf16_Iconv)->Arg(0)->Arg(1);
BENCHMARK(Utf16ToUtf8_Vantrel)->Arg(0)->Arg(1);
BENCHMARK(Utf16ToUtf8_Iconv)->Arg(0)->Arg(1);

} // namespace
