#include "PathGrammar.h"

#include "vantrel/debugging/Assert.h"

namespace vantrel::filesystem::detail
{

namespace
{
constexpr char kSeparator = '/';
} // namespace

PathGrammar::PathGrammar(std::string_view text) : mText(text)
{
  // "//name" is a root name; "///..." is a root directory with redundant separators.
  if (text.size() >= 2 && text[0] == kSeparator && text[1] == kSeparator && (text.size() == 2 || text[2] != kSeparator))
  {
    const std::size_t nameEnd = text.find(kSeparator, 2);
    mRootNameSize = nameEnd == npos ? text.size() : nameEnd;
  }
  if (mRootNameSize < text.size() && text[mRootNameSize] == kSeparator)
    mRootDirectoryPos = mRootNameSize;
}

std::string_view PathGrammar::rootPath() const
{
  return mText.substr(0, hasRootDirectory() ? mRootDirectoryPos + 1 : mRootNameSize);
}

std::string_view PathGrammar::relativePath() const
{
  std::size_t start = namesStart();
  while (start < mText.size() && mText[start] == kSeparator)
    ++start;
  return mText.substr(start);
}

bool PathGrammar::isTrailingDot(std::size_t pos) const
{
  return pos + 1 == mText.size() && mText[pos] == kSeparator && !isRootDirectory(pos) && !isRootName(pos);
}

bool PathGrammar::endsWithTrailingDot() const
{
  if (mText.empty() || mText.back() != kSeparator)
    return false;
  const std::size_t lastName = mText.find_last_not_of(kSeparator);
  return lastName != npos && lastName >= namesStart();
}

std::string_view PathGrammar::elementAt(std::size_t pos) const
{
  VANTREL_ASSERT(pos < mText.size());
  if (isRootName(pos))
    return mText.substr(0, mRootNameSize);
  if (isRootDirectory(pos))
    return mText.substr(pos, 1);
  if (isTrailingDot(pos))
    return ".";
  const std::size_t nameEnd = mText.find(kSeparator, pos);
  return mText.substr(pos, nameEnd == npos ? npos : nameEnd - pos);
}

std::size_t PathGrammar::next(std::size_t pos) const
{
  VANTREL_ASSERT(pos < mText.size());
  if (isRootName(pos))
    return hasRootDirectory() ? mRootDirectoryPos : mText.size();
  if (isTrailingDot(pos))
    return mText.size();
  std::size_t cursor = isRootDirectory(pos) ? pos + 1 : pos + elementAt(pos).size();
  const bool afterName = !isRootDirectory(pos);
  const bool hadSeparator = cursor < mText.size();
  while (cursor < mText.size() && mText[cursor] == kSeparator)
    ++cursor;
  if (cursor == mText.size() && afterName && hadSeparator)
    return mText.size() - 1;
  return cursor;
}

std::size_t PathGrammar::previous(std::size_t pos) const
{
  VANTREL_ASSERT(pos <= mText.size() && pos != 0);
  if (pos == mText.size() && endsWithTrailingDot())
    return mText.size() - 1;
  if (isRootDirectory(pos))
  {
    VANTREL_ASSERT(mRootNameSize > 0);
    return 0;
  }
  // Back over the separators before this element to the end of the name before it.
  const std::size_t start = namesStart();
  std::size_t nameEnd = pos;
  while (nameEnd > start && mText[nameEnd - 1] == kSeparator)
    --nameEnd;
  if (nameEnd <= start)
  {
    VANTREL_ASSERT(hasRootDirectory() || mRootNameSize > 0);
    return hasRootDirectory() ? mRootDirectoryPos : 0;
  }
  const std::size_t separator = mText.rfind(kSeparator, nameEnd - 1);
  const std::size_t nameStart = separator == npos ? 0 : separator + 1;
  return nameStart < start ? start : nameStart;
}

} // namespace vantrel::filesystem::detail
