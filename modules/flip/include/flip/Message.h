#pragma once

// A transient message, class "flip.Message": a member that holds no state.
// `send` records the packed arguments; the commit lets observers `get` them and
// turns each payload into a message-push opcode; the synchronisation forgets
// them. A document that executes the transaction pushes the same payloads in
// the direction of execution, so its observers see them too, and an undo shows
// them as going backward.
//
// Arguments are packed in their stream forms (detail/MessagePayload.h).

#include "flip/BasicType.h"
#include "flip/Class.h"
#include "flip/Opcode.h"
#include "flip/detail/Fatal.h"
#include "flip/detail/MessagePayload.h"

#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace flip
{

class MessageBase : public BasicType
{
public:
  // One recorded payload: +1 per forward push or send, -1 per backward push.
  struct Entry
  {
    int32_t count;
    std::vector<uint8_t> data;
  };

  MessageBase() = default;
  // Nothing of the payloads is copied or moved: they belong to one commit.
  MessageBase(const MessageBase& other) : BasicType(other) {}
  MessageBase(MessageBase&& other) : BasicType(std::move(other)) {}
  MessageBase& operator=(const MessageBase&) { return *this; }
  MessageBase& operator=(MessageBase&&) { return *this; }

  const ClassBase& get_class() const override { return Class<MessageBase>::use(); }
  bool changed() const override { return !mEntries.empty(); }
  void revert() override { mEntries.clear(); }
  void impl_reset() override { mEntries.clear(); }
  bool impl_is_pristine() const override { return mEntries.empty(); }
  bool impl_is_reset() const override { return true; }
  void impl_set_class(const ClassBase&) override {}

  void impl_make(Transaction& tx, ImplUndoRedoMode mode, TxPostProcessInfo&) const override
  {
    const uint8_t flags = impl_make_tx_flags(impl_make_undo_redo_mode(mode));
    for (const Entry& entry : mEntries)
      tx.push_message_push(ref(), flags, entry.data);
  }

  void impl_synchronize() override
  {
    BasicType::impl_synchronize();
    mEntries.clear();
  }

  void assign(const Type& other) override
  {
    if (&other.get_class() != &get_class())
      FLIP_FATAL;
    (void)dynamic_cast<const MessageBase&>(other);
  }

  void impl_move_assign(Type&& other) override
  {
    if (&other.get_class() != &get_class() || other.is_bound())
      FLIP_FATAL;
    (void)dynamic_cast<const MessageBase&>(other);
  }

  // The tree holds nothing of a message but its class.
  void impl_check_read(const BackEndIR::Type& node) const override
  {
    if (node.type_name != get_class().name())
      detail::refuse("virtual void flip::MessageBase::impl_read(const BackEndIR::Type &)");
  }

  void impl_read(const BackEndIR::Type& node) override { impl_check_read(node); }

  // Records a payload pushed by an executing transaction, in its direction.
  virtual void impl_internal_push(Direction direction, const std::vector<uint8_t>& data) = 0;

  const std::vector<Entry>& impl_entries() const { return mEntries; }

protected:
  void record_sent(std::vector<uint8_t>&& data)
  {
    if (!can_change())
      FLIP_FATAL;
    mEntries.push_back({1, std::move(data)});
    impl_incr_modification_cnt(1);
  }

  // Equal payloads pushed both ways in one cycle cancel out.
  void record_pushed(Direction direction, const std::vector<uint8_t>& data)
  {
    if (direction != forward && direction != backward)
      return;
    bool matched = false;
    for (auto it = mEntries.begin(); it != mEntries.end(); ++it)
    {
      if (it->data != data)
        continue;
      matched = true;
      it->count += direction;
      if (it->count == 0)
      {
        mEntries.erase(it);
        impl_incr_modification_cnt(-1);
        return;
      }
    }
    if (matched)
      return;
    impl_incr_modification_cnt(1);
    mEntries.push_back({direction, data});
  }

private:
  std::vector<Entry> mEntries;
};

template <class... Args>
class Message : public MessageBase
{
public:
  Message() = default;

  void send(const Args&... args) { record_sent(detail::pack_arguments(args...)); }

  // Calls `func(forward, args...)` for every payload, as often as it was
  // pushed. A payload that does not read as the arguments, or has bytes left
  // after them, throws std::runtime_error; payloads already delivered stay so.
  template <class F>
  void get(F&& func) const
  {
    for (const Entry& entry : impl_entries())
    {
      const auto values = detail::unpack_arguments<Args...>(entry.data);
      for (int32_t i = 0; i < std::abs(entry.count); ++i)
        std::apply([&](const auto&... value) { func(entry.count > 0, value...); }, values);
    }
  }

  void impl_internal_push(Direction direction, const std::vector<uint8_t>& data) override
  {
    record_pushed(direction, data);
  }
};

} // namespace flip
