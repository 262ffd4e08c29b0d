#pragma once

// Looking at the pending changes of a document subtree without changing
// anything: whether objects were added to or removed from containers (what
// decides whether the engine rebuilds or only updates a part of its graph),
// the list of every pending change as text for diagnostics, and map keys as
// strings. Document thread only.

#include "flip/detail/KeyBlob.h"
#include "flip/detail/Type.h"

#include <cstdint>
#include <string>

namespace vantrel::flip_model
{

enum class CheckForStructuralChanges : std::uint8_t
{
  kThisLevel = 0, // the value itself, or the elements of this container
  kSubtree = 1,   // anywhere below the value
};

// Whether the value was added or removed, or (for a container) gained or
// lost elements; in `kSubtree` mode also whether that happened anywhere below.
bool hasStructuralChanges(const flip::Type& value, CheckForStructuralChanges mode);

// One line per pending change below `value`, paths starting "<class name>":
// "A: <path>/<position>" for an element added to a container, "R: ..." for
// one removed, "C: <path>" for a changed plain value or map.
std::string prettyPrintDocumentChanges(const flip::Type& value);

// Logs the list at the error level under "dev" when `value` has pending changes.
void traceDocumentChanges(const flip::Type& value);

// The key's bytes as they are.
std::string mapKeyToString(const flip::KeyBlob& key);

} // namespace vantrel::flip_model
