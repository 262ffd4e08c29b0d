#include "TestModel.h"
#include "detail/RandomDevice.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "flip/detail/KeyBlob.h"
#include "flip/detail/KeyFloat.h"
#include "flip/detail/KeyRandom.h"
#include "vantrel/testing/DeathTest.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;
using flip::KeyFloat;
using flip_test::fatalIn;

template <class Key>
Bytes streamForm(const Key& key)
{
  Bytes bytes;
  flip::StreamBinOut out(bytes);
  key.write(out);
  return bytes;
}

// The stream form of a float key: number of bits, byte count, bytes.
Bytes floatForm(uint64_t nbrBits, const Bytes& data)
{
  Bytes bytes;
  flip::StreamBinOut out(bytes);
  out << nbrBits << data;
  return bytes;
}

TEST(KeyFloatOrder, ComparesUnsignedBytesWithAProperPrefixFirst)
{
  struct Case
  {
    const char* name;
    Bytes smaller;
    Bytes larger;
  };
  const Case cases[] = {
      {"zero before everything", {}, {0x01}},
      {"prefix first", {0x40}, {0x40, 0x80}},
      {"first difference decides", {0x40, 0x80}, {0x41}},
      {"bytes are unsigned", {0x7F}, {0x80}},
      {"elements before one", {0x7F, 0xFF, 0x80}, {0x80}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const KeyFloat smaller(c.smaller);
    const KeyFloat larger(c.larger);
    EXPECT_TRUE(smaller < larger);
    EXPECT_FALSE(larger < smaller);
    EXPECT_NE(smaller, larger);
    EXPECT_EQ(smaller, KeyFloat(c.smaller));
  }
  EXPECT_EQ(KeyFloat::make_one(), KeyFloat::one);
  EXPECT_EQ(KeyFloat::one.get(), Bytes{0x80});
  EXPECT_TRUE(KeyFloat::zero.get().empty());
}

TEST(KeyFloatOrder, TheNumberOfBitsIsThePositionOfTheLastOneBit)
{
  EXPECT_EQ(streamForm(KeyFloat(Bytes{0x40, 0x80})), floatForm(9, {0x40, 0x80}));
  EXPECT_EQ(streamForm(KeyFloat(Bytes{0x41})), floatForm(8, {0x41}));
  EXPECT_EQ(streamForm(KeyFloat::one), floatForm(1, {0x80}));
  EXPECT_EQ(streamForm(KeyFloat::zero), floatForm(0, {}));
  EXPECT_TRUE(KeyFloat(Bytes{0x40, 0x80}).is_valid());
  EXPECT_FALSE(KeyFloat(Bytes{0x40, 0x00}).is_valid());
  EXPECT_FALSE(KeyFloat(Bytes{0x80, 0x01}).is_valid());
  EXPECT_FALSE(KeyFloat(Bytes{0x81}).is_valid());
}

class KeyFloatGeneration : public ::testing::Test
{
protected:
  void SetUp() override { flip::RandomDevice::use().reseed(kSeed); }

  static constexpr uint32_t kSeed = 20261217;
};

TEST_F(KeyFloatGeneration, AKeyBetweenZeroAndOneHasSevenBytesEndingInANonZeroByte)
{
  for (int i = 0; i < 200; ++i)
  {
    const KeyFloat key = KeyFloat::generate(KeyFloat::zero, KeyFloat::one);
    const Bytes bytes = key.get();
    ASSERT_GE(bytes.size(), 7u);
    EXPECT_LE(bytes.front(), 0x7F);
    EXPECT_NE(bytes.back(), 0);
    // Only a drawn zero byte lengthens the key.
    if (bytes.size() > 7)
    {
      EXPECT_EQ(bytes[6], 0);
    }
    EXPECT_TRUE(key.is_valid());
    EXPECT_TRUE(KeyFloat::zero < key && key < KeyFloat::one);
  }
}

TEST_F(KeyFloatGeneration, NeighboursThatDifferInTheLowestBitKeepTheLeftByte)
{
  const KeyFloat left(Bytes{0x40});
  const KeyFloat right(Bytes{0x41});
  for (int i = 0; i < 50; ++i)
  {
    const Bytes bytes = KeyFloat::generate(left, right).get();
    ASSERT_GE(bytes.size(), 7u);
    EXPECT_EQ(bytes.front(), 0x40);
    EXPECT_NE(bytes.back(), 0);
  }
}

TEST_F(KeyFloatGeneration, ALeftKeyThatPrefixesTheRightOneStaysThePrefix)
{
  const KeyFloat left(Bytes{0x40});
  const KeyFloat right(Bytes{0x40, 0x80});
  for (int i = 0; i < 50; ++i)
  {
    const KeyFloat key = KeyFloat::generate(left, right);
    const Bytes bytes = key.get();
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0x40);
    EXPECT_LT(bytes[1], 0x80);
    EXPECT_TRUE(left < key && key < right);
  }
}

