#pragma once

// One elementary change of one document value: the value's Ref, its flags, its
// kind and the payload fields that kind uses. Transactions hold them in order.

#include "flip/Ref.h"

#include <cstdint>
#include <vector>

namespace flip
{

class Opcode
{
public:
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

  struct Value
  {
    int64_t int_value = 0;
    double float_value = 0.0;
    Ref ref_value;
    std::vector<uint8_t> blob_value;
    bool bool_value = false;
  };

  Opcode(const Ref& ref, uint8_t flags, bool before, bool after);
  Opcode(const Ref& ref, uint8_t flags, int64_t before, int64_t after, Integral integral);
  Opcode(const Ref& ref, uint8_t flags, double before, double after);
  Opcode(const Ref& ref, uint8_t flags, const Ref& before, const Ref& after);
  Opcode(const Ref& ref, uint8_t flags, const std::vector<uint8_t>& before, const std::vector<uint8_t>& after);
  virtual ~Opcode() = default;
  Opcode(const Opcode&) = default;
  Opcode& operator=(const Opcode&) = default;

  const Ref& ref() const { return mRef; }
  uint8_t flags() const { return mFlags; }
  uint8_t kind() const { return mKind; }
  const Value& before() const { return mBefore; }
  const Value& after() const { return mAfter; }
  uint32_t type_id() const { return mTypeId; }
  const Ref& elem_ref() const { return mElemRef; }

  // Throws when the flags hold more than the in-undo bit.
  void check_flags() const;

private:
  Opcode(const Ref& ref, uint8_t flags, Kind kind);

  Ref mRef;
  uint8_t mFlags;
  uint8_t mKind;
  Value mBefore;
  Value mAfter;
  uint32_t mTypeId = 0;
  Ref mElemRef;
  Ref mSrcRef;
};

} // namespace flip
