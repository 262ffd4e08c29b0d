#pragma once

// An ordered list of opcodes that document values append to while a document
// turns its pending changes into one change. Copies share the list until one
// of them changes it.

#include "flip/Opcode.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace flip
{

class Transaction
{
public:
  using Opcodes = std::list<Opcode>;
  using iterator = Opcodes::iterator;

  Transaction();
  virtual ~Transaction() = default;
  Transaction(const Transaction&) = default;
  Transaction& operator=(const Transaction&) = default;
  Transaction(Transaction&&) = default;
  Transaction& operator=(Transaction&&) = default;

  const Opcodes& opcodes() const { return *mOpcodes; }
  bool empty() const { return mOpcodes->empty(); }
  // Position of the last opcode; there must be one.
  iterator last();
  // Writable positions for the framework; the list is made unique first.
  iterator impl_begin();
  iterator impl_end();
  bool unique() const { return mOpcodes.use_count() == 1; }
  void make_unique();

  Transaction& push_bool_set(const Ref& ref, uint8_t flags, bool before, bool after);
  Transaction& push_int64_set(const Ref& ref, uint8_t flags, int64_t before, int64_t after);
  Transaction& push_float64_set(const Ref& ref, uint8_t flags, double before, double after);
  Transaction& push_enum_set(const Ref& ref, uint8_t flags, int64_t before, int64_t after);
  Transaction& push_object_ref_set(const Ref& ref, uint8_t flags, const Ref& before, const Ref& after);
  Transaction& push_blob_set(const Ref& ref, uint8_t flags, const std::vector<uint8_t>& before,
                             const std::vector<uint8_t>& after);

  // Moves the opcode at `it` of `other` (which may be this transaction) in
  // front of `position`; nothing happens when it already stands there.
  void splice(iterator position, Transaction& other, iterator it);

private:
  template <class... Args>
  Transaction& push(Args&&... args);

  std::shared_ptr<Opcodes> mOpcodes;
};

} // namespace flip
