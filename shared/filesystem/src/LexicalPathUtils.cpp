#include "vantrel/filesystem/LexicalPathUtils.h"

#include "PathGrammar.h"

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
  const detail::PathGrammar innerGrammar(inner.string());
  const detail::PathGrammar outerGrammar(outer.string());
  std::size_t innerPos = 0;
  for (std::size_t outerPos = 0; outerPos != outerGrammar.end(); outerPos = outerGrammar.next(outerPos))
  {
    if (innerPos == innerGrammar.end() || innerGrammar.elementAt(innerPos) != outerGrammar.elementAt(outerPos))
      return false;
    innerPos = innerGrammar.next(innerPos);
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
  const detail::PathGrammar targetGrammar(target.string());
  const detail::PathGrammar fromGrammar(from.string());
  std::size_t targetPos = 0;
  std::size_t fromPos = 0;
  bool anyEqual = false;
  while (targetPos != targetGrammar.end() && fromPos != fromGrammar.end()
         && targetGrammar.elementAt(targetPos) == fromGrammar.elementAt(fromPos))
  {
    targetPos = targetGrammar.next(targetPos);
    fromPos = fromGrammar.next(fromPos);
    anyEqual = true;
  }
  if (!anyEqual)
    return {};
  if (targetPos == targetGrammar.end() && fromPos == fromGrammar.end())
    return ".";

  int ups = 0;
  for (; fromPos != fromGrammar.end(); fromPos = fromGrammar.next(fromPos))
  {
    const std::string_view element = fromGrammar.elementAt(fromPos);
    if (element == "..")
      --ups;
    else if (!element.empty() && element != ".")
      ++ups;
  }
  if (ups < 0)
    return {};
  if (ups == 0 && targetPos == targetGrammar.end())
    return ".";

  path result;
  for (int i = 0; i < ups; ++i)
    result /= "..";
  for (; targetPos != targetGrammar.end(); targetPos = targetGrammar.next(targetPos))
    result /= path(targetGrammar.elementAt(targetPos));
  return result;
}

} // namespace vantrel::filesystem
