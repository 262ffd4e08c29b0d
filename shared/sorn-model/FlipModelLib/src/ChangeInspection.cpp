#include "vantrel/flip_model/ChangeInspection.h"

#include "flip/ContainerType.h"
#include "flip/Object.h"
#include "vantrel/flip_model/ModelAssert.h"
#include "vantrel/logging/Log.h"

#include <chrono>

namespace vantrel::flip_model
{

namespace
{
// Calls `func` with every container of `value` once it knows the kind:
// arrays and collections (optional and variant members included), then maps.
// Answers false for a value that is no container.
template <class Func>
bool withContainer(const flip::Type& value, Func&& func)
{
  if (const auto* collection = dynamic_cast<const flip::CollectionBase*>(&value))
    func(*collection);
  else if (const auto* array = dynamic_cast<const flip::ArrayBase*>(&value))
    func(*array);
  else if (const auto* map = dynamic_cast<const flip::MapBase*>(&value))
    func(*map);
  else
    return false;
  return true;
}

bool structuralChangesBelow(const flip::Type& obj, CheckForStructuralChanges mode)
{
  if (const auto* object = dynamic_cast<const flip::Object*>(&obj))
  {
    if (mode == CheckForStructuralChanges::kThisLevel)
      return false;
    for (const auto& member : object->get_class().members())
      if (hasStructuralChanges(member.representative.from(*object), mode))
        return true;
    return false;
  }
  bool found = false;
  const bool isContainer =
      withContainer(obj,
                    [&](const auto& container)
                    {
                      for (auto it = container.gbegin(); it != container.gend() && !found; ++it)
                        found = it.added() || it.removed()
                                || (mode == CheckForStructuralChanges::kSubtree && hasStructuralChanges(*it, mode));
                    });
  if (!isContainer)
    VANTREL_MODEL_ASSERT(dynamic_cast<const flip::ContainerType*>(&obj) == nullptr);
  return found;
}

void printChanges(const flip::Type& value, const std::string& path, std::string& text)
{
  if (const auto* object = dynamic_cast<const flip::Object*>(&value))
  {
    for (const auto& member : object->get_class().members())
      printChanges(member.representative.from(*object), path + "/" + member.name, text);
    return;
  }
  const auto printElements = [&](const auto& container)
  {
    size_t position = 0;
    for (auto it = container.gbegin(); it != container.gend(); ++it, ++position)
    {
      const std::string elementPath = path + "/" + std::to_string(position);
      if (it.added())
        text += "A: " + elementPath + "\n";
      else if (it.removed())
        text += "R: " + elementPath + "\n";
      else if (it->changed())
        printChanges(*it, elementPath, text);
    }
  };
  if (const auto* collection = dynamic_cast<const flip::CollectionBase*>(&value))
    printElements(*collection);
  else if (const auto* array = dynamic_cast<const flip::ArrayBase*>(&value))
    printElements(*array);
  else if (value.changed())
    text += "C: " + path + "\n";
}
} // namespace

bool hasStructuralChanges(const flip::Type& value, CheckForStructuralChanges mode)
{
  if (value.added() || value.removed())
    return true;
  if (!value.changed())
    return false;
  return structuralChangesBelow(value, mode);
}

std::string prettyPrintDocumentChanges(const flip::Type& value)
{
  std::string text;
  printChanges(value, std::string("<") + value.get_class().name() + ">", text);
  return text;
}

void traceDocumentChanges(const flip::Type& value)
{
  if (!value.changed())
    return;
  const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
  auto line = logging::getLogger(logging::LogLevel::error, "dev", now);
  if (line.isEnabled())
    line << "##### Document not clean:\n" << prettyPrintDocumentChanges(value);
}

std::string mapKeyToString(const flip::KeyBlob& key)
{
  const std::vector<uint8_t>& bytes = key.get();
  return std::string(bytes.begin(), bytes.end());
}

} // namespace vantrel::flip_model
