#include "flip/Blob.h"

#include "flip/Class.h"
#include "flip/detail/Fatal.h"

#include <utility>

namespace flip
{

namespace
{
constexpr const char* kReadSignature = "virtual void flip::Blob::impl_read(const BackEndIR::Type &)";
}

Blob::Blob(const std::vector<uint8_t>& value)
{
  if (!value.empty())
    Blob::impl_internal_set(value);
}

// The derived part does not exist yet, so these set through Blob's own path.
Blob::Blob(const Blob& other) : BasicType(other)
{
  if (other.mValue != mValue)
    Blob::impl_internal_set(other.mValue);
}

Blob::Blob(Blob&& other) : BasicType(std::move(other))
{
  if (other.mValue != mValue)
    Blob::impl_internal_set(other.mValue);
}

// Unlike the scalars, the undo flag comes with the value.
Blob& Blob::operator=(const Blob& other)
{
  BasicType::operator=(other);
  set(other.mValue);
  return *this;
}

Blob& Blob::operator=(Blob&& other)
{
  BasicType::operator=(std::move(other));
  set(other.mValue);
  return *this;
}

Blob& Blob::operator=(const std::vector<uint8_t>& value)
{
  set(value);
  return *this;
}

Blob& Blob::operator=(std::vector<uint8_t>&& value)
{
  if (!can_change())
    impl_fail();
  if (value != mValue)
    impl_internal_set_taken(std::move(value));
  return *this;
}

const std::vector<uint8_t>& Blob::value() const
{
  if (removed())
    impl_fail();
  return mValue;
}

const std::vector<uint8_t>& Blob::before() const
{
  if (added())
    impl_fail();
  return mBefore;
}

const ClassBase& Blob::get_class() const
{
  return Class<Blob>::use();
}

// Only the byte comparison is cached: whether the value counts as added also
// depends on the observer being called (an attaching one sees everything added).
bool Blob::changed() const
{
  if (mChangedStale)
  {
    mChangedStale = false;
    mChanged = mValue != mBefore;
  }
  return mChanged || added();
}

void Blob::revert()
{
  if (mValue != mBefore)
    mValue = mBefore;
  mChangedStale = false;
  mChanged = false;
}

void Blob::assign(const Type& other)
{
  if (&other.get_class() != &get_class())
    impl_fail();
  const auto& blob = dynamic_cast<const Blob&>(other);
  set(blob.value());
}

void Blob::impl_make(Transaction& tx, ImplUndoRedoMode mode, TxPostProcessInfo&) const
{
  if (mValue == mBefore)
    return;
  tx.push_blob_set(ref(), impl_make_tx_flags(impl_make_undo_redo_mode(mode)), mBefore, mValue);
}

void Blob::impl_reset()
{
  if (mValue.empty())
    return;
  mChangedStale = true;
  impl_account_change(mBefore == mValue, mBefore.empty());
  std::vector<uint8_t>().swap(mValue);
}

void Blob::impl_synchronize()
{
  BasicType::impl_synchronize();
  mBefore = mValue;
  mChangedStale = false;
  mChanged = false;
}

void Blob::impl_move_assign(Type&& other)
{
  if (&other.get_class() != &get_class() || other.is_bound())
    impl_fail();
  auto& blob = dynamic_cast<Blob&>(other);
  if (!can_change())
    impl_fail();
  if (blob.mValue != mValue)
    impl_internal_set_taken(std::move(blob.mValue));
}

void Blob::impl_check_read(const BackEndIR::Type& node) const
{
  if (node.type_name != get_class().name())
    detail::refuse(kReadSignature);
}

void Blob::impl_read(const BackEndIR::Type& node)
{
  impl_check_read(node);
  set(node.value.blob_value);
}

void Blob::impl_internal_set(const std::vector<uint8_t>& value)
{
  // A copy first: `value` may be these very bytes or part of the document.
  impl_internal_set_taken(std::vector<uint8_t>(value));
}

void Blob::impl_internal_set_taken(std::vector<uint8_t>&& value)
{
  mChangedStale = true;
  impl_account_change(mBefore == mValue, mBefore == value);
  mValue = std::move(value);
}

void Blob::set(const std::vector<uint8_t>& value)
{
  if (!can_change())
    impl_fail();
  if (value != mValue)
    impl_internal_set(value);
}

void Blob::impl_fail()
{
  FLIP_FATAL;
}

} // namespace flip
