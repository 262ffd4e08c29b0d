#include "../fuzz/FuzzEntries.h"
#include "../fuzz/SessionFuzzEntries.h"
#include "../fuzz/WireFuzzEntries.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// The committed seed corpus of one fuzz target, found from the source tree
// CTest names, or from the repository's or the library's folder.
fs::path corpus(const char* name)
{
  const char* source = std::getenv("VANTREL_SOURCE_DIR");
  const fs::path root = source != nullptr ? fs::path(source) : fs::current_path();
  const fs::path inRepository = root / "modules/flip/fuzz/corpus" / name;
  return fs::exists(inRepository) ? inRepository : fs::current_path() / "fuzz/corpus" / name;
}

std::vector<uint8_t> contents(const fs::path& path)
{
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

template <class Entry>
void replay(const char* name, Entry entry)
{
  const fs::path folder = corpus(name);
  ASSERT_TRUE(fs::is_directory(folder)) << folder;
  size_t replayed = 0;
  for (const auto& file : fs::directory_iterator(folder))
  {
    SCOPED_TRACE(file.path().string());
    const std::vector<uint8_t> bytes = contents(file.path());
    EXPECT_TRUE(entry(bytes.data(), bytes.size()));
    ++replayed;
  }
  EXPECT_GT(replayed, 0u);
}

TEST(FuzzCorpus, EveryBinaryDocumentSeedIsRefusedOrReadConsistently)
{
  replay("binary", flip_fuzz::read_binary_document);
}

TEST(FuzzCorpus, EveryTextSeedDecodesConsistentlyOrIsRefused)
{
  replay("codec", flip_fuzz::decode_texts);
}

TEST(FuzzCorpus, EveryPayloadSeedIsRefusedOrEncodesBackToItsBytes)
{
  replay("payload", flip_fuzz::decode_payloads);
}

TEST(FuzzCorpus, EveryPacketStreamSeedIsCutAsAnIndependentReadingCutsIt)
{
  replay("packet", flip_fuzz::receive_packets);
}

TEST(FuzzCorpus, EveryMessageSeedIsRefusedOrDecodedConsistently)
{
  replay("message", flip_fuzz::decode_message);
}

TEST(FuzzCorpus, EveryWebSocketSeedIsParsedWithinItsCaps)
{
  replay("websocket", flip_fuzz::parse_websocket);
}

TEST(FuzzCorpus, EverySessionSeedLeavesTheServerConsistent)
{
  replay("session", flip_fuzz::drive_session);
}

} // namespace
