#pragma once

// The document validator of song documents. After a change it walks exactly
// the changed part of the document and lets every changed object that
// implements IValidatable check itself, children before parents; objects the
// change removed never do. A model requirement met during the walk refuses
// the change like a broken invariant instead of stopping the process.
//
// The document framework calls `notify_validate` on every commit and every
// validating execution; code that wants to know whether a change would be
// accepted before committing it calls `validate` directly. Runs on the thread
// that owns the document and changes nothing in it.

#include "flip/DocumentValidator.h"
#include "flip/detail/Type.h"

namespace vantrel::flip_model
{

class FDocumentValidator : public flip::DocumentValidator<flip::Type>
{
public:
  // Validates the changed part below and including `root`; nothing when the
  // change made `root` itself (a new document). Throws the ValidationException
  // of the first broken object.
  void validate(flip::Type& root) override;
};

} // namespace vantrel::flip_model
