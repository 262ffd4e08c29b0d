#pragma once

// Conformance checks: the hook a document calls whenever its lists of pushed
// and stacked transactions change, and walks over a document's tree that visit
// every value with its change state. They are the places where a checking
// configuration asserts its invariants; the shipped configuration checks
// nothing, and only the hook is called. Also the scope utilities of the
// document's observer handling.

#include "flip/Transaction.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <utility>

namespace flip
{

class ArrayBase;
class CollectionBase;
class MapBase;
class Object;
class Type;

void specs_check_tx_push_stack(const std::list<Transaction>& push_list, const std::list<Transaction>& stack);

class SpecsCheck
{
public:
  // The state of a container element as the walk meets it; none for members.
  enum State
  {
    none = 0,
    resident = 1,
    added = 2,
    removed = 3,
  };

  // `root` must be an object for `process`.
  SpecsCheck(Type& root, bool synced) : mRoot(root), mSynced(synced) {}
  virtual ~SpecsCheck() = default;

  // Walks the whole tree of the root.
  void process();
  void process(Type& value, Type* parent, State state);
  void process_synced(Type& value, Type* parent, State state);
  void process_unsynced(Type& value, Type* parent, State state);
  void process_recurse(Type& value);
  void process_recurse(Object& object);
  // Containers: every element the iterator yields, with its state.
  void process_recurse(CollectionBase& collection);
  void process_recurse(ArrayBase& array);
  void process_recurse(MapBase& map);
  // The nearest enclosing object that is not inside a collection or an array.
  static Object& top_level_object(Type& value);

  // Highest object number met per (user, actor) among container elements.
  const std::map<std::pair<uint64_t, uint64_t>, uint64_t>& max_refs() const { return mMaxRefs; }

private:
  void check(Type& value, Type* parent, State state);

  Type& mRoot;
  bool mSynced;
  std::map<std::pair<uint64_t, uint64_t>, uint64_t> mMaxRefs;
};

// Free walk over a tree: every member of every object and every element of
// every container, depth first; a container's element states come first.
void specs_check_recursive(Type& value);
void specs_check_recursive(Object& object);
void specs_check_recursive(CollectionBase& collection);
void specs_check_recursive(ArrayBase& array);
void specs_check_recursive(MapBase& map);

// The elements of a container that were added or removed by the pending
// changes (moving ones left out), each walked below.
void specs_check_object_state(CollectionBase& collection);
void specs_check_object_state(ArrayBase& array);
void specs_check_object_state(MapBase& map);

// Everything below an added element.
void specs_check_object_state_added_recursive(Type& value);
void specs_check_object_state_added_recursive(Object& object);
void specs_check_object_state_added_recursive(CollectionBase& collection);
void specs_check_object_state_added_recursive(ArrayBase& array);
void specs_check_object_state_added_recursive(MapBase& map);

// Everything below a removed element.
void specs_check_object_state_removed_recursive(Type& value);
void specs_check_object_state_removed_recursive(Object& object);
void specs_check_object_state_removed_recursive(CollectionBase& collection);
void specs_check_object_state_removed_recursive(ArrayBase& array);
void specs_check_object_state_removed_recursive(MapBase& map);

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
