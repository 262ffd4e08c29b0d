#include "flip/Transaction.h"

#include "flip/DocumentValidator.h"
#include "flip/Object.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "flip/detail/DocumentBase.h"
#include "flip/detail/Fatal.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

namespace flip
{

bool TxId::operator==(const TxId& other) const
{
  return user == other.user && actor == other.actor && nbr == other.nbr;
}

bool TxId::operator<(const TxId& other) const
{
  return std::tie(user, actor, nbr) < std::tie(other.user, other.actor, other.nbr);
}

StreamBinOut& TxId::write(StreamBinOut& stream) const
{
  return stream << user << actor << nbr;
}

StreamBinIn& TxId::read(StreamBinIn& stream)
{
  StreamBinIn::Rollback rollback(stream);
  TxId read;
  stream >> read.user >> read.actor >> read.nbr;
  *this = read;
  rollback.commit();
  return stream;
}

bool TxIdRange::operator==(const TxIdRange& other) const
{
  return user == other.user && actor == other.actor && nbr_first == other.nbr_first && nbr_last == other.nbr_last;
}

StreamBinOut& TxIdRange::write(StreamBinOut& stream) const
{
  return stream << user << actor << nbr_first << nbr_last;
}

StreamBinIn& TxIdRange::read(StreamBinIn& stream)
{
  StreamBinIn::Rollback rollback(stream);
  TxIdRange read;
  stream >> read.user >> read.actor >> read.nbr_first >> read.nbr_last;
  *this = read;
  rollback.commit();
  return stream;
}

const char* const Transaction::key_label = "label";

Transaction::Transaction() : mOpcodes(std::make_shared<Opcodes>()) {}

Transaction::Transaction(const TxId& id) : mId(id), mOpcodes(std::make_shared<Opcodes>()) {}

Transaction::Transaction(uint64_t user, uint64_t actor, uint64_t nbr) : Transaction(TxId(user, actor, nbr)) {}

Transaction::Transaction(const std::vector<uint8_t>& data) : mOpcodes(std::make_shared<Opcodes>())
{
  StreamBinIn stream(data);
  mId.read(stream);
  stream >> mMetadata >> *mOpcodes >> mInverted;
}

const Transaction::Opcodes& Transaction::opcodes() const
{
  static const Opcodes kNone;
  return mOpcodes != nullptr ? *mOpcodes : kNone;
}

bool Transaction::empty() const
{
  return opcodes().empty();
}

Transaction::Opcodes& Transaction::list()
{
  if (mOpcodes == nullptr)
    make_unique();
  return *mOpcodes;
}

Transaction::iterator Transaction::last()
{
  if (empty())
    FLIP_FATAL;
  return std::prev(mOpcodes->end());
}

bool Transaction::has_opcode_in_undo() const
{
  const auto& ops = opcodes();
  return std::any_of(ops.begin(), ops.end(), [](const Opcode& opcode) { return opcode.is_in_undo(); });
}

bool Transaction::has_metadata(const std::string& key) const
{
  return mMetadata.count(key) != 0;
}

const std::string& Transaction::metadata(const std::string& key) const
{
  const auto it = mMetadata.find(key);
  if (it == mMetadata.end())
    FLIP_FATAL;
  return it->second;
}

const std::string& Transaction::label() const
{
  return metadata(key_label);
}

bool Transaction::equal(const Transaction& other) const
{
  const auto& ops = opcodes();
  const auto& others = other.opcodes();
  return ops.size() == others.size()
         && std::equal(ops.begin(), ops.end(), others.begin(),
                       [](const Opcode& a, const Opcode& b) { return a.equal(b); });
}

std::vector<uint8_t> Transaction::serialize() const
{
  std::vector<uint8_t> data;
  StreamBinOut stream(data);
  mId.write(stream);
  stream << mMetadata << opcodes() << mInverted;
  return data;
}

Transaction::iterator Transaction::impl_begin()
{
  make_unique();
  return mOpcodes->begin();
}

Transaction::iterator Transaction::impl_end()
{
  make_unique();
  return mOpcodes->end();
}

void Transaction::make_unique()
{
  if (unique())
    return;
  // A changed transaction is a different transaction: it stops bearing the id.
  mId = TxId();
  mOpcodes = mOpcodes != nullptr ? std::make_shared<Opcodes>(*mOpcodes) : std::make_shared<Opcodes>();
}

template <class... Args>
Transaction& Transaction::append(Args&&... args)
{
  make_unique();
  mOpcodes->emplace_back(std::forward<Args>(args)...);
  return *this;
}

Transaction& Transaction::push_bool_set(const Ref& ref, uint8_t flags, bool before, bool after)
{
  return append(ref, flags, before, after);
}

Transaction& Transaction::push_int64_set(const Ref& ref, uint8_t flags, int64_t before, int64_t after)
{
  return append(ref, flags, before, after, Opcode::int64);
}

Transaction& Transaction::push_float64_set(const Ref& ref, uint8_t flags, double before, double after)
{
  return append(ref, flags, before, after);
}

Transaction& Transaction::push_enum_set(const Ref& ref, uint8_t flags, int64_t before, int64_t after)
{
  return append(ref, flags, before, after, Opcode::enum_value);
}

Transaction& Transaction::push_object_ref_set(const Ref& ref, uint8_t flags, const Ref& before, const Ref& after)
{
  return append(ref, flags, before, after);
}

Transaction& Transaction::push_blob_set(const Ref& ref, uint8_t flags, const std::vector<uint8_t>& before,
                                        const std::vector<uint8_t>& after)
{
  return append(ref, flags, before, after);
}

Transaction& Transaction::push_collection_insert(const Ref& ref, uint8_t flags, const Opcode::KeyRandom& key,
                                                 uint32_t type_id, const Ref& elem_ref)
{
  return append(ref, flags, key, type_id, elem_ref, Opcode::insert);
}

Transaction& Transaction::push_collection_erase(const Ref& ref, uint8_t flags, const Opcode::KeyRandom& key,
                                                uint32_t type_id, const Ref& elem_ref)
{
  return append(ref, flags, key, type_id, elem_ref, Opcode::erase);
}

Transaction& Transaction::push_collection_move(const Ref& ref, uint8_t flags, const Opcode::KeyRandom& key,
                                               const Ref& src_ref, const Opcode::KeyRandom& src_key)
{
  return append(ref, flags, key, src_ref, src_key);
}

Transaction& Transaction::push_array_insert(const Ref& ref, uint8_t flags, const Opcode::KeyFloat& key,
                                            uint32_t type_id, const Ref& elem_ref)
{
  return append(ref, flags, key, type_id, elem_ref, Opcode::insert);
}

Transaction& Transaction::push_array_erase(const Ref& ref, uint8_t flags, const Opcode::KeyFloat& key, uint32_t type_id,
                                           const Ref& elem_ref)
{
  return append(ref, flags, key, type_id, elem_ref, Opcode::erase);
}

Transaction& Transaction::push_array_move(const Ref& ref, uint8_t flags, const Opcode::KeyFloat& key,
                                          const Ref& src_ref, const Opcode::KeyFloat& src_key)
{
  return append(ref, flags, key, src_ref, src_key);
}

Transaction& Transaction::push_map_insert(const Ref& ref, uint8_t flags, const Opcode::KeyBlob& key, uint32_t type_id,
                                          const Ref& elem_ref)
{
  return append(ref, flags, key, type_id, elem_ref, Opcode::insert);
}

Transaction& Transaction::push_map_erase(const Ref& ref, uint8_t flags, const Opcode::KeyBlob& key, uint32_t type_id,
                                         const Ref& elem_ref)
{
  return append(ref, flags, key, type_id, elem_ref, Opcode::erase);
}

Transaction& Transaction::push_message_push(const Ref& ref, uint8_t flags, const std::vector<uint8_t>& message)
{
  return append(ref, flags, message);
}

void Transaction::push(Transaction&& other)
{
  make_unique();
  if (other.mOpcodes != nullptr)
    mOpcodes->splice(mOpcodes->end(), *other.mOpcodes);
}

void Transaction::splice(iterator position, Transaction& other)
{
  FLIP_CHECK(&other != this);
  make_unique();
  other.make_unique();
  mOpcodes->splice(position, *other.mOpcodes);
}

void Transaction::splice(iterator position, Transaction& other, iterator it)
{
  make_unique();
  other.make_unique();
  if (position == it || (&other == this && position == std::next(it)))
    return;
  mOpcodes->splice(position, *other.mOpcodes, it);
}

void Transaction::invert_inplace()
{
  make_unique();
  for (auto& opcode : *mOpcodes)
    opcode.invert_inplace();
  mOpcodes->reverse();
}

void Transaction::consolidate()
{
  if (mOpcodes != nullptr)
    mOpcodes->remove_if([](const Opcode& opcode) { return !opcode.is_executed(); });
}

void Transaction::clear()
{
  mId = TxId();
  mMetadata.clear();
  mOpcodes = std::make_shared<Opcodes>();
  mInverted = false;
}

bool Transaction::execute(DocumentBase& document, DocumentValidatorBase& validator, Direction direction, uint8_t flags)
{
  if (mInverted)
    direction = opposite(direction);
  if (direction == forward)
    mExecutable = execute_forward(document, validator, flags);
  else if (direction == backward)
    mExecutable = execute_backward(document, validator, flags);
  return mExecutable;
}

bool Transaction::validate(DocumentBase& document, DocumentValidatorBase& validator)
{
  Object& root = dynamic_cast<Object&>(document.root());
  return root.impl_validate() && validator.notify_validate(mId.user, root);
}

namespace
{
// The check after the last opcode, when asked for; fatal under `no_error`.
bool passes_validation(Transaction& tx, DocumentBase& document, DocumentValidatorBase& validator, uint8_t flags)
{
  if ((flags & ExecFlags::validate) == 0 || tx.validate(document, validator))
    return true;
  if ((flags & ExecFlags::no_error) != 0)
    FLIP_FATAL;
  return false;
}
} // namespace

bool Transaction::execute_forward(DocumentBase& document, DocumentValidatorBase& validator, uint8_t flags)
{
  if ((flags & ExecFlags::correct) != 0)
    make_unique();
  Opcodes& ops = list();
  auto it = ops.begin();
  while (it != ops.end() && it->execute(document, forward, flags, *this, it) == 0)
    ++it;
  if (it == ops.end() && passes_validation(*this, document, validator, flags))
  {
    if ((flags & ExecFlags::correct) != 0)
      consolidate();
    return true;
  }
  // Roll back what ran, nearest first; a rollback that fails is fatal.
  while (it != ops.begin())
  {
    --it;
    if (it->is_executed())
      it->execute(document, backward, flags | ExecFlags::no_error, *this, ops.end());
  }
  return false;
}

bool Transaction::execute_backward(DocumentBase& document, DocumentValidatorBase& validator, uint8_t flags)
{
  if ((flags & ExecFlags::correct) != 0)
    make_unique();
  Opcodes& ops = list();
  // `done` is the first opcode that ran backward.
  auto done = ops.end();
  while (done != ops.begin())
  {
    const auto opcode = std::prev(done);
    if (opcode->execute(document, backward, flags, *this, done) != 0)
      break;
    done = opcode;
  }
  if (done == ops.begin() && passes_validation(*this, document, validator, flags))
  {
    if ((flags & ExecFlags::correct) != 0)
      consolidate();
    return true;
  }
  for (auto it = done; it != ops.end(); ++it)
    if (it->is_executed())
      it->execute(document, forward, flags | ExecFlags::no_error, *this, ops.end());
  return false;
}

} // namespace flip
