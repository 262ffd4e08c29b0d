#include "flip/detail/SpecsCheck.h"

namespace flip
{

void specs_check_tx_push_stack(const std::list<Transaction>& /*push_list*/, const std::list<Transaction>& /*stack*/) {}

} // namespace flip
