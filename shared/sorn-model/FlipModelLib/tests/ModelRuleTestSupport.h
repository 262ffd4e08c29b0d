#pragma once

// What the song-model tests use to look at the model's rules: members reached
// as the framework reaches them, the rule a validation breaks, and hooks that
// record failed model requirements or turn them into exceptions.

#include "flip/Object.h"
#include "vantrel/flip_model/ModelRequire.h"
#include "vantrel/flip_model/Validation.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace flip_model_test
{

// A member reached through the class description, as the framework reaches it.
template <class T>
T& memberNamed(flip::Object& object, const std::string& name)
{
  for (const auto& member : object.get_class().members())
    if (member.name == name)
      return dynamic_cast<T&>(member.representative.from(object));
  throw std::logic_error("no member " + name);
}

// The rule text of the first broken validation rule, or "" when none breaks.
inline std::string validationError(const vantrel::flip_model::IValidatable& value)
{
  try
  {
    value.validate();
  }
  catch (const vantrel::flip_model::ValidationException& e)
  {
    const std::string text = e.what();
    return text.substr(0, text.find(" in: "));
  }
  return "";
}

// Records failed model requirements instead of stopping, while it lives: the
// expression, then the details when there are some.
class RecordingRequireHook
{
public:
  RecordingRequireHook()
  {
    mPrevious = vantrel::flip_model::setModelRequireFailedFunc(
        [this](const std::string& expression, const std::optional<std::string>& details, const char*, int)
        {
          failures.push_back(expression);
          if (details)
            failures.push_back(*details);
        });
  }
  ~RecordingRequireHook() { vantrel::flip_model::setModelRequireFailedFunc(mPrevious); }
  RecordingRequireHook(const RecordingRequireHook&) = delete;
  RecordingRequireHook& operator=(const RecordingRequireHook&) = delete;

  std::vector<std::string> failures;

private:
  vantrel::flip_model::ModelRequireFailedFunc mPrevious;
};

// The first model requirement that `action` breaks, or "" when it breaks
// none; the action stops at that requirement, as a song load does.
template <class Action>
std::string failedRequirement(Action&& action)
{
  struct Failed
  {
    std::string expression;
  };
  const auto previous = vantrel::flip_model::setModelRequireFailedFunc(
      [](const std::string& expression, const std::optional<std::string>&, const char*, int)
      { throw Failed{expression}; });
  std::string result;
  try
  {
    std::forward<Action>(action)();
  }
  catch (const Failed& failed)
  {
    result = failed.expression;
  }
  catch (...)
  {
    vantrel::flip_model::setModelRequireFailedFunc(previous);
    throw;
  }
  vantrel::flip_model::setModelRequireFailedFunc(previous);
  return result;
}

} // namespace flip_model_test
