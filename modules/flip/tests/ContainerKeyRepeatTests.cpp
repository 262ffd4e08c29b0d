// A binary document from a file or a peer that lists one key twice in a
// container would have the second element read into the first element's
// node, mixing two elements into one. Every way such bytes come in refuses
// them. Documents written here never repeat a key, so written bytes with one
// key edited to repeat another stand for the corrupt input.

#include "BackEndTreeHelpers.h"
#include "ContainerModel.h"
#include "flip/Document.h"
#include "flip/SessionData.h"
#include "flip/StreamBinOut.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace flip_test;
using Bytes = std::vector<uint8_t>;

// The keys of a container node as the binary format writes them: a
// collection key as its 20 bytes, the others after their length.
std::vector<Bytes> writtenKeys(const TreeNode& container)
{
  std::vector<Bytes> keys;
  auto sized = [&](const std::vector<uint8_t>& key)
  {
    Bytes written;
    flip::StreamBinOut stream(written);
    stream << static_cast<uint64_t>(key.size());
    written.insert(written.end(), key.begin(), key.end());
    keys.push_back(written);
  };
  for (const auto& element : container.collection)
    keys.emplace_back(element.first.get().begin(), element.first.get().end());
  for (const auto& element : container.array)
    sized(element.first.get());
  for (const auto& element : container.map)
    sized(element.first.get());
  return keys;
}

// The bytes with the one place where `second` is written overwritten by `first`.
Bytes withKeyRepeated(const Bytes& bytes, const Bytes& first, const Bytes& second)
{
  const auto at = std::search(bytes.begin(), bytes.end(), second.begin(), second.end());
  EXPECT_NE(at, bytes.end());
  EXPECT_EQ(std::search(std::next(at), bytes.end(), second.begin(), second.end()), bytes.end()) << "key not unique";
  Bytes edited(bytes.begin(), at);
  edited.insert(edited.end(), first.begin(), first.end());
  edited.insert(edited.end(), at + static_cast<ptrdiff_t>(second.size()), bytes.end());
  return edited;
}

std::string refusalOf(const Bytes& bytes)
{
  flip::DataProviderMemory provider(bytes);
  flip::BackEndIR tree;
  try
  {
    flip::BackEndBinary().read(provider, tree);
  }
  catch (const std::runtime_error& error)
  {
    return error.what();
  }
  return "no refusal";
}

TEST(ContainerKeyRepeat, ADocumentWithAKeyListedTwiceIsRefusedOnEveryWayIn)
{
  struct Case
  {
    const char* name;
    const char* member;
    void (*fill)(Shelf&);
    const char* refusal;
  };
  const Case cases[] = {
      {"a collection (also the form of optionals and variants)", "mBag",
       [](Shelf& shelf)
       {
         shelf.mBag.emplace(1);
         shelf.mBag.emplace(2);
       },
       "void flip::BackEndBinary::read_collection(DataProviderBase &, BackEndIR::Type &)"},
      {"an array", "mList",
       [](Shelf& shelf)
       {
         shelf.mList.emplace(shelf.mList.end(), 1);
         shelf.mList.emplace(shelf.mList.end(), 2);
       },
       "void flip::BackEndBinary::read_array(DataProviderBase &, BackEndIR::Type &)"},
      {"a map", "mIndex",
       [](Shelf& shelf)
       {
         shelf.mIndex.emplace(flip::KeyBlob("one"), 1);
         shelf.mIndex.emplace(flip::KeyBlob("two"), 2);
       },
       "void flip::BackEndBinary::read_map(DataProviderBase &, BackEndIR::Type &)"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    flip::Document document(shelfModel(), 1, 0, 1);
    c.fill(document.root<Shelf>());
    document.commit();
    const flip::BackEndIR written = document.write();
    const TreeNode* container = nullptr;
    for (const auto& member : written.root.members)
      if (member.first == c.member)
        container = &member.second;
    ASSERT_NE(container, nullptr);
    const std::vector<Bytes> keys = writtenKeys(*container);
    ASSERT_EQ(keys.size(), 2u);

    // The tree alone, as a peer sends it.
    const Bytes bytes = binaryOf(written);
    flip::BackEndIR untouched;
    ASSERT_TRUE(readBinary(bytes, untouched));
    EXPECT_TRUE(untouched.equal(written));
    const Bytes repeated = withKeyRepeated(bytes, keys[0], keys[1]);
    EXPECT_EQ(refusalOf(repeated), c.refusal);
    flip::BackEndIR tree;
    EXPECT_FALSE(readBinary(repeated, tree));

    // A stored session, as a file or a server hands it over: refused, and
    // the session that reads it stays as it was.
    Bytes stored;
    flip::DataConsumerMemory consumer(stored);
    document.store().write(consumer);
    flip::SessionData session;
    flip::DataProviderMemory first(stored);
    ASSERT_TRUE(session.read(first));
    const Bytes storedRepeated = withKeyRepeated(stored, keys[0], keys[1]);
    flip::DataProviderMemory provider(storedRepeated);
    EXPECT_FALSE(session.read(provider));
    EXPECT_EQ(provider.tell(), 0u);
    EXPECT_TRUE(session.tree.equal(written));
  }
}

} // namespace
