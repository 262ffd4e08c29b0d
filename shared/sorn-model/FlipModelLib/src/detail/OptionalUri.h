#pragma once

// A stored URI as the setters and getters of sample and sprite URIs give it:
// the empty URI means none.

#include "vantrel/estd/Optional.h"
#include "vantrel/flip_model/FUri.h"
#include "vantrel/network/Uri.h"

namespace vantrel::flip_model::detail
{

inline estd::optional<network::uri> optionalUri(const FUri& stored)
{
  const network::uri& uri = stored.value();
  if (uri.empty())
    return estd::nullopt;
  return uri;
}

inline void storeOptionalUri(FUri& stored, const estd::optional<network::uri>& oUri)
{
  stored = oUri.has_value() ? *oUri : network::uri();
}

} // namespace vantrel::flip_model::detail
