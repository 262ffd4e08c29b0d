// Session data in its byte form: sections written in order, read in any
// order, and malformed bytes refused without touching the session; signals
// in their stream form.

#include "BackEndTreeHelpers.h"
#include "FlipTestHelpers.h"
#include "flip/DataConsumerMemory.h"
#include "flip/DataProviderMemory.h"
#include "flip/SessionData.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "flip/detail/SignalData.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<uint8_t>;

using flip_test::bytesOf;
using flip_test::fullSession;

void append(Bytes& bytes, std::initializer_list<uint64_t> numbers, size_t width)
{
  for (const uint64_t number : numbers)
    for (size_t i = width; i-- > 0;)
      bytes.push_back(static_cast<uint8_t>(number >> (8 * i)));
}

void appendTag(Bytes& bytes, const char* tag)
{
  for (size_t i = 0; i < 4; ++i)
    bytes.push_back(static_cast<uint8_t>(tag[i]));
}

Bytes header()
{
  Bytes bytes;
  appendTag(bytes, "joy!");
  appendTag(bytes, "flss");
  return bytes;
}

TEST(SessionData, AnEmptySessionIsTheKnownBytesAndReadsBackEmpty)
{
  const Bytes bytes = bytesOf(flip::SessionData());
  Bytes expected = header();
  appendTag(expected, "beir");
  // The empty tree: no version, one type name (the empty one), no other
  // names, and a root under the null Ref without members.
  appendTag(expected, "joy!");
  appendTag(expected, "flip");
  append(expected, {0, 1, 0}, 8);
  append(expected, {0}, 4);
  append(expected, {0, 0, 0, 0, 0, 0}, 8);
  append(expected, {0}, 4);
  append(expected, {0}, 8);
  for (const char* tag : {"rids", "tids", "pend"})
  {
    appendTag(expected, tag);
    append(expected, {0}, 8);
  }
  appendTag(expected, "end!");
  EXPECT_EQ(bytes, expected);

  flip::SessionData read;
  flip::DataProviderMemory provider(bytes);
  ASSERT_TRUE(read.read(provider));
  EXPECT_TRUE(read.tree.empty());
  EXPECT_EQ(bytesOf(read), bytes) << "an empty tree read back writes the same bytes";
}

TEST(SessionData, LastRefsAreWrittenInRefOrder)
{
  flip::SessionData session;
  session.last_refs.update(flip::Ref::make(3, 5, 1));
  session.last_refs.update(flip::Ref::make(3, 4, 1025));
  Bytes bytes;
  flip::DataConsumerMemory consumer(bytes);
  session.write_last_refs(consumer);
  Bytes expected;
  append(expected, {2, 3, 4, 1025, 3, 5, 1}, 8);
  EXPECT_EQ(bytes, expected);
}

TEST(SessionData, ASessionReadsBackWithEverySection)
{
  const flip::SessionData written = fullSession();
  const Bytes bytes = bytesOf(written);
  flip::SessionData read;
  flip::DataProviderMemory provider(bytes);
  ASSERT_TRUE(read.read(provider));
  EXPECT_EQ(provider.tell(), bytes.size());
  EXPECT_TRUE(read.tree.equal(written.tree));
  EXPECT_EQ(read.tree.version, written.tree.version);
  EXPECT_EQ(read.last_refs.get(), written.last_refs.get());
  EXPECT_EQ(read.last_tx_ids.get(), written.last_tx_ids.get());
  ASSERT_EQ(read.transactions.size(), 2u);
  auto tx = read.transactions.begin();
  for (const flip::Transaction& expected : written.transactions)
  {
    EXPECT_EQ(tx->id(), expected.id());
    EXPECT_TRUE(tx->equal(expected));
    EXPECT_EQ(tx->impl_use_metadata_map(), expected.impl_use_metadata_map());
    ++tx;
  }
  EXPECT_EQ(bytesOf(read), bytes);
}

TEST(SessionData, SectionsComeInAnyOrderAndUnknownTagsAreSkipped)
{
  Bytes bytes = header();
  appendTag(bytes, "rids");
  append(bytes, {1, 3, 4, 7}, 8);
  appendTag(bytes, "xxxx");
  appendTag(bytes, "rids");
  append(bytes, {2, 3, 4, 1025, 3, 4, 9}, 8);
  appendTag(bytes, "end!");
  flip::SessionData session;
  flip::DataProviderMemory provider(bytes);
  ASSERT_TRUE(session.read(provider));
  EXPECT_EQ(session.last_refs.get(), (std::set<flip::Ref>{flip::Ref::make(3, 4, 1025)}));
  EXPECT_TRUE(session.tree.empty());
  EXPECT_TRUE(session.transactions.empty());
}

TEST(SessionData, MalformedBytesAreRefusedAndTheSessionStaysAsItWas)
{
  const Bytes good = bytesOf(fullSession());
  struct Case
  {
    const char* name;
    Bytes bytes;
  };
  Bytes plainDocument = flip_test::binaryOf(fullSession().tree);
  Bytes truncated(good.begin(), good.end() - 4);
  Bytes invalidRef = header();
  appendTag(invalidRef, "rids");
  append(invalidRef, {1, 0, 5, 1}, 8); // user 0 belongs to the root actor alone
  appendTag(invalidRef, "end!");
  Bytes badTransaction = header();
  appendTag(badTransaction, "pend");
  append(badTransaction, {1, 3, 0, 0, 0}, 8); // three bytes of a 41-byte form
  appendTag(badTransaction, "end!");
  Bytes hugeCount = header();
  appendTag(hugeCount, "pend");
  append(hugeCount, {1, ~uint64_t{0}}, 8);
  const Case cases[] = {
      {"a plain binary document", plainDocument},
      {"data that stop before the end tag", truncated},
      {"an invalid Ref", invalidRef},
      {"a transaction that does not read", badTransaction},
      {"a byte count beyond the data", hugeCount},
      {"nothing", {}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    flip::SessionData session = fullSession();
    const Bytes before = bytesOf(session);
    flip::DataProviderMemory provider(c.bytes);
    EXPECT_FALSE(session.read(provider));
    EXPECT_EQ(provider.tell(), 0u);
    EXPECT_EQ(bytesOf(session), before);
  }
}

TEST(SessionData, AWrongHeaderThrowsFromReadHeader)
{
  Bytes bytes;
  appendTag(bytes, "joy!");
  appendTag(bytes, "flip");
  flip::SessionData session;
  flip::DataProviderMemory provider(bytes);
  try
  {
    session.read_header(provider);
    FAIL() << "no exception";
  }
  catch (const std::runtime_error& error)
  {
    EXPECT_STREQ(error.what(), "void flip::SessionData::read_header(DataProviderBase &)");
  }
}

TEST(SignalData, ASignalIsFortyOneBytesForAOneBytePayloadAndReadsBack)
{
  const flip::SignalData signal(12, flip::Ref::make(1, 2, 3), 7, {0x2a});
  Bytes bytes;
  flip::StreamBinOut out(bytes);
  signal.write(out);
  EXPECT_EQ(bytes.size(), 41u);
  flip::SignalData read;
  flip::StreamBinIn in(bytes);
  read.read(in);
  EXPECT_EQ(read.type_id, 12u);
  EXPECT_EQ(read.ref, flip::Ref::make(1, 2, 3));
  EXPECT_EQ(read.type, 7u);
  EXPECT_EQ(read.data, Bytes{0x2a});
}

} // namespace
