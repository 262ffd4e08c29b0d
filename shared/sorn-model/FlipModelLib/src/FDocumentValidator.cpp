#include "vantrel/flip_model/FDocumentValidator.h"

#include "vantrel/flip_model/ModelRequire.h"
#include "vantrel/flip_model/Traversal.h"
#include "vantrel/flip_model/Validation.h"

#include <utility>

namespace vantrel::flip_model
{

namespace
{
// Turns a failed model requirement into a validation failure while it lives,
// then puts back the hook it found.
class RequirementsRefuseChanges
{
public:
  RequirementsRefuseChanges()
      : mPrevious(setModelRequireFailedFunc(
          [](const std::string& expression, const std::optional<std::string>& details, const char* file, int line)
          { detail::validation_failed(detail::formatModelRequireFailureMessage(expression, details), file, line); }))
  {
  }
  ~RequirementsRefuseChanges() { setModelRequireFailedFunc(std::move(mPrevious)); }
  RequirementsRefuseChanges(const RequirementsRefuseChanges&) = delete;
  RequirementsRefuseChanges& operator=(const RequirementsRefuseChanges&) = delete;

private:
  ModelRequireFailedFunc mPrevious;
};
} // namespace

void FDocumentValidator::validate(flip::Type& root)
{
  if (root.added())
    return;
  const RequirementsRefuseChanges requirements;
  forEachValue(root, TraversalOrder::childrenFirst, TraversalScope::changedPart,
               [](flip::Type& value, const TraversalContext&)
               {
                 if (const auto* validatable = dynamic_cast<const IValidatable*>(&value))
                   validatable->validate();
               });
}

} // namespace vantrel::flip_model
