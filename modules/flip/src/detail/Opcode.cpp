#include "flip/Opcode.h"

#include "flip/Blob.h"
#include "flip/Bool.h"
#include "flip/Enum.h"
#include "flip/Float.h"
#include "flip/Int.h"
#include "flip/Message.h"
#include "flip/ObjectRef.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "flip/detail/DocumentBase.h"
#include "flip/detail/Fatal.h"

#include <utility>

namespace flip
{

Direction opposite(Direction direction)
{
  return direction == backward ? forward : backward;
}

namespace
{
constexpr uint8_t kLastKind = Opcode::message_push;

bool is_insert_or_erase(uint8_t kind)
{
  return kind == Opcode::collection_insert || kind == Opcode::collection_erase || kind == Opcode::array_insert
         || kind == Opcode::array_erase || kind == Opcode::map_insert || kind == Opcode::map_erase;
}

// Calls `f` with the member of Opcode::Key that a container kind uses.
template <class F>
decltype(auto) with_key_field(uint8_t kind, F&& f)
{
  switch (kind)
  {
  case Opcode::collection_insert:
  case Opcode::collection_erase:
  case Opcode::collection_move:
    return f(&Opcode::Key::collection_key);
  case Opcode::array_insert:
  case Opcode::array_erase:
  case Opcode::array_move:
    return f(&Opcode::Key::array_key);
  default:
    return f(&Opcode::Key::map_key);
  }
}

bool same_key(uint8_t kind, const Opcode::Key& a, const Opcode::Key& b)
{
  return with_key_field(kind, [&](auto field) { return a.*field == b.*field; });
}

void write_key(uint8_t kind, const Opcode::Key& key, StreamBinOut& stream)
{
  with_key_field(kind, [&](auto field) { (key.*field).write(stream); });
}

void read_key(uint8_t kind, Opcode::Key& key, StreamBinIn& stream)
{
  with_key_field(kind, [&](auto field) { (key.*field).read(stream); });
}

// Element classes are declared classes; the largest id stands for none.
bool is_element_type_id(uint32_t type_id)
{
  return type_id >= 10 && type_id != 0xFFFFFFFFu;
}
} // namespace

Opcode::Opcode(const Ref& ref, uint8_t flags, Kind kind) : mRef(ref), mFlags(flags), mKind(kind)
{
  check_flags();
}

template <class K>
void Opcode::set_element(K Key::*field, const K& key, uint32_t type_id, const Ref& elem_ref, const char* signature)
{
  if (!is_element_type_id(type_id))
    detail::refuse(signature);
  mKey.*field = key;
  mTypeId = type_id;
  mElemRef = elem_ref;
}

Opcode::Opcode(const Ref& ref, uint8_t flags, bool before, bool after) : Opcode(ref, flags, bool_set)
{
  mBefore.bool_value = before;
  mAfter.bool_value = after;
}

Opcode::Opcode(const Ref& ref, uint8_t flags, int64_t before, int64_t after, Integral integral)
    : Opcode(ref, flags, integral == enum_value ? enum_set : int64_set)
{
  mBefore.int_value = before;
  mAfter.int_value = after;
}

Opcode::Opcode(const Ref& ref, uint8_t flags, double before, double after) : Opcode(ref, flags, float64_set)
{
  mBefore.float_value = before;
  mAfter.float_value = after;
}

Opcode::Opcode(const Ref& ref, uint8_t flags, const Ref& before, const Ref& after) : Opcode(ref, flags, object_ref_set)
{
  mBefore.ref_value = before;
  mAfter.ref_value = after;
}

Opcode::Opcode(const Ref& ref, uint8_t flags, const std::vector<uint8_t>& before, const std::vector<uint8_t>& after)
    : Opcode(ref, flags, blob_set)
{
  mBefore.blob_value = before;
  mAfter.blob_value = after;
}

Opcode::Opcode(const Ref& ref, uint8_t flags, const KeyRandom& key, uint32_t type_id, const Ref& elem_ref,
               Variant variant)
    : Opcode(ref, flags, variant == erase ? collection_erase : collection_insert)
{
  set_element(&Key::collection_key, key, type_id, elem_ref,
              "flip::Opcode::Opcode(const Ref &, uint8_t, const KeyRandom &, uint32_t, const Ref &, Variant)");
}

Opcode::Opcode(const Ref& ref, uint8_t flags, const KeyRandom& key, const Ref& src_ref, const KeyRandom& src_key)
    : Opcode(ref, flags, collection_move)
{
  mKey.collection_key = key;
  mSrcRef = src_ref;
  mSrcKey.collection_key = src_key;
}

Opcode::Opcode(const Ref& ref, uint8_t flags, const KeyFloat& key, uint32_t type_id, const Ref& elem_ref,
               Variant variant)
    : Opcode(ref, flags, variant == erase ? array_erase : array_insert)
{
  set_element(&Key::array_key, key, type_id, elem_ref,
              "flip::Opcode::Opcode(const Ref &, uint8_t, const KeyFloat &, uint32_t, const Ref &, Variant)");
}

Opcode::Opcode(const Ref& ref, uint8_t flags, const KeyFloat& key, const Ref& src_ref, const KeyFloat& src_key)
    : Opcode(ref, flags, array_move)
{
  mKey.array_key = key;
  mSrcRef = src_ref;
  mSrcKey.array_key = src_key;
}

Opcode::Opcode(const Ref& ref, uint8_t flags, const KeyBlob& key, uint32_t type_id, const Ref& elem_ref,
               Variant variant)
    : Opcode(ref, flags, variant == erase ? map_erase : map_insert)
{
  set_element(&Key::map_key, key, type_id, elem_ref,
              "flip::Opcode::Opcode(const Ref &, uint8_t, const KeyBlob &, uint32_t, const Ref &, Variant)");
}

Opcode::Opcode(const Ref& ref, uint8_t flags, const std::vector<uint8_t>& message) : Opcode(ref, flags, message_push)
{
  mAfter.blob_value = message;
}

Opcode::Opcode(Opcode&& other)
    : mRef(other.mRef), mFlags(other.mFlags), mKind(other.mKind), mBefore(std::move(other.mBefore)),
      mAfter(std::move(other.mAfter)), mKey(std::move(other.mKey)), mTypeId(other.mTypeId), mElemRef(other.mElemRef),
      mSrcRef(other.mSrcRef), mSrcKey(std::move(other.mSrcKey))
{
  check_flags();
}

Opcode& Opcode::operator=(Opcode&& other)
{
  mRef = other.mRef;
  mFlags = other.mFlags;
  mKind = other.mKind;
  mBefore = std::move(other.mBefore);
  mAfter = std::move(other.mAfter);
  mKey = std::move(other.mKey);
  mTypeId = other.mTypeId;
  mElemRef = other.mElemRef;
  mSrcRef = other.mSrcRef;
  mSrcKey = std::move(other.mSrcKey);
  check_flags();
  return *this;
}

void Opcode::check_flags() const
{
  if (mFlags >= 2)
    detail::refuse("void flip::Opcode::check_flags()");
}

bool Opcode::equal(const Opcode& other) const
{
  if (mRef != other.mRef || mFlags != other.mFlags || mKind != other.mKind)
    return false;
  switch (mKind)
  {
  case bool_set:
    return mBefore.bool_value == other.mBefore.bool_value && mAfter.bool_value == other.mAfter.bool_value;
  case int64_set:
  case enum_set:
    return mBefore.int_value == other.mBefore.int_value && mAfter.int_value == other.mAfter.int_value;
  case float64_set:
    return mBefore.float_value == other.mBefore.float_value && mAfter.float_value == other.mAfter.float_value;
  case object_ref_set:
    return mBefore.ref_value == other.mBefore.ref_value && mAfter.ref_value == other.mAfter.ref_value;
  case blob_set:
    return mBefore.blob_value == other.mBefore.blob_value && mAfter.blob_value == other.mAfter.blob_value;
  case message_push:
    return mAfter.blob_value == other.mAfter.blob_value;
  case collection_insert:
  case collection_erase:
  case array_insert:
  case array_erase:
  case map_insert:
  case map_erase:
    return same_key(mKind, mKey, other.mKey) && mTypeId == other.mTypeId && mElemRef == other.mElemRef;
  case collection_move:
  case array_move:
    return same_key(mKind, mKey, other.mKey) && mSrcRef == other.mSrcRef && same_key(mKind, mSrcKey, other.mSrcKey);
  default:
    FLIP_FATAL;
  }
}

void Opcode::write(StreamBinOut& stream) const
{
  if (mKind > kLastKind)
    FLIP_FATAL;
  mRef.write(stream);
  stream << mFlags << mKind;
  switch (mKind)
  {
  case bool_set:
    stream << mBefore.bool_value << mAfter.bool_value;
    break;
  case int64_set:
  case enum_set:
    stream << mBefore.int_value << mAfter.int_value;
    break;
  case float64_set:
    stream << mBefore.float_value << mAfter.float_value;
    break;
  case object_ref_set:
    mBefore.ref_value.write(stream);
    mAfter.ref_value.write(stream);
    break;
  case blob_set:
    stream << mBefore.blob_value << mAfter.blob_value;
    break;
  case collection_insert:
  case collection_erase:
  case array_insert:
  case array_erase:
  case map_insert:
  case map_erase:
    write_key(mKind, mKey, stream);
    stream << mTypeId;
    mElemRef.write(stream);
    break;
  case collection_move:
  case array_move:
    write_key(mKind, mKey, stream);
    mSrcRef.write(stream);
    write_key(mKind, mSrcKey, stream);
    break;
  case message_push:
    stream << mAfter.blob_value;
    break;
  }
}

void Opcode::read(StreamBinIn& stream)
{
  // Read into a scratch opcode so a refused or truncated form changes nothing.
  StreamBinIn::Rollback rollback(stream);
  Opcode read;
  read.mRef.read(stream);
  stream >> read.mFlags;
  read.check_flags();
  stream >> read.mKind;
  switch (read.mKind)
  {
  case bool_set:
    stream >> read.mBefore.bool_value >> read.mAfter.bool_value;
    break;
  case int64_set:
  case enum_set:
    stream >> read.mBefore.int_value >> read.mAfter.int_value;
    break;
  case float64_set:
    stream >> read.mBefore.float_value >> read.mAfter.float_value;
    break;
  case object_ref_set:
    read.mBefore.ref_value.read(stream);
    read.mAfter.ref_value.read(stream);
    break;
  case blob_set:
    stream >> read.mBefore.blob_value >> read.mAfter.blob_value;
    break;
  case collection_insert:
  case collection_erase:
  case array_insert:
  case array_erase:
  case map_insert:
  case map_erase:
    read_key(read.mKind, read.mKey, stream);
    stream >> read.mTypeId;
    read.mElemRef.read(stream);
    break;
  case collection_move:
  case array_move:
    read_key(read.mKind, read.mKey, stream);
    read.mSrcRef.read(stream);
    read_key(read.mKind, read.mSrcKey, stream);
    break;
  case message_push:
    stream >> read.mAfter.blob_value;
    break;
  default:
    detail::refuse("void flip::Opcode::read(StreamBinIn &)");
  }
  *this = std::move(read);
  rollback.commit();
}

void Opcode::invert_inplace()
{
  switch (mKind)
  {
  case bool_set:
    std::swap(mBefore.bool_value, mAfter.bool_value);
    break;
  case int64_set:
  case enum_set:
    std::swap(mBefore.int_value, mAfter.int_value);
    break;
  case float64_set:
    std::swap(mBefore.float_value, mAfter.float_value);
    break;
  case object_ref_set:
    std::swap(mBefore.ref_value, mAfter.ref_value);
    break;
  case blob_set:
    std::swap(mBefore.blob_value, mAfter.blob_value);
    break;
  case collection_insert:
  case array_insert:
  case map_insert:
    ++mKind;
    break;
  case collection_erase:
  case array_erase:
  case map_erase:
    --mKind;
    break;
  case collection_move:
  case array_move:
    std::swap(mRef, mSrcRef);
    std::swap(mKey, mSrcKey);
    break;
  case message_push:
    break;
  default:
    detail::refuse("void flip::Opcode::invert_inplace()");
  }
}

int Opcode::error(bool correct, VMErr err)
{
  if (correct)
  {
    mFlags |= skipped;
    return 0;
  }
  return -static_cast<int>(err);
}

int Opcode::fail(uint8_t flags, VMErr err, bool tolerated)
{
  if ((flags & ExecFlags::no_error) != 0)
    FLIP_FATAL;
  if (!tolerated)
    return -static_cast<int>(err);
  return error((flags & ExecFlags::correct) != 0, err);
}

int Opcode::execute(DocumentBase& document, Direction direction, uint8_t flags, Transaction& tx,
                    Opcodes::iterator position)
{
  if ((flags & ExecFlags::undo_mode) != 0 && !is_in_undo())
    return 0;
  switch (mKind)
  {
  case bool_set:
    return execute_bool_set(document, direction, flags);
  case int64_set:
    return execute_int_set(document, direction, flags);
  case float64_set:
    return execute_float_set(document, direction, flags);
  case enum_set:
    return execute_enum_set(document, direction, flags);
  case object_ref_set:
    return execute_object_ref_set(document, direction, flags);
  case blob_set:
    return execute_blob_set(document, direction, flags);
  case message_push:
    return execute_message_push(document, direction, flags);
  default:
    if (mKind > kLastKind)
      detail::refuse("int flip::Opcode::execute(DocumentBase &, Direction, uint8_t, Transaction &, Opcodes::iterator)");
    if (is_insert_or_erase(mKind) && direction != forward && direction != backward)
      return 0;
    return execute_container(document, direction, flags, tx, position);
  }
}

// The set rule shared by the six value kinds: find the present target, check
// the value it changes to, then compare the current value with the one it
// changes from, repairing a mismatch under `correct`.
template <class Target, class V, class Get, class Set, class Check>
int Opcode::execute_set(DocumentBase& document, Direction direction, uint8_t flags, V Value::*field, Get get, Set set,
                        Check check)
{
  auto* target = dynamic_cast<Target*>(document.impl_ref_allocator().get(mRef));
  if (target == nullptr || !target->impl_is_added())
    return fail(flags, VMErr::missing, true);
  V& from = direction == backward ? mAfter.*field : mBefore.*field;
  const V& to = direction == backward ? mBefore.*field : mAfter.*field;
  if (!check(*target, to))
    return fail(flags, VMErr::invalid, false);
  const V current = get(*target);
  if (current == from)
  {
    if (to == current)
      return fail(flags, VMErr::conflict, true);
    set(*target, to);
    return 0;
  }
  if ((flags & ExecFlags::correct) == 0)
    return fail(flags, VMErr::conflict, false);
  if (!(current == to))
  {
    from = current;
    set(*target, to);
    return 0;
  }
  mFlags |= skipped;
  return 0;
}

namespace
{
const auto kAny = [](const auto&, const auto&) { return true; };
const auto kScalarGet = [](const auto& target) { return target.get(); };
const auto kScalarSet = [](auto& target, const auto& value) { target.impl_internal_set(value); };
} // namespace

int Opcode::execute_bool_set(DocumentBase& document, Direction direction, uint8_t flags)
{
  return execute_set<Bool>(document, direction, flags, &Value::bool_value, kScalarGet, kScalarSet, kAny);
}

int Opcode::execute_int_set(DocumentBase& document, Direction direction, uint8_t flags)
{
  return execute_set<Int>(document, direction, flags, &Value::int_value, kScalarGet, kScalarSet, kAny);
}

int Opcode::execute_float_set(DocumentBase& document, Direction direction, uint8_t flags)
{
  return execute_set<Float>(document, direction, flags, &Value::float_value, kScalarGet, kScalarSet, kAny);
}

int Opcode::execute_enum_set(DocumentBase& document, Direction direction, uint8_t flags)
{
  return execute_set<EnumBase>(document, direction, flags, &Value::int_value, kScalarGet, kScalarSet,
                               [](const EnumBase& target, int64_t to)
                               { return to >= 0 && static_cast<uint64_t>(to) < target.impl_enum_class().size(); });
}

int Opcode::execute_object_ref_set(DocumentBase& document, Direction direction, uint8_t flags)
{
  return execute_set<ObjectRefBase>(document, direction, flags, &Value::ref_value, kScalarGet, kScalarSet,
                                    [](const ObjectRefBase&, const Ref& to) { return to.is_valid(); });
}

int Opcode::execute_blob_set(DocumentBase& document, Direction direction, uint8_t flags)
{
  return execute_set<Blob>(
      document, direction, flags, &Value::blob_value, [](const Blob& target) { return target.value(); }, kScalarSet,
      kAny);
}

int Opcode::execute_message_push(DocumentBase& document, Direction direction, uint8_t flags)
{
  auto* target = dynamic_cast<MessageBase*>(document.impl_ref_allocator().get(mRef));
  if (target == nullptr || !target->impl_is_added())
    return fail(flags, VMErr::missing, true);
  target->impl_internal_push(direction, mAfter.blob_value);
  return 0;
}

int Opcode::execute_container(DocumentBase& document, Direction direction, uint8_t flags, Transaction& tx,
                              Opcodes::iterator position)
{
  // An insert run backward is an erase, and an erase run backward an insert.
  const bool insert_run =
      (direction == forward) == (mKind == collection_insert || mKind == array_insert || mKind == map_insert);
  switch (mKind)
  {
  case collection_insert:
  case collection_erase:
    return insert_run ? execute_collection_insert(document, flags)
                      : execute_collection_erase(document, flags, direction, tx, position);
  case array_insert:
  case array_erase:
    return insert_run ? execute_array_insert(document, flags)
                      : execute_array_erase(document, flags, direction, tx, position);
  case map_insert:
  case map_erase:
    return insert_run ? execute_map_insert(document, flags)
                      : execute_map_erase(document, flags, direction, tx, position);
  case collection_move:
    return execute_collection_move(document, direction, flags);
  case array_move:
    return execute_array_move(document, direction, flags);
  default:
    FLIP_FATAL;
  }
}

} // namespace flip
