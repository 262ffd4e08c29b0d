#include "MemoryVfsFile.h"

#include "ErrorCodes.h"
#include "MemoryVfsNodeTree.h"
#include "vantrel/debugging/Assert.h"

namespace vantrel::filesystem
{

using detail::errc;

namespace
{

// Appending implies writing, as it does for files on disk.
std::ios_base::openmode streamMode(OpenMode mode)
{
  const std::ios_base::openmode result = toStdOpenMode(mode);
  return (mode & kOpenApp) != 0 ? result | std::ios_base::out : result;
}

} // namespace

MemoryVfsFileImpl::~MemoryVfsFileImpl()
{
  if (isOpen())
  {
    std::error_code ignored;
    close(ignored);
  }
}

std::iostream& MemoryVfsFileImpl::open(const path& p, OpenMode mode, std::error_code& ec)
{
  VANTREL_ASSERT(!isOpen());
  const path d = deroot(p);
  const bool in = (mode & kOpenIn) != 0;
  const bool out = (mode & kOpenOut) != 0;
  const bool app = (mode & kOpenApp) != 0;
  const bool trunc = (mode & kOpenTrunc) != 0;
  if ((trunc && app) || (trunc && in && !out && !app) || (!in && !out && !app))
  {
    ec = errc(std::errc::io_error);
    return mStream;
  }
  const FSNodePtr& top = mFilesystem->rootNode();
  const FSNodePtr node = findNode(top, d, ec);
  if (!node)
  {
    const bool creates = (out || app) && !(in && out && !app);
    if (!creates)
    {
      ec = errc(std::errc::no_such_file_or_directory);
      return mStream;
    }
    const FSNodePtr parent = findNode(top, d.parent_path(), ec);
    const std::string name = d.filename().string();
    if (!parent || name == kDot || name == kDotDot)
    {
      ec = errc(std::errc::no_such_file_or_directory);
      return mStream;
    }
    if (parent->mType != file_type::directory)
    {
      ec = errc(std::errc::not_a_directory);
      return mStream;
    }
    ec.clear();
    mNode = createRegularFile(parent, name);
    mStream = std::stringstream(std::string(), streamMode(mode));
    mState = in ? kReadingWriting : kWriting;
    return mStream;
  }
  if (node->mType != file_type::regular)
  {
    ec = errc(std::errc::is_a_directory);
    return mStream;
  }
  ec.clear();
  mNode = node;
  const bool startsEmpty = out && !app && (trunc || !in);
  mStream = std::stringstream(startsEmpty ? std::string() : node->mContents, streamMode(mode));
  mState = in && (out || app) ? kReadingWriting : in ? kReading : kWriting;
  return mStream;
}

void MemoryVfsFileImpl::close(std::error_code& ec)
{
  if (mState == kWriting || mState == kReadingWriting)
  {
    VANTREL_ASSERT(mNode);
    mNode->mContents = mStream.str();
    mNode->mSize = mNode->mContents.size();
    mNode->mLastWriteTime = changeTime();
    ec.clear();
  }
  else if (mState == kReading)
    ec.clear();
  else
    ec = errc(std::errc::bad_file_descriptor);
  mStream = std::stringstream();
  mNode.reset();
  mState = kClosed;
}

} // namespace vantrel::filesystem
