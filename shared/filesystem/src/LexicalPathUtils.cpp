#include "vantrel/filesystem/LexicalPathUtils.h"

namespace vantrel::filesystem
{

namespace
{

bool isDot(const path& element)
{
  return element.string() == ".";
}

// Drops trailing "." elements as long as there is a parent to fall back to.
path withoutTrailingDots(path p)
{
  while (isDot(p.filename()))
  {
    path parent = p.parent_path();
    if (parent.empty())
      break;
    p = std::move(parent);
  }
  return p;
}

} // namespace

path normalizedPath(const path& p)
{
  path normal = p.lexically_normal();
  if (isDot(normal.filename()))
  {
    path parent = normal.parent_path();
    if (!parent.empty())
      return parent;
  }
  return normal;
}

bool isContained(const path& p, const path& folder)
{
  const path inner = normalizedPath(p);
  const path outer = normalizedPath(folder);
  if (inner.empty() || outer.empty() || inner.root_directory().empty() || outer.root_directory().empty())
    return false;
  if (inner.compare(outer) == 0)
    return false;
  auto innerIt = inner.begin();
  for (const path& element : outer)
  {
    if (innerIt == inner.end() || innerIt->compare(element) != 0)
      return false;
    ++innerIt;
  }
  return true;
}

bool isContainedOrEqual(const path& p, const path& folder)
{
  return normalizedPath(p).compare(normalizedPath(folder)) == 0 || isContained(p, folder);
}

bool isValid(const path& p)
{
  return !p.empty();
}

path normalizedFilename(const path& p)
{
  return withoutTrailingDots(p).filename();
}

path parentPath(const path& p)
{
  return withoutTrailingDots(p).parent_path();
}

path path::lexically_relative(const path& base) const
{
  const path target = normalizedPath(*this);
  const path from = normalizedPath(base);
  auto targetIt = target.begin();
  auto fromIt = from.begin();
  bool anyEqual = false;
  while (targetIt != target.end() && fromIt != from.end() && targetIt->string() == fromIt->string())
  {
    ++targetIt;
    ++fromIt;
    anyEqual = true;
  }
  if (!anyEqual)
    return {};
  if (targetIt == target.end() && fromIt == from.end())
    return ".";

  int ups = 0;
  for (; fromIt != from.end(); ++fromIt)
  {
    const std::string& element = fromIt->string();
    if (element == "..")
      --ups;
    else if (!element.empty() && element != ".")
      ++ups;
  }
  if (ups < 0)
    return {};
  if (ups == 0 && targetIt == target.end())
    return ".";

  path result;
  for (int i = 0; i < ups; ++i)
    result /= "..";
  for (; targetIt != target.end(); ++targetIt)
    result /= *targetIt;
  return result;
}

} // namespace vantrel::filesystem
