#pragma once

#include "vantrel/filesystem/LexicalPathUtils.h"

namespace vantrel::filesystem::detail
{

// A name beginning with a dot is hidden; "." and ".." (and a trailing separator) are not names.
inline bool hasHiddenName(const path& p)
{
  if (p.empty())
    return false;
  const std::string name = normalizedFilename(p).string();
  return name.size() > 1 && name[0] == '.' && name != "..";
}

} // namespace vantrel::filesystem::detail
