#pragma once

namespace vantrel::time
{

// Groove amounts run from 0 (straight) through 1 (the full groove) up to this,
// which exaggerates the groove.
inline constexpr float kMaxGrooveAmount = 1.3125f;

} // namespace vantrel::time
