#include "flip/DataConsumerMemory.h"
#include "flip/DataProviderMemory.h"
#include "flip/Ref.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"

#include <cmath>
#include <cstring>
#include <endian.h>
#include <gtest/gtest.h>
#include <limits>
#include <list>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

// Reference encoder, independent of the streams: the C library's byte-order
// conversions over the value's object representation.
template <class T>
Bytes reference(T value)
{
  uint8_t bytes[sizeof(T)];
  if constexpr (sizeof(T) == 1)
  {
    std::memcpy(bytes, &value, 1);
  }
  else if constexpr (sizeof(T) == 2)
  {
    uint16_t raw;
    std::memcpy(&raw, &value, 2);
    raw = htobe16(raw);
    std::memcpy(bytes, &raw, 2);
  }
  else if constexpr (sizeof(T) == 4)
  {
    uint32_t raw;
    std::memcpy(&raw, &value, 4);
    raw = htobe32(raw);
    std::memcpy(bytes, &raw, 4);
  }
  else
  {
    uint64_t raw;
    std::memcpy(&raw, &value, 8);
    raw = htobe64(raw);
    std::memcpy(bytes, &raw, 8);
  }
  return Bytes(bytes, bytes + sizeof(T));
}

Bytes referenceSized(const Bytes& payload)
{
  Bytes bytes = reference<uint64_t>(payload.size());
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  return bytes;
}

template <class T>
Bytes written(T value)
{
  Bytes bytes;
  flip::StreamBinOut out(bytes);
  out << value;
  return bytes;
}

template <class T>
T readBack(const Bytes& bytes)
{
  flip::StreamBinIn in(bytes);
  T value{};
  in >> value;
  EXPECT_TRUE(in.is_eos());
  return value;
}

template <class T>
std::string refusal(const Bytes& bytes)
{
  flip::StreamBinIn in(bytes);
  T value{};
  try
  {
    in >> value;
  }
  catch (const std::runtime_error& error)
  {
    EXPECT_EQ(in.tell(), 0u) << "a refused read leaves the position where it was";
    return error.what();
  }
  return "";
}

template <class T>
void expectGoldenRoundTrip(const std::vector<T>& values)
{
  for (const T& value : values)
  {
    SCOPED_TRACE(::testing::PrintToString(value));
    EXPECT_EQ(written(value), reference(value));
    const T back = readBack<T>(reference(value));
    EXPECT_EQ(std::memcmp(&back, &value, sizeof(T)), 0);
  }
}

TEST(StreamBin, EveryNumberKindIsWrittenAndReadBigEndianAsAnIndependentEncoderDoes)
{
  expectGoldenRoundTrip<bool>({false, true});
  expectGoldenRoundTrip<char>({'\0', 'a', '\x7f', '\x80'});
  expectGoldenRoundTrip<signed char>({-128, -1, 0, 127});
  expectGoldenRoundTrip<unsigned char>({0, 1, 0xfe, 0xff});
  expectGoldenRoundTrip<short>({std::numeric_limits<short>::min(), -2, 0, 0x1234});
  expectGoldenRoundTrip<unsigned short>({0, 0x1234, 0xffff});
  expectGoldenRoundTrip<int>({std::numeric_limits<int>::min(), -1, 0, 0x12345678});
  expectGoldenRoundTrip<unsigned int>({0, 0x6a6f7921, 0xffffffff});
  expectGoldenRoundTrip<long long>({std::numeric_limits<long long>::min(), -2, 0, 0x0102030405060708});
  expectGoldenRoundTrip<unsigned long long>({0, 0x666c6970726f6f74, std::numeric_limits<uint64_t>::max()});
  expectGoldenRoundTrip<int64_t>({-3, std::numeric_limits<int64_t>::max()});
  expectGoldenRoundTrip<uint64_t>({7, uint64_t(1) << 63});
  expectGoldenRoundTrip<float>(
      {0.0f, -0.0f, 1.0f, -1.5f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min()});
  expectGoldenRoundTrip<double>({0.0, -0.0, 1.0, 3.141592653589793, -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::max()});
}

