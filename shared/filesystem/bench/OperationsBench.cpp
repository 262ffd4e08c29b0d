// Recursive walks and whole-file reads, each against a plain baseline on the same files.

#include "vantrel/filesystem/FileUtils.h"
#include "vantrel/filesystem/Operations.h"
#include "vantrel/filesystem/Platform.h"
#include "vantrel/filesystem/RecursiveDirectoryIterator.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{

namespace vfs = vantrel::filesystem;

// A tree of 100 folders with 100 empty files each, made once for the whole program.
class Tree
{
public:
  static const Tree& get()
  {
    static const Tree sTree;
    return sTree;
  }
  ~Tree()
  {
    std::error_code ec;
    vfs::remove_all(mRoot, ec);
  }

  const vfs::path& root() const { return mRoot; }
  const vfs::path& bigFile() const { return mBigFile; }

private:
  Tree() : mRoot(vfs::createTempDir(vfs::temp_directory_path(), "vantrel-fs-bench"))
  {
    for (int folder = 0; folder < 100; ++folder)
    {
      const vfs::path dir = mRoot / vfs::path("tree/d" + std::to_string(folder));
      vfs::create_directories(dir);
      for (int file = 0; file < 100; ++file)
        vfs::writeToFile(dir / vfs::path("f" + std::to_string(file)), "");
    }
    mBigFile = mRoot / vfs::path("big");
    vfs::writeToFile(mBigFile, std::string(8 << 20, 'x'));
  }

  vfs::path mRoot;
  vfs::path mBigFile;
};

void BM_RecursiveWalk_Vantrel(benchmark::State& state)
{
  const vfs::path top = Tree::get().root() / vfs::path("tree");
  for (auto _ : state)
  {
    std::size_t count = 0;
    for (vfs::recursive_directory_iterator it(top), end; it != end; ++it)
      ++count;
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_RecursiveWalk_Vantrel)->Unit(benchmark::kMillisecond);

void BM_RecursiveWalk_StdFilesystem(benchmark::State& state)
{
  const std::filesystem::path top = (Tree::get().root() / vfs::path("tree")).string();
  for (auto _ : state)
  {
    std::size_t count = 0;
    for (std::filesystem::recursive_directory_iterator it(top), end; it != end; ++it)
      ++count;
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_RecursiveWalk_StdFilesystem)->Unit(benchmark::kMillisecond);

void BM_ReadWholeFile_Vantrel(benchmark::State& state)
{
  const vfs::path file = Tree::get().bigFile();
  for (auto _ : state)
    benchmark::DoNotOptimize(vfs::readFileIntoString(file));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (8 << 20));
}
BENCHMARK(BM_ReadWholeFile_Vantrel)->Unit(benchmark::kMillisecond);

void BM_ReadWholeFile_PlainReadLoop(benchmark::State& state)
{
  const std::string file = Tree::get().bigFile().string();
  for (auto _ : state)
  {
    std::string contents;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    char buffer[65536];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
      contents.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    benchmark::DoNotOptimize(contents);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (8 << 20));
}
BENCHMARK(BM_ReadWholeFile_PlainReadLoop)->Unit(benchmark::kMillisecond);

} // namespace
