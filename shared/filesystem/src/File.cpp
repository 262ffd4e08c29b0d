#include "vantrel/filesystem/File.h"

#include "Dispatch.h"
#include "vantrel/debugging/Assert.h"
#include "vantrel/filesystem/Operations.h"

#include <fstream>
#include <sstream>

namespace vantrel::filesystem
{

namespace
{

class RealFileImpl final : public detail::IFileImpl
{
public:
  ~RealFileImpl() override
  {
    if (mIsOpen)
    {
      std::error_code ignored;
      close(ignored);
    }
  }

  std::iostream& open(const path& p, OpenMode mode, std::error_code& ec) override
  {
    VANTREL_ASSERT(!isOpen());
    mStream.clear();
    if (mStream.rdbuf()->open(p.string(), toStdOpenMode(mode)) == nullptr)
      mStream.setstate(std::ios_base::failbit);
    if (mStream.fail() || mStream.bad())
    {
      ec = std::make_error_code(std::errc::io_error);
      return mStream;
    }
    mIsOpen = true;
    ec.clear();
    return mStream;
  }

  bool isOpen() const override { return mIsOpen; }

  void close(std::error_code& ec) override
  {
    if (!mIsOpen)
    {
      ec = std::make_error_code(std::errc::bad_file_descriptor);
      return;
    }
    mStream.clear();
    if (mStream.rdbuf()->close() == nullptr)
      mStream.setstate(std::ios_base::failbit);
    if (mStream.fail() || mStream.bad())
      ec = std::make_error_code(std::errc::io_error);
    else
      ec.clear();
    mIsOpen = false;
  }

  std::iostream& stream() override { return mStream; }

private:
  bool mIsOpen = false;
  std::fstream mStream;
};

// Serves a File under a virtual root that has no filesystem: every open fails.
std::iostream& invalidStream()
{
  thread_local std::stringstream sInvalid;
  sInvalid.setstate(std::ios_base::badbit);
  return sInvalid;
}

} // namespace

std::ios_base::openmode toStdOpenMode(OpenMode mode)
{
  std::ios_base::openmode result{};
  if ((mode & kOpenApp) != 0)
    result |= std::ios_base::app;
  if ((mode & kOpenAte) != 0)
    result |= std::ios_base::ate;
  if ((mode & kOpenBinary) != 0)
    result |= std::ios_base::binary;
  if ((mode & kOpenIn) != 0)
    result |= std::ios_base::in;
  if ((mode & kOpenOut) != 0)
    result |= std::ios_base::out;
  if ((mode & kOpenTrunc) != 0)
    result |= std::ios_base::trunc;
  return result;
}

File::File(filesystem::path p) : mPath(std::move(p))
{
  const detail::Route route = detail::routeOf(mPath);
  if (route.kind == detail::RouteKind::vfs)
    mImpl = route.vfs->makeFileImpl();
  else if (route.kind == detail::RouteKind::disk)
    mImpl = std::make_shared<RealFileImpl>();
}

std::iostream& File::open(OpenMode mode, std::error_code& ec)
{
  if (!mImpl)
  {
    ec = unhandledVfsError();
    return invalidStream();
  }
  return mImpl->open(mPath, mode, ec);
}

std::iostream& File::open(OpenMode mode)
{
  std::error_code ec;
  std::iostream& result = open(mode, ec);
  if (ec)
    throw filesystem_error("Failed opening file", mPath, ec);
  return result;
}

bool File::isOpen() const
{
  return mImpl && mImpl->isOpen();
}

std::iostream& File::stream()
{
  return mImpl ? mImpl->stream() : invalidStream();
}

void File::close(std::error_code& ec)
{
  if (mImpl)
    mImpl->close(ec);
}

void File::close()
{
  if (!mImpl)
    return;
  std::error_code ec;
  mImpl->close(ec);
  if (ec)
    throw filesystem_error("Failed closing file", mPath, ec);
}

void touch(const path& p, std::error_code& ec)
{
  const file_status s = status(p, ec);
  if (s.type() == file_type::not_found)
    detail::withStream(File(p), kOpenOut, ec, [](std::iostream&) {});
  else if (!ec)
    last_write_time(p, std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()), ec);
}

void touch(const path& p)
{
  detail::orThrow(
      "touch() failed", [&](std::error_code& ec) { touch(p, ec); }, p);
}

} // namespace vantrel::filesystem