TEST(StreamBin, KnownValuesHaveTheirDocumentedBytes)
{
  struct Case
  {
    const char* name;
    Bytes actual;
    Bytes expected;
  };
  const Case cases[] = {
      {"joy!", written(uint32_t(0x6a6f7921)), {0x6a, 0x6f, 0x79, 0x21}},
      {"int -1", written(int(-1)), {0xff, 0xff, 0xff, 0xff}},
      {"long long -2", written(static_cast<long long>(-2)), {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xfe}},
      {"double 1.0", written(1.0), {0x3f, 0xf0, 0, 0, 0, 0, 0, 0}},
      {"float 1.0", written(1.0f), {0x3f, 0x80, 0, 0}},
      {"string abc", written(std::string("abc")), {0, 0, 0, 0, 0, 0, 0, 3, 0x61, 0x62, 0x63}},
      {"empty bytes", written(Bytes{}), Bytes(8, 0)},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual, c.expected);
  }
}

TEST(StreamBin, StringsAndByteVectorsCarryTheirLength)
{
  const Bytes payload{0x00, 0xff, 0x10};
  EXPECT_EQ(written(payload), referenceSized(payload));
  EXPECT_EQ(readBack<Bytes>(referenceSized(payload)), payload);
  const std::string text("h\0llo", 5);
  EXPECT_EQ(written(text), referenceSized(Bytes(text.begin(), text.end())));
  EXPECT_EQ(readBack<std::string>(written(text)), text);
}

TEST(StreamBin, CompositeFormsAreCountThenElements)
{
  Bytes bytes;
  flip::StreamBinOut out(bytes);
  out << std::map<std::string, std::string>{{"b", "2"}, {"a", "1"}};
  Bytes expected = reference<uint64_t>(2);
  for (const char* text : {"a", "1", "b", "2"})
  {
    const Bytes sized = referenceSized(Bytes(text, text + 1));
    expected.insert(expected.end(), sized.begin(), sized.end());
  }
  EXPECT_EQ(bytes, expected);

  std::map<std::string, std::string> map{{"z", "kept"}};
  flip::StreamBinIn in(bytes);
  in >> map;
  EXPECT_EQ(map, (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}, {"z", "kept"}}));
}

TEST(StreamBin, AMapReadKeepsTheFirstValueOfARepeatedKey)
{
  Bytes bytes;
  flip::StreamBinOut out(bytes);
  out << uint64_t(2) << uint32_t(1) << std::string("a") << uint32_t(1) << std::string("b");
  std::map<uint32_t, std::string> map;
  flip::StreamBinIn in(bytes);
  in >> map;
  EXPECT_EQ(map, (std::map<uint32_t, std::string>{{1, "a"}}));
}

TEST(StreamBin, ARefIsThreeBigEndianNumbers)
{
  Bytes bytes;
  flip::StreamBinOut out(bytes);
  flip::Ref::make(1, 2, 3).write(out);
  Bytes expected;
  for (uint64_t n : {1, 2, 3})
  {
    const Bytes part = reference(n);
    expected.insert(expected.end(), part.begin(), part.end());
  }
  EXPECT_EQ(bytes, expected);
  flip::Ref ref;
  flip::StreamBinIn in(bytes);
  ref.read(in);
  EXPECT_EQ(ref, flip::Ref::make(1, 2, 3));
}

TEST(StreamBin, MalformedInputIsRefusedWithTheRefusingSignatureAndNothingConsumed)
{
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Case
  {
    const char* name;
    std::string actual;
    const char* expected;
  };
  Bytes overlongString = reference<uint64_t>(4);
  overlongString.insert(overlongString.end(), {'a', 'b', 'c'});
  Bytes hugeString = reference<uint64_t>(uint64_t(1) << 32);
  Bytes wrappingLength = reference<uint64_t>(std::numeric_limits<uint64_t>::max());
  wrappingLength.push_back('x');
  const Case cases[] = {
      {"bool 02", refusal<bool>({0x02}), "StreamBinIn &flip::StreamBinIn::operator>>(bool &)"},
      {"bool empty", refusal<bool>({}), "StreamBinIn &flip::StreamBinIn::operator>>(uint8_t &)"},
      {"char empty", refusal<char>({}), "StreamBinIn &flip::StreamBinIn::operator>>(uint8_t &)"},
      {"short 1 byte", refusal<short>({1}), "StreamBinIn &flip::StreamBinIn::operator>>(uint16_t &)"},
      {"int 3 bytes", refusal<int>({1, 2, 3}), "StreamBinIn &flip::StreamBinIn::operator>>(uint32_t &)"},
      {"uint64 7 bytes", refusal<uint64_t>(Bytes(7, 0)), "StreamBinIn &flip::StreamBinIn::operator>>(uint64_t &)"},
      {"float NaN", refusal<float>({0x7f, 0xc0, 0, 0}), "StreamBinIn &flip::StreamBinIn::operator>>(float &)"},
      {"double NaN", refusal<double>(reference(kNaN)), "StreamBinIn &flip::StreamBinIn::operator>>(double &)"},
      {"string one byte short", refusal<std::string>(overlongString),
       "StreamBinIn &flip::StreamBinIn::operator>>(std::string &)"},
      {"string of 2^32", refusal<std::string>(hugeString), "StreamBinIn &flip::StreamBinIn::operator>>(std::string &)"},
      {"bytes of 2^64-1", refusal<Bytes>(wrappingLength),
       "StreamBinIn &flip::StreamBinIn::operator>>(std::vector<uint8_t> &)"},
      {"string count cut", refusal<std::string>({0, 0}), "StreamBinIn &flip::StreamBinIn::operator>>(uint64_t &)"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual, c.expected);
  }
}

