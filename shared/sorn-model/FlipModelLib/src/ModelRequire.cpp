#include "vantrel/flip_model/ModelRequire.h"

#include "vantrel/debugging/Assert.h"

#include <utility>

namespace vantrel::flip_model
{

namespace
{
ModelRequireFailedFunc& hook()
{
  static ModelRequireFailedFunc func;
  return func;
}
} // namespace

ModelRequireFailedFunc setModelRequireFailedFunc(ModelRequireFailedFunc func)
{
  ModelRequireFailedFunc previous = hook();
  std::swap(hook(), func);
  return previous;
}

namespace detail
{

bool callModelRequireFailedFuncIfSet(const std::string& expression, const std::optional<std::string>& details,
                                     const char* file, int line)
{
  // A copy: the hook may install another one while it runs.
  const ModelRequireFailedFunc func = hook();
  if (!func)
    return false;
  func(expression, details, file, line);
  return true;
}

std::string formatModelRequireFailureMessage(const std::string& expression, const std::optional<std::string>& details)
{
  std::string message = "Model requirement violation: " + expression;
  if (details)
    message += " (" + *details + ")";
  return message;
}

void modelRequireFailed(const char* expression, const char* file, int line)
{
  if (callModelRequireFailedFuncIfSet(expression, std::nullopt, file, line))
    return;
  debugging::detail::failAssertion(formatModelRequireFailureMessage(expression, std::nullopt), file, line);
}

} // namespace detail

} // namespace vantrel::flip_model
