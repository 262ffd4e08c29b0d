#pragma once

// The song model's message member: a framework message over the same
// arguments, out of undo, so that undo and redo never replay a message. A
// message holds no state: a move starts with no pending payloads.

#include "flip/Message.h"
#include "vantrel/flip_model/VariantStreamOps.h"

#include <utility>

namespace vantrel::flip_model
{

template <class... Args>
class FMessage : public flip::Message<Args...>
{
public:
  FMessage() { this->disable_in_undo(); }
  FMessage(FMessage&& other) : flip::Message<Args...>(std::move(other)) { this->disable_in_undo(); }
  ~FMessage() override = default;
};

} // namespace vantrel::flip_model
