#include "../fuzz/FuzzEntries.h"
#include "JsonDocumentLibTestHelpers.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

// The fuzz target's checks over its committed seeds and the test fixtures.
TEST(JsonDocumentFuzzCorpus, EverySeedReadsConsistently)
{
  const fs::path fixtures = vantrel::json_document::testing::fixture("none").parent_path();
  const fs::path seeds = fixtures.parent_path().parent_path() / "fuzz/corpus";
  std::size_t replayed = 0;
  for (const fs::path& folder : {seeds, fixtures})
  {
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    for (const auto& file : fs::directory_iterator(folder))
    {
      SCOPED_TRACE(file.path().string());
      std::ifstream in(file.path(), std::ios::binary);
      const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
      EXPECT_TRUE(json_document_fuzz::readJson(bytes.data(), bytes.size()));
      ++replayed;
    }
  }
  EXPECT_GT(replayed, 0u);
}
