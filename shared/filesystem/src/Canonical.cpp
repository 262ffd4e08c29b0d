#include "Dispatch.h"
#include "vantrel/filesystem/Operations.h"
#include "vantrel/filesystem/Platform.h"

#include <vector>

namespace vantrel::filesystem
{

using detail::orThrow;

namespace
{

// Bound on resolution passes when the system names no limit of its own.
constexpr long kFallbackSymlinkLoopMaximum = 40;

path absolute_if_rel(const path& base, std::error_code& ec);

path absolute_common(const path& p, const path& base, std::error_code& ec)
{
  if (!p.root_name().empty() && !p.root_directory().empty())
  {
    ec.clear();
    return p;
  }
  path chosen = base.empty() ? current_path(ec) : base;
  if (ec)
    return {};
  const path absoluteBase = absolute_if_rel(chosen, ec);
  if (ec)
    return {};
  path result;
  if (!p.root_name().empty())
    result = p.root_name() / absoluteBase.root_directory() / absoluteBase.relative_path() / p.relative_path();
  else if (p.root_directory().empty())
    result = absoluteBase / p;
  else
    result = absoluteBase.root_name() / p;
  return ec ? path() : result;
}

path absolute_if_rel(const path& base, std::error_code& ec)
{
  if (!base.root_directory().empty())
  {
    ec.clear();
    return base;
  }
  return absolute_common(base, path(), ec);
}

std::vector<path> elementsOf(const path& p)
{
  return std::vector<path>(p.begin(), p.end());
}

path joined(path head, const std::vector<path>& elements, std::size_t from)
{
  for (std::size_t i = from; i < elements.size(); ++i)
    head /= elements[i];
  return head;
}

} // namespace

path absolute(const path& p, const path& base, std::error_code& ec)
{
  return absolute_common(p, base, ec);
}

path absolute(const path& p, std::error_code& ec)
{
  const path workingFolder = current_path(ec);
  if (ec)
    return {};
  return absolute_common(p, workingFolder, ec);
}

path absolute(const path& p)
{
  return orThrow(
      "absolute() failed", [&](std::error_code& ec) { return absolute(p, ec); }, p);
}

path absolute(const path& p, const path& base)
{
  return orThrow(
      "absolute() failed", [&](std::error_code& ec) { return absolute(p, base, ec); }, p);
}

path canonical(const path& p, const path& base, std::error_code& ec)
{
  ec.clear();
  path source = p.root_directory().empty() ? absolute(p, base, ec) : p;
  if (ec)
    return {};
  const path root = source.root_path();
  long passes = symlink_loop_maximum();
  if (passes < 0)
    passes = kFallbackSymlinkLoopMaximum;

  for (long pass = 0; pass < passes; ++pass)
  {
    const std::vector<path> elements = elementsOf(source);
    path result;
    bool restarted = false;
    for (std::size_t i = 0; i < elements.size() && !restarted; ++i)
    {
      const std::string& name = elements[i].string();
      if (name == "..")
      {
        if (result.compare(root) != 0)
        {
          result = result.parent_path();
          if (result.empty())
          {
            ec = std::make_error_code(std::errc::no_such_file_or_directory);
            return {};
          }
        }
        continue;
      }
      if (name == ".")
        continue;
      result /= elements[i];
      const file_status s = symlink_status(result, ec);
      if (s.type() == file_type::not_found)
      {
        ec = std::make_error_code(std::errc::no_such_file_or_directory);
        return {};
      }
      if (s.type() == file_type::symlink)
      {
        const path target = read_symlink(result, ec);
        if (ec)
          return {};
        const path location = target.root_directory().empty() ? result.parent_path() / target : target;
        source = joined(location, elements, i + 1);
        restarted = true;
        continue;
      }
      std::error_code linkEc;
      const path linked = read_desktoplink(result, linkEc);
      if (!linkEc && !linked.empty())
      {
        source = joined(linked, elements, i + 1);
        restarted = true;
      }
    }
    if (!restarted)
      return result;
  }
  ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return {};
}

path canonical(const path& p, std::error_code& ec)
{
  return canonical(p, path(), ec);
}

path canonical(const path& p)
{
  return orThrow(
      "canonical() failed", [&](std::error_code& ec) { return canonical(p, ec); }, p);
}

path canonical(const path& p, const path& base)
{
  return orThrow(
      "canonical() failed", [&](std::error_code& ec) { return canonical(p, base, ec); }, p, base);
}

path weakly_canonical(const path& p, std::error_code& ec)
{
  const std::vector<path> elements = elementsOf(p);
  path head = p;
  std::size_t tail = elements.size();
  while (!head.empty())
  {
    const file_status s = status(head, ec);
    if (ec && s.type() != file_type::not_found)
      return {};
    if (s.type() != file_type::not_found)
      break;
    --tail;
    head = head.parent_path();
  }
  if (head.empty())
  {
    ec.clear();
    return p.lexically_normal();
  }
  path result = canonical(head, ec);
  if (ec)
    return {};
  if (tail == elements.size())
    return result;
  if (result.filename().string() == ".")
    result = result.parent_path();
  for (std::size_t i = tail; i < elements.size(); ++i)
  {
    const std::string& name = elements[i].string();
    if (name == ".")
    {
      if (i + 1 == elements.size())
        result /= elements[i];
      continue;
    }
    if (name == ".." && !result.parent_path().empty())
      result = result.parent_path();
    else
      result /= elements[i];
  }
  return result;
}

path weakly_canonical(const path& p)
{
  return orThrow(
      "weakly_canonical() failed", [&](std::error_code& ec) { return weakly_canonical(p, ec); }, p);
}

} // namespace vantrel::filesystem