TEST(StreamBin, NaNIsRefusedOnWritingAndNothingIsAppended)
{
  Bytes bytes{0xaa};
  flip::StreamBinOut out(bytes);
  EXPECT_THROW(
      {
        try
        {
          out << std::numeric_limits<float>::quiet_NaN();
        }
        catch (const std::runtime_error& error)
        {
          EXPECT_STREQ(error.what(), "StreamBinOut &flip::StreamBinOut::operator<<(float)");
          throw;
        }
      },
      std::runtime_error);
  EXPECT_THROW(out << -std::numeric_limits<double>::quiet_NaN(), std::runtime_error);
  EXPECT_EQ(bytes, Bytes{0xaa});
}

TEST(StreamBin, PullHandsOutBytesInPlaceAndRefusesPastTheEnd)
{
  const Bytes bytes{1, 2, 3};
  flip::StreamBinIn in(bytes);
  EXPECT_EQ(in.pull(2), bytes.data());
  EXPECT_THROW(in.pull(2), std::runtime_error);
  EXPECT_THROW(in.pull(std::numeric_limits<size_t>::max()), std::runtime_error);
  EXPECT_EQ(in.pull(1), bytes.data() + 2);
  EXPECT_TRUE(in.is_eos());
  EXPECT_TRUE(flip::StreamBinIn(Bytes{}).is_eos());
}

TEST(StreamBin, AnInvalidRefTripleIsRefusedAndTheRefKeepsItsValue)
{
  for (const auto& triple : std::vector<std::array<uint64_t, 3>>{{0, 0, 1}, {5, 7, 0}, {0, 0x666c6970726f6f74, 0}})
  {
    Bytes bytes;
    flip::StreamBinOut out(bytes);
    out << triple[0] << triple[1] << triple[2];
    flip::Ref ref = flip::Ref::make(9, 9, 9);
    flip::StreamBinIn in(bytes);
    EXPECT_THROW(ref.read(in), std::runtime_error);
    EXPECT_EQ(ref, flip::Ref::make(9, 9, 9));
    EXPECT_EQ(in.tell(), 0u);
  }
}

TEST(DataStreams, ConsumerWritesTextsWithoutLengthAndRefusesNaN)
{
  Bytes bytes;
  flip::DataConsumerMemory consumer(bytes);
  consumer << std::string("abc") << "" << uint32_t(0x666c6970) << true << -1.0;
  Bytes expected{0x61, 0x62, 0x63, 0x66, 0x6c, 0x69, 0x70, 0x01};
  const Bytes minusOne = reference(-1.0);
  expected.insert(expected.end(), minusOne.begin(), minusOne.end());
  EXPECT_EQ(bytes, expected);
  EXPECT_THROW(consumer << std::numeric_limits<double>::quiet_NaN(), std::runtime_error);
  EXPECT_EQ(bytes, expected);
}

TEST(DataStreams, ProviderReadsTheSameEncodingsAndRefusesMalformedValues)
{
  Bytes bytes = reference<uint32_t>(0x6a6f7921);
  const Bytes seven = reference<uint64_t>(7);
  bytes.insert(bytes.end(), seven.begin(), seven.end());
  bytes.insert(bytes.end(), {'h', 'i', 0x02});
  const Bytes nan = reference(std::numeric_limits<double>::quiet_NaN());
  bytes.insert(bytes.end(), nan.begin(), nan.end());

  flip::DataProviderMemory provider(bytes);
  uint32_t tag = 0;
  uint64_t count = 0;
  provider >> tag >> count;
  EXPECT_EQ(tag, 0x6a6f7921u);
  EXPECT_EQ(count, 7u);
  EXPECT_EQ(provider.read_string(2), "hi");
  bool flag = false;
  EXPECT_THROW(provider >> flag, std::runtime_error);
  EXPECT_EQ(provider.tell(), 14u);
  provider.seek_relative(1);
  double value = 0.0;
  EXPECT_THROW(provider >> value, std::runtime_error);
  EXPECT_EQ(provider.tell(), 15u);
}

