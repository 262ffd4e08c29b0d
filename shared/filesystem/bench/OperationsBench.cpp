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

// Baseline of the walk: std::filesystem's recursive iterator.
struct StdFilesystem
{
  std::size_t walk() const
  {
    std::size_t count = 0;
    for (std::filesystem::recursive_directory_iterator it(mTop), end; it != end; ++it)
      ++count;
    return count;
  }

  const std::filesystem::path mTop = (Tree::get().root() / vfs::path("tree")).string();
};

// Baseline of the read: a plain open and read loop into a string.
struct PlainReadLoop
{
  std::string read() const
  {
    std::string contents;
    const int fd = ::open(mFile.c_str(), O_RDONLY | O_CLOEXEC);
    char buffer[65536];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
      contents.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return contents;
  }

  const std::string mFile = Tree::get().bigFile().string();
};

// The library's recursive iterator and whole-file read.
struct VantrelFilesystem
{
  std::size_t walk() const
  {
    std::size_t count = 0;
    for (vfs::recursive_directory_iterator it(mTop), end; it != end; ++it)
      ++count;
    return count;
  }
  std::string read() const { return vfs::readFileIntoString(mFile); }

  const vfs::path mTop = Tree::get().root() / vfs::path("tree");
  const vfs::path mFile = Tree::get().bigFile();
};

// Every entry of the tree visited.
template <typename Subject>
void BM_RecursiveWalk(benchmark::State& state)
{
  const Subject subject;
  for (auto _ : state)
    benchmark::DoNotOptimize(subject.walk());
}

// The 8 MB file read into a string.
template <typename Subject>
void BM_ReadWholeFile(benchmark::State& state)
{
  const Subject subject;
  for (auto _ : state)
    benchmark::DoNotOptimize(subject.read());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (8 << 20));
}

} // namespace

BENCHMARK_TEMPLATE(BM_RecursiveWalk, StdFilesystem)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RecursiveWalk, VantrelFilesystem)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ReadWholeFile, PlainReadLoop)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ReadWholeFile, VantrelFilesystem)->Unit(benchmark::kMillisecond);
