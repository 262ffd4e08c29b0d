#pragma once

// The unit of change of a document: an identified, ordered list of opcodes
// with text metadata. Copies share the opcode list (its reference count is
// atomic, so a copy may be released on another thread) until one of them
// changes it; a changed copy gets its own list and the null id. Execution runs
// all or nothing: an opcode that does not fit rolls back the ones before it.
//
// Used on the document's thread. The byte form comes from peers and files:
// reading it throws std::runtime_error on malformed or truncated input.

#include "flip/Opcode.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace flip
{

class DocumentBase;
class DocumentValidatorBase;
class StreamBinIn;
class StreamBinOut;

// Identity of a transaction: its user, actor and number (from 1).
class TxId
{
public:
  TxId() = default;
  TxId(uint64_t user_, uint64_t actor_, uint64_t nbr_) : user(user_), actor(actor_), nbr(nbr_) {}
  virtual ~TxId() = default;
  TxId(const TxId&) = default;
  TxId& operator=(const TxId&) = default;

  bool operator==(const TxId& other) const;
  bool operator!=(const TxId& other) const { return !(*this == other); }
  bool operator<(const TxId& other) const;

  StreamBinOut& write(StreamBinOut& stream) const;
  StreamBinIn& read(StreamBinIn& stream);

  uint64_t user = 0;
  uint64_t actor = 0;
  uint64_t nbr = 0;
};

// A run of transaction numbers of one user and actor: the name of a squash.
class TxIdRange
{
public:
  TxIdRange() = default;
  TxIdRange(uint64_t user_, uint64_t actor_, uint64_t nbr_first_, uint64_t nbr_last_)
      : user(user_), actor(actor_), nbr_first(nbr_first_), nbr_last(nbr_last_)
  {
  }
  virtual ~TxIdRange() = default;
  TxIdRange(const TxIdRange&) = default;
  TxIdRange& operator=(const TxIdRange&) = default;

  bool operator==(const TxIdRange& other) const;

  StreamBinOut& write(StreamBinOut& stream) const;
  StreamBinIn& read(StreamBinIn& stream);

  uint64_t user = 0;
  uint64_t actor = 0;
  uint64_t nbr_first = 0;
  uint64_t nbr_last = 0;
};

class Transaction
{
public:
  using Opcodes = Opcode::Opcodes;
  using iterator = Opcodes::iterator;
  using Metadata = std::map<std::string, std::string>;

  // The metadata key of the label shown as the undo title.
  static const char* const key_label;

  Transaction();
  explicit Transaction(const TxId& id);
  Transaction(uint64_t user, uint64_t actor, uint64_t nbr);
  // Reads the byte form; malformed or truncated bytes throw std::runtime_error.
  explicit Transaction(const std::vector<uint8_t>& data);
  virtual ~Transaction() = default;
  // Copies share the opcode list.
  Transaction(const Transaction&) = default;
  Transaction& operator=(const Transaction&) = default;
  // A moved-from transaction is only destroyed or assigned to.
  Transaction(Transaction&&) = default;
  Transaction& operator=(Transaction&&) = default;

  const TxId& id() const { return mId; }
  uint64_t user() const { return mId.user; }
  uint64_t actor() const { return mId.actor; }
  uint64_t nbr() const { return mId.nbr; }
  const Opcodes& opcodes() const;
  bool empty() const;
  // Position of the last opcode; there must be one.
  iterator last();
  bool unique() const { return mOpcodes.use_count() == 1; }
  bool has_opcode_in_undo() const;
  bool is_executable() const { return mExecutable; }
  bool has_metadata(const std::string& key) const;
  // The key must be there.
  const std::string& metadata(const std::string& key) const;
  const std::string& label() const;
  Metadata& impl_use_metadata_map() { return mMetadata; }
  const Metadata& impl_use_metadata_map() const { return mMetadata; }
  // Same opcodes in the same order; ids, metadata and flags are not compared.
  bool equal(const Transaction& other) const;
  // Throws std::runtime_error (and returns nothing) when an opcode holds a NaN.
  std::vector<uint8_t> serialize() const;

  // Writable positions for the framework; the list is made unique first.
  iterator impl_begin();
  iterator impl_end();

  Transaction& push_bool_set(const Ref& ref, uint8_t flags, bool before, bool after);
  Transaction& push_int64_set(const Ref& ref, uint8_t flags, int64_t before, int64_t after);
  Transaction& push_float64_set(const Ref& ref, uint8_t flags, double before, double after);
  Transaction& push_enum_set(const Ref& ref, uint8_t flags, int64_t before, int64_t after);
  Transaction& push_object_ref_set(const Ref& ref, uint8_t flags, const Ref& before, const Ref& after);
  Transaction& push_blob_set(const Ref& ref, uint8_t flags, const std::vector<uint8_t>& before,
                             const std::vector<uint8_t>& after);
  Transaction& push_collection_insert(const Ref& ref, uint8_t flags, const Opcode::KeyRandom& key, uint32_t type_id,
                                      const Ref& elem_ref);
  Transaction& push_collection_erase(const Ref& ref, uint8_t flags, const Opcode::KeyRandom& key, uint32_t type_id,
                                     const Ref& elem_ref);
  Transaction& push_collection_move(const Ref& ref, uint8_t flags, const Opcode::KeyRandom& key, const Ref& src_ref,
                                    const Opcode::KeyRandom& src_key);
  Transaction& push_array_insert(const Ref& ref, uint8_t flags, const Opcode::KeyFloat& key, uint32_t type_id,
                                 const Ref& elem_ref);
  Transaction& push_array_erase(const Ref& ref, uint8_t flags, const Opcode::KeyFloat& key, uint32_t type_id,
                                const Ref& elem_ref);
  Transaction& push_array_move(const Ref& ref, uint8_t flags, const Opcode::KeyFloat& key, const Ref& src_ref,
                               const Opcode::KeyFloat& src_key);
  Transaction& push_map_insert(const Ref& ref, uint8_t flags, const Opcode::KeyBlob& key, uint32_t type_id,
                               const Ref& elem_ref);
  Transaction& push_map_erase(const Ref& ref, uint8_t flags, const Opcode::KeyBlob& key, uint32_t type_id,
                              const Ref& elem_ref);
  Transaction& push_message_push(const Ref& ref, uint8_t flags, const std::vector<uint8_t>& message);

  // Moves every opcode of `other`, whose list no copy shares, to the end.
  void push(Transaction&& other);
  // Moves every opcode of `other` in front of `position`.
  void splice(iterator position, Transaction& other);
  // Moves the opcode at `it` of `other` (which may be this transaction) in
  // front of `position`; nothing happens when it already stands there.
  void splice(iterator position, Transaction& other, iterator it);
  void invert_direction() { mInverted = !mInverted; }
  // Executing the result forward undoes the transaction as it was.
  void invert_inplace();
  void make_unique();
  // Removes the opcodes a correcting execution skipped.
  void consolidate();
  void clear();

  // Runs forward or backward (the opposite when inverted) and records the
  // result in `is_executable`. Any other direction runs nothing.
  bool execute(DocumentBase& document, DocumentValidatorBase& validator, Direction direction, uint8_t flags);
  bool execute_forward(DocumentBase& document, DocumentValidatorBase& validator, uint8_t flags);
  bool execute_backward(DocumentBase& document, DocumentValidatorBase& validator, uint8_t flags);
  // The validation of an execution, alone.
  bool validate(DocumentBase& document, DocumentValidatorBase& validator);

private:
  template <class... Args>
  Transaction& append(Args&&... args);
  Opcodes& list();

  TxId mId;
  Metadata mMetadata;
  std::shared_ptr<Opcodes> mOpcodes;
  bool mInverted = false;
  bool mExecutable = true;
};

} // namespace flip
