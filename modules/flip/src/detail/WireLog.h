#pragma once

// Warnings about what peers sent and the framework dropped, in the engine
// log's category "collaboration". Never given what a peer sent as text: a
// greeting's metadata carries its token.

#include "flip/detail/SignalData.h"

namespace flip::detail
{

// A signal whose class type id is not the class of the object it names.
void log_signal_class_mismatch(const SignalData& signal, uint32_t object_type_id);

} // namespace flip::detail
