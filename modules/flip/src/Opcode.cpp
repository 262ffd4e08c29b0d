#include "flip/Opcode.h"

#include "flip/detail/Fatal.h"

namespace flip
{

Opcode::Opcode(const Ref& ref, uint8_t flags, Kind kind) : mRef(ref), mFlags(flags), mKind(kind)
{
  check_flags();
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

void Opcode::check_flags() const
{
  if (mFlags >= 2)
    detail::refuse("void flip::Opcode::check_flags()");
}

} // namespace flip
