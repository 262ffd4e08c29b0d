#pragma once

// Invariants of the song model's document classes. A class that implements
// `IValidatable` checks itself in `validate()` after a change that touched it
// and throws `ValidationException` when an invariant is broken; the document
// validator turns that into a refused change, and the transaction hub's undo
// and redo into a step that is not taken.

#include <stdexcept>
#include <string>

namespace vantrel::flip_model
{

// A broken invariant of the document: the broken condition, " in: ", the
// source file, " at line " and the line.
class ValidationException : public std::runtime_error
{
public:
  using std::runtime_error::runtime_error;
};

// A document class that checks its own invariants.
class IValidatable
{
public:
  virtual ~IValidatable() = default;
  // Throws ValidationException when an invariant is broken; changes nothing.
  virtual void validate() const = 0;
};

namespace detail
{
// Throws ValidationException with "<message> in: <file> at line <line>".
[[noreturn]] void validation_failed(const std::string& message, const char* file, int line);
} // namespace detail

} // namespace vantrel::flip_model

// Checks an invariant inside `validate()`, reporting the condition's text.
#define VANTREL_VALIDATE(condition)                                                                                    \
  do                                                                                                                   \
  {                                                                                                                    \
    if (!(condition)) [[unlikely]]                                                                                     \
      ::vantrel::flip_model::detail::validation_failed(#condition, __FILE__, __LINE__);                                \
  } while (false)
