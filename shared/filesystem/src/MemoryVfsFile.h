#pragma once

#include "vantrel/filesystem/File.h"
#include "vantrel/filesystem/MemoryVfs.h"

#include <sstream>

namespace vantrel::filesystem
{

// The file implementation over the tree: a string stream over a copy of the node's contents,
// written back when the file is closed.
class MemoryVfsFileImpl final : public detail::IFileImpl
{
public:
  explicit MemoryVfsFileImpl(MemoryFilesystem& filesystem) : mFilesystem(&filesystem) {}
  ~MemoryVfsFileImpl() override;

  std::iostream& open(const path& p, OpenMode mode, std::error_code& ec) override;
  bool isOpen() const override { return mState != kClosed; }
  void close(std::error_code& ec) override;
  std::iostream& stream() override { return mStream; }

private:
  enum State
  {
    kClosed = 0,
    kReading = 1,
    kWriting = 2,
    kReadingWriting = 3,
  };

  MemoryFilesystem* mFilesystem;
  std::stringstream mStream;
  State mState = kClosed;
  FSNodePtr mNode;
};

} // namespace vantrel::filesystem