TEST(DataStreams, ProviderSeeksWithinBoundsAndNeverPullsPastTheEnd)
{
  const Bytes bytes(4, 0);
  flip::DataProviderMemory provider(bytes);
  provider.seek_start(4);
  EXPECT_THROW(provider.pull(1), std::runtime_error);
  EXPECT_THROW(provider.seek_start(5), std::runtime_error);
  provider.seek_start(0);
  EXPECT_THROW(provider.seek_relative(-1), std::runtime_error);
  provider.seek_relative(10);
  EXPECT_EQ(provider.tell(), 10u);
  EXPECT_THROW(provider.pull(0), std::runtime_error);
  provider.seek_relative(std::numeric_limits<ptrdiff_t>::max());
  const size_t far = provider.tell();
  EXPECT_THROW(provider.seek_relative(std::numeric_limits<ptrdiff_t>::max()), std::runtime_error);
  EXPECT_EQ(provider.tell(), far);
  EXPECT_THROW(provider.pull(1), std::runtime_error);
  provider.seek_start(1);
  EXPECT_THROW(provider.pull(std::numeric_limits<size_t>::max()), std::runtime_error);
  EXPECT_EQ(provider.tell(), 1u);
}

// One record of every kind, read in the order it was written.
struct Record
{
  bool flag = false;
  int16_t small = 0;
  int32_t medium = 0;
  int64_t large = 0;
  float single = 0.0f;
  double real = 0.0;
  std::string text;
  Bytes bytes;
  flip::Ref ref;
  std::map<std::string, std::string> metadata;

  void write(flip::StreamBinOut& out) const
  {
    out << flag << small << medium << large << single << real << text << bytes;
    ref.write(out);
    out << metadata;
  }

  void read(flip::StreamBinIn& in)
  {
    in >> flag >> small >> medium >> large >> single >> real >> text >> bytes;
    ref.read(in);
    in >> metadata;
  }
};

TEST(StreamBinFuzz, TruncatedAndCorruptedInputNeverCrashesAndIsRefusedCleanly)
{
  std::list<Record> records(3);
  int i = 0;
  for (auto& record : records)
  {
    record.flag = i % 2 == 0;
    record.small = static_cast<int16_t>(-7 * i);
    record.medium = 100000 * i;
    record.large = -(int64_t(1) << 40) * i;
    record.single = 0.25f * i;
    record.real = -1.5 * i;
    record.text = std::string(static_cast<size_t>(i) * 3, 'x');
    record.bytes = Bytes(static_cast<size_t>(i), 0xee);
    record.ref = flip::Ref::make(1, 2, 1 + 1024 * i);
    record.metadata = {{"label", "step " + std::to_string(i)}};
    ++i;
  }
  Bytes valid;
  flip::StreamBinOut out(valid);
  out << records;

  const uint32_t seed = 0x5eed2026;
  std::mt19937 random(seed);
  int refused = 0;
  for (int iteration = 0; iteration < 20000; ++iteration)
  {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", iteration " + std::to_string(iteration));
    Bytes input = valid;
    if (iteration % 2 == 0)
      input.resize(std::uniform_int_distribution<size_t>(0, valid.size())(random));
    const int flips = std::uniform_int_distribution<int>(0, 4)(random);
    for (int f = 0; f < flips && !input.empty(); ++f)
      input[std::uniform_int_distribution<size_t>(0, input.size() - 1)(random)] = static_cast<uint8_t>(random());

    std::list<Record> read;
    flip::StreamBinIn in(input);
    try
    {
      in >> read;
      EXPECT_LE(in.tell(), input.size());
      if (input == valid)
      {
        EXPECT_EQ(read.size(), 3u);
      }
    }
    catch (const std::runtime_error&)
    {
      ++refused;
      EXPECT_TRUE(read.empty()) << "a refused list leaves the destination as it was";
      EXPECT_EQ(in.tell(), 0u);
    }
  }
  EXPECT_GT(refused, 0);
}

} // namespace
