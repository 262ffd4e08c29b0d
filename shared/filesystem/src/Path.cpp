#include "vantrel/filesystem/Path.h"

#include "PathGrammar.h"
#include "vantrel/debugging/Assert.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <vector>

namespace vantrel::filesystem
{

using detail::PathGrammar;

namespace
{

constexpr char kSeparator = '/';
constexpr char kQuote = '"';
constexpr char kEscape = '&';

int compareBytes(std::string_view left, std::string_view right)
{
  const std::size_t common = std::min(left.size(), right.size());
  const int bytes = common == 0 ? 0 : std::memcmp(left.data(), right.data(), common);
  if (bytes != 0)
    return bytes < 0 ? -1 : 1;
  if (left.size() == right.size())
    return 0;
  return left.size() < right.size() ? -1 : 1;
}

} // namespace

path::path(iterator first, iterator last)
{
  if (first == last)
    return;
  mText = first->mText;
  for (++first; first != last; ++first)
    *this /= *first;
}

path path::root_name() const
{
  const PathGrammar grammar(mText);
  return std::string_view(mText).substr(0, grammar.rootNameSize());
}

path path::root_directory() const
{
  return PathGrammar(mText).hasRootDirectory() ? path("/") : path();
}

path path::root_path() const
{
  return PathGrammar(mText).rootPath();
}

path path::relative_path() const
{
  return PathGrammar(mText).relativePath();
}

path path::parent_path() const
{
  const PathGrammar grammar(mText);
  const std::size_t last = grammar.last();
  if (last == grammar.end() || grammar.isRootName(last))
    return {};
  if (grammar.isRootDirectory(last))
    return std::string_view(mText).substr(0, grammar.rootNameSize());
  // Drop the last element and the separators in front of it, but not the root directory.
  std::size_t end = last;
  while (end > 0 && mText[end - 1] == kSeparator && !grammar.isRootDirectory(end - 1))
    --end;
  return std::string_view(mText).substr(0, end);
}

path path::filename() const
{
  const PathGrammar grammar(mText);
  const std::size_t last = grammar.last();
  return last == grammar.end() ? path() : path(grammar.elementAt(last));
}

namespace
{
// Where the extension starts in a file name, or npos when it has none.
std::size_t extensionStart(std::string_view name)
{
  if (name == "." || name == "..")
    return std::string_view::npos;
  return name.rfind('.');
}
} // namespace

path path::stem() const
{
  const path name = filename();
  const std::size_t dot = extensionStart(name.mText);
  return dot == std::string_view::npos ? name : path(std::string_view(name.mText).substr(0, dot));
}

path path::extension() const
{
  const path name = filename();
  const std::size_t dot = extensionStart(name.mText);
  return dot == std::string_view::npos ? path() : path(std::string_view(name.mText).substr(dot));
}

path::iterator path::begin() const
{
  return iterator(this, 0);
}

path::iterator path::end() const
{
  return iterator(this, mText.size());
}

int path::compare(const path& other) const
{
  const PathGrammar mine(mText);
  const PathGrammar theirs(other.mText);
  std::size_t myPos = 0;
  std::size_t theirPos = 0;
  while (myPos != mine.end() && theirPos != theirs.end())
  {
    if (const int order = compareBytes(mine.elementAt(myPos), theirs.elementAt(theirPos)); order != 0)
      return order;
    myPos = mine.next(myPos);
    theirPos = theirs.next(theirPos);
  }
  if (myPos == mine.end() && theirPos == theirs.end())
    return 0;
  return myPos == mine.end() ? -1 : 1;
}

std::uint64_t path::hash_value() const
{
  const PathGrammar grammar(mText);
  std::uint64_t hash = 0;
  for (std::size_t pos = 0; pos != grammar.end(); pos = grammar.next(pos))
  {
    const std::uint64_t element = std::hash<std::string_view>{}(grammar.elementAt(pos));
    hash ^= element + 0x9e3779b9u + (hash << 6) + (hash >> 2);
  }
  return hash;
}

path path::lexically_normal() const
{
  if (mText.empty())
    return {};
  const PathGrammar grammar(mText);
  std::vector<std::string_view> names;
  std::size_t elementCount = 0;
  std::string_view lastElement;
  for (std::size_t pos = 0; pos != grammar.end(); pos = grammar.next(pos))
  {
    ++elementCount;
    lastElement = grammar.elementAt(pos);
    if (grammar.isRootName(pos) || grammar.isRootDirectory(pos) || lastElement == ".")
      continue;
    if (lastElement == ".." && !names.empty() && names.back() != "..")
      names.pop_back();
    else
      names.push_back(lastElement);
  }
  path result(grammar.rootPath());
  for (const std::string_view name : names)
    result /= path(name);
  if (result.empty())
    result = ".";
  // A trailing separator (or a final ".") stays visible as "/.".
  if (lastElement == "." && elementCount > 1)
    result /= ".";
  return result;
}

path& path::operator/=(const path& right)
{
  if (&right == this)
    return *this /= path(right);
  if (right.mText.empty())
    return *this;
  if (!mText.empty() && mText.back() != kSeparator && right.mText.front() != kSeparator)
    mText += kSeparator;
  mText += right.mText;
  return *this;
}

path operator/(const path& left, const path& right)
{
  path result = left;
  result /= right;
  return result;
}

std::ostream& operator<<(std::ostream& stream, const path& p)
{
  std::string quoted;
  quoted.reserve(p.string().size() + 2);
  quoted += kQuote;
  for (const char c : p.string())
  {
    if (c == kQuote || c == kEscape)
      quoted += kEscape;
    quoted += c;
  }
  quoted += kQuote;
  return stream << quoted;
}

path::iterator::iterator(const path* owner, std::size_t pos) : mPath(owner), mPos(pos)
{
  load();
}

void path::iterator::load()
{
  const PathGrammar grammar(mPath->mText);
  mElement = mPos == grammar.end() ? path() : path(grammar.elementAt(mPos));
}

path::iterator& path::iterator::operator++()
{
  VANTREL_ASSERT(mPath != nullptr && mPos < mPath->mText.size());
  mPos = PathGrammar(mPath->mText).next(mPos);
  load();
  return *this;
}

path::iterator& path::iterator::operator--()
{
  VANTREL_ASSERT(mPath != nullptr && mPos != 0);
  mPos = PathGrammar(mPath->mText).previous(mPos);
  load();
  return *this;
}

} // namespace vantrel::filesystem
