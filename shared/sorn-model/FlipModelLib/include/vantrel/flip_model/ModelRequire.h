#pragma once

// Preconditions of the song model ("model requirements"). A failed requirement
// goes to the hook installed with `setModelRequireFailedFunc` (a song load
// installs one that throws, turning the failure into a load error); without a
// hook it is a broken invariant: the failed-assertion handler gets
// "Model requirement violation: " and the expression, and the process aborts.
// The hook is process-wide state without a lock: install, call and restore it
// on the thread that owns the document.

#include <functional>
#include <optional>
#include <string>

namespace vantrel::flip_model
{

using ModelRequireFailedFunc = std::function<void(
    const std::string& expression, const std::optional<std::string>& details, const char* file, int line)>;

// Installs `func` (an empty one uninstalls) and answers the hook it replaces.
ModelRequireFailedFunc setModelRequireFailedFunc(ModelRequireFailedFunc func);

namespace detail
{
// Calls the hook when one is installed and answers true; answers false otherwise.
bool callModelRequireFailedFuncIfSet(const std::string& expression, const std::optional<std::string>& details,
                                     const char* file, int line);

// "Model requirement violation: <expression>", then " (<details>)" when given.
std::string formatModelRequireFailureMessage(const std::string& expression, const std::optional<std::string>& details);

// The failure path of a requirement: the hook, or the failed-assertion handler and abort.
void modelRequireFailed(const char* expression, const char* file, int line);
} // namespace detail

} // namespace vantrel::flip_model

// Checks a model requirement; when a hook returns, the operation goes on.
#define VANTREL_MODEL_REQUIRE(condition)                                                                               \
  do                                                                                                                   \
  {                                                                                                                    \
    if (!(condition)) [[unlikely]]                                                                                     \
      ::vantrel::flip_model::detail::modelRequireFailed(#condition, __FILE__, __LINE__);                               \
  } while (false)

// The same, reporting `text` as the requirement's expression.
#define VANTREL_MODEL_REQUIRE_TEXT(condition, text)                                                                    \
  do                                                                                                                   \
  {                                                                                                                    \
    if (!(condition)) [[unlikely]]                                                                                     \
      ::vantrel::flip_model::detail::modelRequireFailed((text), __FILE__, __LINE__);                                   \
  } while (false)