TEST_F(KeyFloatGeneration, TheSameSeedGivesTheSameKeys)
{
  const KeyFloat first = KeyFloat::generate(KeyFloat::zero, KeyFloat::one);
  flip::RandomDevice::use().reseed(kSeed);
  EXPECT_EQ(KeyFloat::generate(KeyFloat::zero, KeyFloat::one), first);
}

TEST(KeyFloatDeterministic, KeysAppendedAtTheEndGrowByOneByteEach)
{
  const KeyFloat first = KeyFloat::generate_deterministic(KeyFloat::zero, KeyFloat::one);
  EXPECT_EQ(streamForm(first), floatForm(9, {0x7F, 0x80}));
  EXPECT_EQ(KeyFloat::generate_deterministic(KeyFloat::zero, KeyFloat::one), first);
  const KeyFloat second = KeyFloat::generate_deterministic(first, KeyFloat::one);
  EXPECT_EQ(streamForm(second), floatForm(17, {0x7F, 0xFF, 0x80}));
  EXPECT_TRUE(first.is_valid());
  EXPECT_TRUE(second.is_valid());
}

// Random insertions at random places of a growing array of keys: every new key
// lies strictly between its neighbours and is canonical, for both generators.
TEST(KeyFloatProperty, KeysMadeBetweenNeighboursAreAlwaysStrictlyBetween)
{
  for (const bool deterministic : {false, true})
  {
    const uint32_t seed = deterministic ? 7 : 11;
    SCOPED_TRACE(::testing::Message() << "seed " << seed << (deterministic ? " deterministic" : " random"));
    flip::RandomDevice::use().reseed(seed);
    std::mt19937 places(seed);
    std::vector<KeyFloat> keys;
    for (int i = 0; i < 2000; ++i)
    {
      const size_t at = std::uniform_int_distribution<size_t>(0, keys.size())(places);
      const KeyFloat& left = at == 0 ? KeyFloat::zero : keys[at - 1];
      const KeyFloat& right = at == keys.size() ? KeyFloat::one : keys[at];
      KeyFloat key = deterministic ? KeyFloat::generate_deterministic(left, right) : KeyFloat::generate(left, right);
      ASSERT_TRUE(left < key && key < right) << "insertion " << i << " at " << at;
      ASSERT_TRUE(key.is_valid()) << "insertion " << i;
      keys.insert(keys.begin() + static_cast<ptrdiff_t>(at), std::move(key));
    }
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  }
}

TEST(KeyFloatDeathTest, GeneratingBetweenKeysNotInOrderIsFatal)
{
  const KeyFloat a(Bytes{0x40});
  const KeyFloat b(Bytes{0x41});
  const std::string source = fatalIn("modules/flip/src/detail/KeyFloat");
  VANTREL_EXPECT_ASSERTION_DEATH(KeyFloat::generate(a, a), source);
  VANTREL_EXPECT_ASSERTION_DEATH(KeyFloat::generate(b, a), source);
  VANTREL_EXPECT_ASSERTION_DEATH(KeyFloat::generate_deterministic(a, a), source);
  VANTREL_EXPECT_ASSERTION_DEATH(KeyFloat::generate_deterministic(b, a), source);
}

TEST(KeyStreamForms, KeysRoundTripThroughTheirStreamForm)
{
  flip::RandomDevice::use().reseed(3);
  const KeyFloat floatKey = KeyFloat::generate(KeyFloat::zero, KeyFloat::one);
  const flip::KeyRandom randomKey;
  const flip::KeyBlob blobKey(std::string("track"));

  Bytes bytes;
  flip::StreamBinOut out(bytes);
  floatKey.write(out);
  randomKey.write(out);
  blobKey.write(out);
  EXPECT_EQ(bytes.size(), 16 + floatKey.get().size() + 20 + 8 + 5);

  flip::StreamBinIn in(bytes);
  KeyFloat floatRead;
  flip::KeyRandom randomRead(flip::KeyRandom::Bytes{});
  flip::KeyBlob blobRead;
  floatRead.read(in);
  randomRead.read(in);
  blobRead.read(in);
  EXPECT_TRUE(in.is_eos());
  EXPECT_EQ(floatRead, floatKey);
  EXPECT_EQ(streamForm(floatRead), streamForm(floatKey));
  EXPECT_EQ(randomRead, randomKey);
  EXPECT_EQ(blobRead, blobKey);
}

