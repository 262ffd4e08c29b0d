#include "vantrel/flip_model/Validation.h"

namespace vantrel::flip_model::detail
{

void validation_failed(const std::string& message, const char* file, int line)
{
  throw ValidationException(message + " in: " + file + " at line " + std::to_string(line));
}

} // namespace vantrel::flip_model::detail
