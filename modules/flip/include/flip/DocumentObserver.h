#pragma once

// Observers learn what changed in a document: they are called with the root
// after every validated change, before it becomes the reference state, so
// every value still answers both its current and its previous state. An
// observer must not change values or commit.

#include <functional>
#include <typeinfo>

namespace flip
{

class Object;

class DocumentObserverBase
{
public:
  virtual ~DocumentObserverBase() = default;
  virtual void notify_document_changed(Object& root) = 0;
};

// Ignores every notification.
class DocumentObserverVoid : public DocumentObserverBase
{
public:
  void notify_document_changed(Object&) override {}
};

// Calls a function with the root as a T (std::bad_cast when it is not one,
// std::bad_function_call without a function).
template <class T>
class DocumentObserverLambda : public DocumentObserverBase
{
public:
  DocumentObserverLambda() = default;
  explicit DocumentObserverLambda(std::function<void(T&)> func) : mFunc(std::move(func)) {}

  void notify_document_changed(Object& root) override { mFunc(dynamic_cast<T&>(root)); }

private:
  std::function<void(T&)> mFunc;
};

} // namespace flip