TEST(KeyStreamForms, MalformedFloatKeysAreRefusedAndChangeNothing)
{
  struct Case
  {
    const char* name;
    Bytes stream;
    bool accepted;
  };
  Bytes hugeBits;
  {
    flip::StreamBinOut out(hugeBits);
    // 2^32 bits, and no bytes behind: refused before any byte is read.
    out << uint64_t(0x100000000ULL);
  }
  Bytes truncated = floatForm(9, {0x40, 0x80});
  truncated.pop_back();
  const Case cases[] = {
      {"2^32 bits", hugeBits, false},
      {"9 bits in one byte", floatForm(9, {0x40}), false},
      {"last bit not 1", floatForm(8, {0x40}), false},
      // Half of all generated keys end like this one.
      {"eight bits ending in 1", floatForm(8, {0x41}), true},
      {"one", floatForm(1, {0x80}), true},
      {"zero", floatForm(0, {}), true},
      {"two bytes starting with 0x80", floatForm(9, {0x80, 0x80}), false},
      {"bits beyond the end", floatForm(1, {0xC0}), false},
      {"zero bits with a byte", floatForm(0, {0x00}), false},
      {"bytes missing", truncated, false},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const KeyFloat before(Bytes{0x40, 0x80});
    KeyFloat key(before);
    flip::StreamBinIn in(c.stream);
    if (c.accepted)
    {
      key.read(in);
      EXPECT_TRUE(key.is_valid());
      EXPECT_EQ(streamForm(key), c.stream);
      continue;
    }
    try
    {
      key.read(in);
      ADD_FAILURE() << "expected a refusal";
    }
    catch (const std::runtime_error& error)
    {
      const std::string what = error.what();
      EXPECT_TRUE(what == "void flip::KeyFloat::read(StreamBinIn &)" || what.rfind("StreamBinIn &", 0) == 0) << what;
    }
    EXPECT_EQ(in.tell(), 0u);
    EXPECT_EQ(streamForm(key), streamForm(before));
  }
}

TEST(KeyBlobForms, TextsNumbersAndBytesGiveTheirBytes)
{
  EXPECT_EQ(flip::KeyBlob(uint64_t(1)).get(), (Bytes{0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(flip::KeyBlob("abc").get(), (Bytes{0x61, 0x62, 0x63}));
  EXPECT_EQ(flip::KeyBlob(std::string("abc")), flip::KeyBlob("abc"));
  EXPECT_EQ(flip::KeyBlob(Bytes{0x61, 0x62, 0x63}), flip::KeyBlob("abc"));
  EXPECT_TRUE(flip::KeyBlob() < flip::KeyBlob(Bytes{0x00}));
  EXPECT_TRUE(flip::KeyBlob("ab") < flip::KeyBlob("abc"));
  EXPECT_TRUE(flip::KeyBlob("abc") < flip::KeyBlob(Bytes{0xFF}));
  EXPECT_EQ(streamForm(flip::KeyBlob("abc")), (Bytes{0, 0, 0, 0, 0, 0, 0, 3, 0x61, 0x62, 0x63}));
}

TEST(KeyRandomForms, RandomKeysCompareByTheirFirstDifferingByte)
{
  flip::KeyRandom::Bytes low{};
  low[5] = 0x7F;
  flip::KeyRandom::Bytes high{};
  high[5] = 0x80;
  EXPECT_TRUE(flip::KeyRandom(low) < flip::KeyRandom(high));
  EXPECT_FALSE(flip::KeyRandom(high) < flip::KeyRandom(low));
  EXPECT_EQ(flip::KeyRandom(low).get(), low);
  EXPECT_NE(flip::KeyRandom(), flip::KeyRandom());
}

TEST(RandomDeviceDraws, TwentyBytesAreFiveOutputsLeastSignificantByteFirst)
{
  flip::RandomDevice::use().reseed(42);
  std::array<uint8_t, 20> bytes{};
  flip::RandomDevice::use().get(bytes);
  const uint8_t single = flip::RandomDevice::use().get();

  std::seed_seq sequence{uint32_t(42)};
  std::mt19937 engine(sequence);
  for (size_t i = 0; i < 20; i += 4)
  {
    const uint32_t value = static_cast<uint32_t>(engine());
    EXPECT_EQ(bytes[i], value & 0xFF);
    EXPECT_EQ(bytes[i + 3], value >> 24);
  }
  EXPECT_EQ(single, engine() & 0xFF);
}

} // namespace
