#pragma once

// One elementary change of one document value or container: the target's Ref,
// its flags, its kind and the payload fields that kind uses (the others are
// never read). Transactions hold opcodes in order, write them to bytes and run
// them against a document, forward or backward.
//
// Execution answers 0 or a negated VMErr. A mismatch with the document is a
// result, never an exception: -1 missing, -2 conflict, -3 invalid. Malformed
// bytes throw std::runtime_error naming the refusing function.

#include "flip/Ref.h"
#include "flip/detail/KeyBlob.h"
#include "flip/detail/KeyFloat.h"
#include "flip/detail/KeyRandom.h"

#include <cstdint>
#include <list>
#include <vector>

namespace flip
{

class DocumentBase;
class StreamBinIn;
class StreamBinOut;
class Transaction;

// Direction of an execution; other values run nothing.
enum Direction : int32_t
{
  forward = 1,
  backward = -1,
};

// `forward` for `backward`, `backward` for every other value.
Direction opposite(Direction direction);

// Flags of an execution, passed to every opcode.
struct ExecFlags
{
  enum : uint8_t
  {
    undo_mode = 1, // only in-undo opcodes run; the others count as done
    correct = 2,   // mismatches are repaired or skipped where they can be
    validate = 4,  // the document's root is validated after the last opcode
    no_error = 8,  // every failed check is fatal instead of a result
  };
};

// Why an opcode does not fit the document; answered negated.
enum class VMErr : int32_t
{
  missing = 1,  // no present target of the kind's type
  conflict = 2, // the document's state is not the one expected
  invalid = 3,  // the change is impossible under the data model
};

class Opcode
{
public:
  using KeyRandom = flip::KeyRandom;
  using KeyFloat = flip::KeyFloat;
  using KeyBlob = flip::KeyBlob;
  using Opcodes = std::list<Opcode>;

  enum Kind : uint8_t
  {
    bool_set = 0,
    int64_set = 1,
    float64_set = 2,
    enum_set = 3,
    object_ref_set = 4,
    blob_set = 5,
    collection_insert = 6,
    collection_erase = 7,
    collection_move = 8,
    array_insert = 9,
    array_erase = 10,
    array_move = 11,
    map_insert = 12,
    map_erase = 13,
    message_push = 14,
  };

  enum Flags : uint8_t
  {
    in_undo = 1, // the change takes part in undo
    skipped = 2, // set while a correcting execution passes over the opcode
  };

  // Selects the kind of the shared integral constructor.
  enum Integral
  {
    int64 = 0,
    enum_value = 1,
  };

  // Selects the kind of the shared insert and erase constructors.
  enum Variant
  {
    insert = 0,
    erase = 1,
  };

  struct Value
  {
    int64_t int_value = 0;
    double float_value = 0.0;
    Ref ref_value;
    std::vector<uint8_t> blob_value;
    bool bool_value = false;
  };

  struct Key
  {
    // Zero bytes: a default random key would draw from the random device for
    // every opcode made.
    KeyRandom collection_key{KeyRandom::Bytes{}};
    KeyFloat array_key;
    KeyBlob map_key;
  };

  // For `read` to fill.
  Opcode() = default;
  Opcode(const Ref& ref, uint8_t flags, bool before, bool after);
  Opcode(const Ref& ref, uint8_t flags, int64_t before, int64_t after, Integral integral);
  Opcode(const Ref& ref, uint8_t flags, double before, double after);
  Opcode(const Ref& ref, uint8_t flags, const Ref& before, const Ref& after);
  Opcode(const Ref& ref, uint8_t flags, const std::vector<uint8_t>& before, const std::vector<uint8_t>& after);
  Opcode(const Ref& ref, uint8_t flags, const KeyRandom& key, uint32_t type_id, const Ref& elem_ref, Variant variant);
  Opcode(const Ref& ref, uint8_t flags, const KeyRandom& key, const Ref& src_ref, const KeyRandom& src_key);
  Opcode(const Ref& ref, uint8_t flags, const KeyFloat& key, uint32_t type_id, const Ref& elem_ref, Variant variant);
  Opcode(const Ref& ref, uint8_t flags, const KeyFloat& key, const Ref& src_ref, const KeyFloat& src_key);
  Opcode(const Ref& ref, uint8_t flags, const KeyBlob& key, uint32_t type_id, const Ref& elem_ref, Variant variant);
  Opcode(const Ref& ref, uint8_t flags, const std::vector<uint8_t>& message);
  virtual ~Opcode() = default;
  Opcode(const Opcode&) = default;
  Opcode& operator=(const Opcode&) = default;
  Opcode(Opcode&& other);
  Opcode& operator=(Opcode&& other);

