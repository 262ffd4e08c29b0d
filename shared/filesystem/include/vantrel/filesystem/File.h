#pragma once

// Reading and writing a file's contents through a std::iostream, on disk or under a registered
// virtual root. Copies of a File share one implementation, so they share its open state and its
// stream; the implementation closes itself when the last copy goes.

#include "vantrel/filesystem/FilesystemTypes.h"

#include <iostream>
#include <memory>
#include <system_error>

namespace vantrel::filesystem
{

// The bits of the standard stream open modes.
using OpenMode = unsigned;
constexpr OpenMode kOpenApp = 1;
constexpr OpenMode kOpenAte = 2;
constexpr OpenMode kOpenBinary = 4;
constexpr OpenMode kOpenIn = 8;
constexpr OpenMode kOpenOut = 16;
constexpr OpenMode kOpenTrunc = 32;

std::ios_base::openmode toStdOpenMode(OpenMode mode);

namespace detail
{

class IFileImpl
{
public:
  virtual ~IFileImpl() = default;
  // Opening an open file is a programming error.
  virtual std::iostream& open(const path& p, OpenMode mode, std::error_code& ec) = 0;
  virtual bool isOpen() const = 0;
  // Closing a closed file reports bad_file_descriptor.
  virtual void close(std::error_code& ec) = 0;
  virtual std::iostream& stream() = 0;
};

} // namespace detail

class File
{
public:
  File() = default;
  explicit File(filesystem::path p);

  // False under a virtual root with no filesystem registered.
  bool isValid() const { return mImpl != nullptr; }
  const filesystem::path& path() const { return mPath; }

  std::iostream& open(OpenMode mode, std::error_code& ec);
  // Throws filesystem_error "Failed opening file".
  std::iostream& open(OpenMode mode);
  bool isOpen() const;
  std::iostream& stream();
  // Without an implementation nothing happens.
  void close(std::error_code& ec);
  // Throws filesystem_error "Failed closing file".
  void close();

private:
  std::shared_ptr<detail::IFileImpl> mImpl;
  filesystem::path mPath;
};

namespace detail
{

// Opens the file, hands its stream to the work and closes it again, also when the work throws.
// The error code holds the outcome of the open and the close.
template <class Work>
void withStream(File file, OpenMode mode, std::error_code& ec, Work&& work)
{
  struct CloseGuard
  {
    File& file;
    std::error_code& ec;
    bool armed = true;
    ~CloseGuard()
    {
      if (armed && file.isOpen())
        file.close(ec);
    }
  } guard{file, ec};
  std::iostream& stream = file.open(mode, ec);
  if (!ec)
    work(stream);
  guard.armed = false;
  if (file.isOpen())
    file.close(ec);
}

} // namespace detail

} // namespace vantrel::filesystem
