#pragma once

// The difference between a document tree and a document: the one transaction
// that takes the document from its current state to the state of the tree.
// Reading a tree into a document executes it, so the document changes by
// ordinary inserts, erases and value changes that observers and undo see.
//
// The difference only reads the document. A tree that does not fit it (other
// classes, other member lists, unknown enums) throws std::runtime_error.

#include "flip/BackEndIR.h"
#include "flip/Ref.h"
#include "flip/Transaction.h"

#include <cstdint>

namespace flip
{

class DocumentBase;

// The tree must be bound to the document's data model (reading binds it).
Transaction substract(const BackEndIR& tree, DocumentBase& document);

// The node of an element as the document makes it when it inserts it: the
// same class, every value at its default and no elements; `ref` names the
// element and, advancing by one per node, its members in pre-order.
BackEndIR::Type BackEndIR_diff_copy_reset(Ref& ref, const BackEndIR::Type& element);

} // namespace flip
