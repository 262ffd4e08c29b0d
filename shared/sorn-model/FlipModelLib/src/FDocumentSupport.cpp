#include "vantrel/flip_model/FDocumentSupport.h"

#include <random>

namespace vantrel::flip_model::detail
{

std::uint32_t drawDocumentUser()
{
  std::random_device device("/dev/urandom");
  return device();
}

} // namespace vantrel::flip_model::detail
