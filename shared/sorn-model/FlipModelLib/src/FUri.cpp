#include "vantrel/flip_model/FUri.h"

#include "vantrel/debugging/Assert.h"
#include "vantrel/flip_model/ModelRequire.h"

#include <string>
#include <system_error>
#include <utility>

namespace vantrel::flip_model
{

namespace
{

// Bytes that do not parse give the empty URI.
network::uri parse(const std::vector<std::uint8_t>& bytes)
{
  std::error_code ec;
  network::uri uri(std::string(bytes.begin(), bytes.end()), ec);
  if (ec)
    return network::uri();
  return uri;
}

} // namespace

FUri::FUri(const FUri& other) : flip::Blob(other) {}

FUri::FUri(FUri&& other) : flip::Blob(std::move(other)) {}

FUri::FUri(const network::uri& uri)
{
  if (!uri.empty())
    impl_internal_set(makeValue(uri));
}

FUri& FUri::operator=(const FUri& other)
{
  flip::Blob::operator=(other);
  mValueStale = true;
  return *this;
}

FUri& FUri::operator=(FUri&& other)
{
  flip::Blob::operator=(std::move(other));
  mValueStale = true;
  return *this;
}

FUri& FUri::operator=(const network::uri& uri)
{
  impl_internal_set(makeValue(uri));
  return *this;
}

const network::uri& FUri::value() const
{
  const std::vector<std::uint8_t>& bytes = flip::Blob::value();
  if (mValueStale)
  {
    mValueStale = false;
    mValue = parse(bytes);
  }
  return mValue;
}

const network::uri& FUri::before() const
{
  const std::vector<std::uint8_t>& bytes = flip::Blob::before();
  if (mBeforeStale)
  {
    mBeforeStale = false;
    mBefore = parse(bytes);
  }
  return mBefore;
}

bool operator==(const FUri& stored, const network::uri& uri)
{
  return stored.flip::Blob::value() == FUri::makeValue(uri);
}

void FUri::revert()
{
  flip::Blob::revert();
  mValueStale = true;
}

void FUri::impl_synchronize()
{
  flip::Blob::impl_synchronize();
  mBeforeStale = true;
}

void FUri::impl_internal_set(const std::vector<std::uint8_t>& value)
{
  if (value == bytes())
    return;
  flip::Blob::impl_internal_set(value);
  mValueStale = true;
}

void FUri::impl_reset()
{
  flip::Blob::impl_reset();
  mValueStale = true;
}

void FUri::impl_move_assign(flip::Type&& other)
{
  flip::Blob::impl_move_assign(std::move(other));
  mValueStale = true;
}

void FUri::validate() const
{
  std::error_code ec;
  const network::uri uri(std::string(bytes().begin(), bytes().end()), ec);
  VANTREL_VALIDATE(!ec);
  VANTREL_VALIDATE(uri.empty() || uri.is_absolute());
}

std::vector<std::uint8_t> FUri::makeValue(const network::uri& uri)
{
  if (!uri.empty() && !uri.is_absolute()) [[unlikely]]
  {
    static constexpr const char* kExpression = "uri.empty() || uri.is_absolute()";
    const std::string details = "Relative URI in model: " + uri.string();
    if (!detail::callModelRequireFailedFuncIfSet(kExpression, details, __FILE__, __LINE__))
      debugging::detail::failAssertion(detail::formatModelRequireFailureMessage(kExpression, details), __FILE__,
                                       __LINE__);
  }
  const std::string& text = uri.string();
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::ostream& operator<<(std::ostream& os, const FUri& uri)
{
  return os << uri.value().string();
}

} // namespace vantrel::flip_model
