#include "vantrel/flip_model/Mixer.h"

namespace vantrel::flip_model
{

std::ostream& operator<<(std::ostream& os, SoloingState state)
{
  switch (state)
  {
  case SoloingState::kNone:
    return os << "none";
  case SoloingState::kSoloed:
    return os << "solo";
  case SoloingState::kMutedViaSolo:
    return os << "mutedViaSolo";
  }
  return os << "SoloingState(" << static_cast<int>(state) << ")";
}

} // namespace vantrel::flip_model