  const Ref& ref() const { return mRef; }
  uint8_t flags() const { return mFlags; }
  uint8_t kind() const { return mKind; }
  const Value& before() const { return mBefore; }
  const Value& after() const { return mAfter; }
  const Key& key() const { return mKey; }
  uint32_t type_id() const { return mTypeId; }
  const Ref& elem_ref() const { return mElemRef; }
  const Ref& src_ref() const { return mSrcRef; }
  const Key& src_key() const { return mSrcKey; }

  bool equal(const Opcode& other) const;
  void write(StreamBinOut& stream) const;
  // Malformed or truncated bytes throw and leave the stream where it was.
  void read(StreamBinIn& stream);
  void invert_inplace();

  int execute(DocumentBase& document, Direction direction, uint8_t flags, Transaction& tx, Opcodes::iterator position);
  int execute_bool_set(DocumentBase& document, Direction direction, uint8_t flags);
  int execute_int_set(DocumentBase& document, Direction direction, uint8_t flags);
  int execute_float_set(DocumentBase& document, Direction direction, uint8_t flags);
  int execute_enum_set(DocumentBase& document, Direction direction, uint8_t flags);
  int execute_object_ref_set(DocumentBase& document, Direction direction, uint8_t flags);
  int execute_blob_set(DocumentBase& document, Direction direction, uint8_t flags);
  int execute_message_push(DocumentBase& document, Direction direction, uint8_t flags);
  int execute_collection_insert(DocumentBase& document, uint8_t flags);
  int execute_collection_erase(DocumentBase& document, uint8_t flags, Direction direction, Transaction& tx,
                               Opcodes::iterator position);
  int execute_collection_move(DocumentBase& document, Direction direction, uint8_t flags);
  int execute_array_insert(DocumentBase& document, uint8_t flags);
  int execute_array_erase(DocumentBase& document, uint8_t flags, Direction direction, Transaction& tx,
                          Opcodes::iterator position);
  int execute_array_move(DocumentBase& document, Direction direction, uint8_t flags);
  int execute_map_insert(DocumentBase& document, uint8_t flags);
  int execute_map_erase(DocumentBase& document, uint8_t flags, Direction direction, Transaction& tx,
                        Opcodes::iterator position);

  bool is_executed() const { return (mFlags & skipped) == 0; }
  bool is_in_undo() const { return (mFlags & in_undo) != 0; }
  // The tolerance rule: with `correct`, mark skipped and give 0; else the negated code.
  int error(bool correct, VMErr err);

  // Throws when the flags hold more than the in-undo bit.
  void check_flags() const;

private:
  Opcode(const Ref& ref, uint8_t flags, Kind kind);
  // The payload of an insert or erase; a type id that names no element class throws `signature`.
  template <class K>
  void set_element(K Key::*field, const K& key, uint32_t type_id, const Ref& elem_ref, const char* signature);

  template <class Target, class V, class Get, class Set, class Check>
  int execute_set(DocumentBase& document, Direction direction, uint8_t flags, V Value::*field, Get get, Set set,
                  Check check);
  // Insert, erase and move of the containers: the containers run them.
  int execute_container(DocumentBase& document, Direction direction, uint8_t flags, Transaction& tx,
                        Opcodes::iterator position);
  int fail(uint8_t flags, VMErr err, bool tolerated);
  template <class Base>
  int execute_sequence_insert(DocumentBase& document, uint8_t flags);
  template <class Base>
  int execute_sequence_erase(DocumentBase& document, uint8_t flags, Direction direction, Transaction& tx,
                             Opcodes::iterator position);
  template <class Base>
  int execute_sequence_move(DocumentBase& document, Direction direction, uint8_t flags);
  // The present container under the Ref whose elements may be of the type id;
  // null with the failed check's answer in `result` otherwise.
  template <class Base>
  Base* element_container(DocumentBase& document, uint8_t flags, int& result);
  // Resets an element that still holds values, under `correct`, recording the
  // reset in front of `position`; any other mismatch is a conflict. 0 when
  // nothing is left to reset.
  int reset_before_erase(DocumentBase& document, uint8_t flags, Direction direction, Transaction& tx,
                         Opcodes::iterator position);

  Ref mRef;
  uint8_t mFlags = 0;
  uint8_t mKind = 0;
  Value mBefore;
  Value mAfter;
  Key mKey;
  uint32_t mTypeId = 0;
  Ref mElemRef;
  Ref mSrcRef;
  Key mSrcKey;
};

} // namespace flip
