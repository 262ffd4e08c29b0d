#include "MemoryVfsNodeTree.h"

#include "ErrorCodes.h"
#include "vantrel/debugging/Assert.h"

#include <chrono>
#include <iterator>
#include <ostream>
#include <vector>

namespace vantrel::filesystem
{

using detail::errc;

file_time_type changeTime()
{
  return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

void FSNode::copyFromOther(const FSNode& other)
{
  if (&other != this)
    mContents = other.mContents;
  mLastWriteTime = other.mLastWriteTime;
  mSize = other.mSize;
}

FSNodePtr createRegularFile(const FSNodePtr& parent, const std::string& name)
{
  VANTREL_ASSERT(parent->mType == file_type::directory);
  VANTREL_ASSERT(name != kDot && name != kDotDot);
  auto node = std::make_shared<FSNode>(file_type::regular);
  parent->mChildren[name] = node;
  return node;
}

FSNodePtr createDirectory(const FSNodePtr& parent, const std::string& name)
{
  VANTREL_ASSERT(parent->mType == file_type::directory);
  if (name == kDot || name == kDotDot)
    return parent;
  auto node = std::make_shared<FSNode>(file_type::directory);
  parent->mChildren[name] = node;
  return node;
}

std::size_t removeNode(FSNode& parent, const std::string& name)
{
  VANTREL_ASSERT(parent.mType == file_type::directory);
  return parent.mChildren.erase(name);
}

void moveNode(FSNode& srcParent, const std::string& srcName, FSNode& dstParent, const std::string& dstName)
{
  if (&srcParent == &dstParent && srcName == dstName)
    return;
  VANTREL_ASSERT(srcParent.mChildren.find(srcName) != end(srcParent.mChildren));
  VANTREL_ASSERT(dstParent.mChildren.find(dstName) == end(dstParent.mChildren));
  auto node = srcParent.mChildren[srcName];
  dstParent.mChildren[dstName] = std::move(node);
  srcParent.mChildren.erase(srcName);
}

void replaceNode(FSNode& srcParent, const std::string& srcName, FSNode& dstParent, const std::string& dstName)
{
  if (&srcParent == &dstParent && srcName == dstName)
    return;
  VANTREL_ASSERT(dstParent.mChildren.find(dstName) != end(dstParent.mChildren));
  removeNode(dstParent, dstName);
  moveNode(srcParent, srcName, dstParent, dstName);
}

FSNodePtr findNode(const FSNodePtr& start, const path& p, std::error_code& ec, bool createMissing)
{
  std::vector<FSNodePtr> stack{start};
  FSNodePtr current = start;
  for (const path& element : p)
  {
    const std::string& name = element.string();
    if (current->mType != file_type::directory)
    {
      ec = errc(std::errc::not_a_directory);
      return nullptr;
    }
    if (name == kDot)
      continue;
    if (name == kDotDot)
    {
      if (stack.empty())
      {
        ec = errc(std::errc::no_such_file_or_directory);
        return nullptr;
      }
      current = stack.back();
      stack.pop_back();
      continue;
    }
    auto found = current->mChildren.find(name);
    if (found != current->mChildren.end())
    {
      stack.push_back(current);
      current = found->second;
    }
    else if (createMissing)
    {
      stack.push_back(current);
      current = createDirectory(current, name);
    }
    else
    {
      ec = errc(std::errc::no_such_file_or_directory);
      return nullptr;
    }
  }
  ec.clear();
  return current;
}

std::size_t countDescendants(const FSNode& node)
{
  if (node.mType != file_type::directory)
    return 0;
  std::size_t count = node.mChildren.size();
  for (const auto& [name, child] : node.mChildren)
    count += countDescendants(*child);
  return count;
}

void dumpNode(const FSNode& node, std::ostream& stream, int depth)
{
  const std::string indent(static_cast<std::size_t>(2 * depth), ' ');
  if (node.mType == file_type::directory)
  {
    stream << "/\n";
    for (const auto& [name, child] : node.mChildren)
    {
      stream << indent << name;
      dumpNode(*child, stream, depth + 1);
    }
    return;
  }
  const auto seconds = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(node.mLastWriteTime));
  stream << " [" << seconds << ", " << node.mSize << "by]\n";
}

path canonicalizeMemoryVfsPath(const path& p, std::error_code& ec)
{
  path result;
  for (const path& element : p)
  {
    const std::string& name = element.string();
    if (name == kDot)
      continue;
    if (name == kDotDot)
    {
      const auto count = std::distance(result.begin(), result.end());
      if (count == 2 && !result.root_name().empty() && !result.root_directory().empty())
        result = result.root_path();
      else if (count == 0)
      {
        ec = errc(std::errc::filename_too_long);
        return {};
      }
      else
        result = result.parent_path();
      continue;
    }
    result /= element;
  }
  ec.clear();
  return result;
}

} // namespace vantrel::filesystem
