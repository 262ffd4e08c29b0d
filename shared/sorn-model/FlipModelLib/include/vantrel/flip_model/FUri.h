#pragma once

// A URI in the document, kept as the bytes of its text; empty or absolute.
// The parsed current and previous values are cached, so the bytes are parsed
// at most once per change. Bytes that do not parse read as the empty URI and
// fail validation.

#include "flip/Blob.h"
#include "vantrel/flip_model/Validation.h"
#include "vantrel/network/Uri.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace vantrel::flip_model
{

class FUri : public flip::Blob, public IValidatable
{
public:
  FUri() = default;
  FUri(const FUri& other);
  FUri(FUri&& other);
  // Model requirement: the URI is empty or absolute.
  explicit FUri(const network::uri& uri);

  FUri& operator=(const FUri& other);
  FUri& operator=(FUri&& other);
  // Model requirement: the URI is empty or absolute.
  FUri& operator=(const network::uri& uri);

  const network::uri& value() const;
  operator const network::uri&() const { return value(); }
  // The value at the start of the transaction.
  const network::uri& before() const;

  friend bool operator==(const FUri& stored, const network::uri& uri);
  friend bool operator==(const network::uri& uri, const FUri& stored) { return stored == uri; }
  friend bool operator!=(const FUri& stored, const network::uri& uri) { return !(stored == uri); }
  friend bool operator!=(const network::uri& uri, const FUri& stored) { return !(stored == uri); }

  void revert() override;
  void impl_synchronize() override;
  void impl_internal_set(const std::vector<std::uint8_t>& value) override;
  void impl_reset() override;
  void impl_move_assign(flip::Type&& other) override;

  void validate() const override;

  // The stored bytes of a URI. Model requirement: empty or absolute.
  static std::vector<std::uint8_t> makeValue(const network::uri& uri);

private:
  mutable bool mValueStale = true;
  mutable network::uri mValue;
  mutable bool mBeforeStale = true;
  mutable network::uri mBefore;
};

std::ostream& operator<<(std::ostream& os, const FUri& uri);

} // namespace vantrel::flip_model
