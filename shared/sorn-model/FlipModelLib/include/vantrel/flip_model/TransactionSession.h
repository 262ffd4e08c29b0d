#pragma once

// Gathers a continuous edit (a parameter gesture, a series of note edits,
// recording into a clip) into one undo step of a transaction hub, while every
// change is committed at once so the engine and the app follow the gesture.
//
// Open the session with `begin` (nested calls raise a use count), wrap each
// change in `beginChange` and `endChange` (or `abortChange`), or use
// `change`; close it with as many `end` (keeps the step) or `abortSession`
// (the last one takes the step back) as `begin` calls. Each `beginChange`
// needs a document without pending changes.
//
// - direct: each change applies on top of the previous one and is merged into
//   the session's step;
// - rollback: each change starts again from the state before the session's
//   step, so the caller applies the whole edit relative to where the gesture
//   started; the step is replaced by the new total, and an edit that returns
//   to the start removes it.
//
// The session's signal tells each step the session creates or rewrites,
// after the hub's own signals. Runs on the document's thread; misuse is a
// failed assertion that stops the program.

#include "flip/Transaction.h"
#include "vantrel/flip_model/SingleThreadSignal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace vantrel::flip_model
{

class TransactionHub;

namespace detail
{
class TransactionSessionImplBase;
}

class TransactionSession
{
public:
  enum class Type : int32_t
  {
    rollback = 0,
    direct = 1,
  };

  // The title of a change, or a callable asked for it when it is needed.
  using Title = std::variant<std::string, std::function<std::string()>>;
  using UndoStepCreatedSignal = SingleThreadSignal<void(const flip::Transaction&)>;

  TransactionSession();
  // Leaves the session's step, if any, in the history as an ordinary step.
  ~TransactionSession();
  // The other session keeps neither its signal nor its activation.
  TransactionSession(TransactionSession&& other) noexcept;
  TransactionSession& operator=(TransactionSession&& other) noexcept;

  // Activates the session on `hub`, or enters it once more (then `type` must
  // be the active type and `hub` is not used).
  void begin(TransactionHub& hub, Type type);
  // Leaves one level; the last one deactivates and keeps the step.
  void end();
  // Leaves one level; the last one takes the session's step back when it is
  // still the last undo step.
  void abortSession();
  bool isActive() const;
  // The deepest nesting of the current activation; 0 when inactive.
  unsigned maxUseCount() const;
  // Active, and the hub's last undo step is the session's.
  bool isLastUndoInHistoryOurs() const;

  ScopedConnection connectToUndoStepCreatedSignal(std::function<void(const flip::Transaction&)> slot);

  // Starts one change; requires an active session and no open change.
  void beginChange();
  // Commits the open change into the session's step.
  void endChange(const Title& title);
  // Discards the open change, a rollback's included.
  void abortChange();
  // `beginChange`, `edit`, `endChange`; when `edit` throws a std::exception,
  // the change is aborted and the exception goes on.
  void change(const Title& title, const std::function<void()>& edit);

private:
  UndoStepCreatedSignal& signal();

  std::unique_ptr<UndoStepCreatedSignal> mSignal;
  std::unique_ptr<detail::TransactionSessionImplBase> mpImpl;
  bool mIsInChange = false;
};

} // namespace vantrel::flip_model
