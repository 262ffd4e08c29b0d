#pragma once

// The conformance hook a document calls whenever its lists of pushed and
// stacked transactions change, and the scope utilities of its observer
// handling. The shipped configuration checks nothing.

#include "flip/Transaction.h"

#include <functional>
#include <list>

namespace flip
{

void specs_check_tx_push_stack(const std::list<Transaction>& push_list, const std::list<Transaction>& stack);

// Calls its function when it ends, also on an exception; it must be given one.
class ScopeGuard
{
public:
  explicit ScopeGuard(std::function<void()> func) : mFunc(std::move(func)) {}
  ~ScopeGuard() { mFunc(); }
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

private:
  std::function<void()> mFunc;
};

// Raises a flag; a ScopeGuard beside it lowers the flag again.
class ScopeActivate
{
public:
  explicit ScopeActivate(bool& flag) { flag = true; }
  ScopeActivate(const ScopeActivate&) = delete;
  ScopeActivate& operator=(const ScopeActivate&) = delete;
};

} // namespace flip
