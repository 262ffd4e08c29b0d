#pragma once

// The grammar of a path's native string, shared by the path and its iterator.
//
// An element is named by the position where it starts: the root name at 0, the
// root directory at its "/", a name at its first byte, and the "." of a trailing
// separator at the string's last byte. The end position is the string's size.

#include <cstddef>
#include <string_view>

namespace vantrel::filesystem::detail
{

class PathGrammar
{
public:
  static constexpr std::size_t npos = std::string_view::npos;

  explicit PathGrammar(std::string_view text);

  std::string_view text() const { return mText; }
  std::size_t end() const { return mText.size(); }
  std::size_t rootNameSize() const { return mRootNameSize; }
  // Position of the root directory's "/", or npos for a relative path.
  std::size_t rootDirectoryPos() const { return mRootDirectoryPos; }
  bool hasRootDirectory() const { return mRootDirectoryPos != npos; }
  // Root name and root directory together.
  std::string_view rootPath() const;
  // What follows the root directory and the separators after it.
  std::string_view relativePath() const;

  // The element starting at `pos` (never the end position).
  std::string_view elementAt(std::size_t pos) const;
  std::size_t next(std::size_t pos) const;
  // The element before `pos`; `pos` must not be the first element.
  std::size_t previous(std::size_t pos) const;
  // Where the last element starts; the end position for the empty path.
  std::size_t last() const { return mText.empty() ? end() : previous(end()); }

  bool isRootName(std::size_t pos) const { return pos == 0 && mRootNameSize > 0; }
  bool isRootDirectory(std::size_t pos) const { return pos == mRootDirectoryPos; }

private:
  // Names start at or after this position.
  std::size_t namesStart() const { return hasRootDirectory() ? mRootDirectoryPos + 1 : mRootNameSize; }
  bool isTrailingDot(std::size_t pos) const;
  bool endsWithTrailingDot() const;

  std::string_view mText;
  std::size_t mRootNameSize = 0;
  std::size_t mRootDirectoryPos = npos;
};

} // namespace vantrel::filesystem::detail
