#include "vantrel/json_utils/ParseUtils.h"

#include "ParseErrors.h"
#include "vantrel/filesystem/FileUtils.h"
#include "vantrel/filesystem/Operations.h"
#include "vantrel/uri_utils/UriUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <istream>
#include <iterator>
#include <limits>
#include <locale.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <stdexcept>
#include <stdlib.h>

namespace vantrel::json_utils
{

namespace
{

locale_t cLocale()
{
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

// Hands the reader's events to the document, refusing a container beyond the depth bound before the
// reader's recursion goes into it. Numbers arrive as their text and are converted here: rapidjson
// 1.1's own full-precision conversion reads a zero with a large exponent ("0e44") as a large number.
class DocumentBuilder
{
public:
  explicit DocumentBuilder(rapidjson::Document& document) : mDocument(document) {}

  bool Null() { return mDocument.Null(); }
  bool Bool(bool b) { return mDocument.Bool(b); }
  bool Int(int i) { return mDocument.Int(i); }
  bool Uint(unsigned i) { return mDocument.Uint(i); }
  bool Int64(std::int64_t i) { return mDocument.Int64(i); }
  bool Uint64(std::uint64_t i) { return mDocument.Uint64(i); }
  bool Double(double d) { return mDocument.Double(d); }
  // Integers take the reader's own types; anything else is the nearest double. `text` is
  // zero-terminated.
  bool RawNumber(const char* text, rapidjson::SizeType length, bool)
  {
    const char* end = text + length;
    const bool minus = *text == '-';
    if (std::none_of(text, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }))
    {
      std::uint64_t magnitude = 0;
      if (std::from_chars(text + (minus ? 1 : 0), end, magnitude).ec == std::errc())
      {
        if (!minus)
          return magnitude <= std::numeric_limits<unsigned>::max() ? mDocument.Uint(static_cast<unsigned>(magnitude))
                                                                   : mDocument.Uint64(magnitude);
        if (magnitude <= std::uint64_t{1} << 31)
          return mDocument.Int(static_cast<int>(-static_cast<std::int64_t>(magnitude)));
        if (magnitude <= std::uint64_t{1} << 63)
          return mDocument.Int64(static_cast<std::int64_t>(~magnitude + 1));
      }
    }
    double value = 0;
    if (std::from_chars(text, end, value).ec == std::errc::result_out_of_range)
    {
      // Underflow rounds to zero or the nearest subnormal; overflow has no double.
      value = strtod_l(text, nullptr, cLocale());
      if (std::isinf(value))
      {
        mNumberTooBig = true;
        return false;
      }
    }
    return mDocument.Double(value);
  }
  bool String(const char* text, rapidjson::SizeType length, bool copy) { return mDocument.String(text, length, copy); }
  bool Key(const char* text, rapidjson::SizeType length, bool copy) { return mDocument.Key(text, length, copy); }
  bool StartObject() { return enter() && mDocument.StartObject(); }
  bool EndObject(rapidjson::SizeType count)
  {
    --mDepth;
    return mDocument.EndObject(count);
  }
  bool StartArray() { return enter() && mDocument.StartArray(); }
  bool EndArray(rapidjson::SizeType count)
  {
    --mDepth;
    return mDocument.EndArray(count);
  }

  bool isTooDeep() const { return mTooDeep; }
  bool isNumberTooBig() const { return mNumberTooBig; }

private:
  bool enter()
  {
    if (mDepth == kMaxJsonDepth)
    {
      mTooDeep = true;
      return false;
    }
    ++mDepth;
    return true;
  }

  rapidjson::Document& mDocument;
  std::size_t mDepth = 0;
  bool mTooDeep = false;
  bool mNumberTooBig = false;
};

// The whole file through the virtual filesystem, parsed. Throws filesystem_error
// "Failed opening/closing file" when the file cannot be opened, read or closed.
ParseResult readJsonFromFile(const filesystem::path& p)
{
  const std::string bytes = filesystem::readFileIntoString(p);
  return parseJson(bytes.data(), bytes.size());
}

filesystem::path resolveOrThrow(const network::uri& uri, const JsonInput::UriResolver& resolver)
{
  std::optional<filesystem::path> resolved = resolver(uri);
  if (!resolved)
    throw std::runtime_error("Failed to resolve URI " + uri.string() + ".");
  return std::move(*resolved);
}

} // namespace

ParseResult parseJson(const char* text, std::size_t length)
{
  if (length == 0)
    text = "";
  ParseResult result(std::in_place_index<0>);
  rapidjson::Document& document = std::get<0>(result);

  rapidjson::MemoryStream bytes(text, length);
  rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(bytes);
  rapidjson::Reader reader;
  rapidjson::ParseResult outcome;
  bool tooDeep = false;
  bool numberTooBig = false;
  auto parse = [&](rapidjson::Document& target)
  {
    DocumentBuilder builder(target);
    outcome = reader.Parse<rapidjson::kParseNumbersAsStringsFlag>(input, builder);
    tooDeep = builder.isTooDeep();
    numberTooBig = builder.isNumberTooBig();
    return !outcome.IsError();
  };
  document.Populate(parse);

  if (tooDeep)
    result = detail::tooDeepErrorText(outcome.Offset() - 1);
  else if (numberTooBig)
    result = detail::parseErrorText(outcome.Offset(), rapidjson::kParseErrorNumberTooBig);
  else if (outcome.IsError())
    result = detail::parseErrorText(outcome.Offset(), outcome.Code());
  else if (bytes.Tell() < length)
    // The reader stops at a zero byte as at the end; a zero byte inside the buffer is more content.
    result = detail::parseErrorText(bytes.Tell(), rapidjson::kParseErrorDocumentRootNotSingular);
  return result;
}

std::string writeJson(const rapidjson::Document& document)
{
  rapidjson::StringBuffer buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
  writer.SetIndent(' ', 2);
  if (!document.Accept(writer))
    throw std::runtime_error("JSON text cannot hold a NaN or infinite number");
  std::string text(buffer.GetString(), buffer.GetSize());
  text += '\n';
  return text;
}

JsonInput::JsonInput(const network::uri& uri, const UriResolver& resolver)
    : moPath(resolveOrThrow(uri, resolver)), mResult(readJsonFromFile(*moPath)), moUri(uri)
{
}

JsonInput::JsonInput(const filesystem::path& p)
    : moPath(p), mResult(readJsonFromFile(p)), moUri(uri_utils::fromPath(filesystem::canonical(p)))
{
}

JsonInput::JsonInput(const std::string& text, std::optional<network::uri> uri)
    : JsonInput(text.data(), text.size(), std::move(uri))
{
}

JsonInput::JsonInput(const char* bytes, std::size_t size, std::optional<network::uri> uri)
    : mResult(parseJson(bytes, size)), moUri(std::move(uri))
{
}

JsonInput::JsonInput(const char* text, std::optional<network::uri> uri)
    : JsonInput(text, std::strlen(text), std::move(uri))
{
}

JsonInput::JsonInput(rapidjson::Document&& document, std::optional<network::uri> uri)
    : mResult(std::in_place_index<0>), moUri(std::move(uri))
{
  std::get<0>(mResult).Swap(document);
}

JsonInput::JsonInput(std::istream& stream, std::optional<network::uri> uri)
    : JsonInput(std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()), std::move(uri))
{
}

const rapidjson::Document& JsonInput::jsonDoc() const
{
  if (const auto* error = std::get_if<std::string>(&mResult))
    throw std::runtime_error(*error);
  return std::get<0>(mResult);
}

rapidjson::Document& JsonInput::jsonDoc()
{
  return const_cast<rapidjson::Document&>(std::as_const(*this).jsonDoc());
}

} // namespace vantrel::json_utils
