#include "flip/detail/ClientError.h"

#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "flip/detail/Fatal.h"

namespace flip
{

void ClientError::write(StreamBinOut& stream) const
{
  stream << static_cast<uint32_t>(type);
  if (type == Type::incompatible_data_model)
    stream << text;
}

void ClientError::read(StreamBinIn& stream)
{
  StreamBinIn::Rollback rollback(stream);
  uint32_t value = 0;
  stream >> value;
  ClientError error(to_Type(value));
  if (error.type == Type::incompatible_data_model)
    stream >> error.text;
  *this = std::move(error);
  rollback.commit();
}

ClientError::Type ClientError::to_Type(uint32_t value)
{
  if (value != static_cast<uint32_t>(Type::incompatible_data_model) && value != static_cast<uint32_t>(Type::other))
    detail::refuse("ClientError::Type flip::ClientError::to_Type(uint32_t)");
  return static_cast<Type>(value);
}

} // namespace flip
