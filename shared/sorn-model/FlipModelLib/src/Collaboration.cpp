#include "vantrel/flip_model/Collaboration.h"

#include <random>

namespace vantrel::flip_model
{

Collaboration::Collaboration(flip::DocumentBase& document) : mSessionNumber(std::random_device()()), mDocument(document)
{
}

} // namespace vantrel::flip_model
