#include "flip/detail/SignalData.h"

#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"

namespace flip
{

void SignalData::write(StreamBinOut& stream) const
{
  stream << type_id;
  ref.write(stream);
  stream << type << data;
}

void SignalData::read(StreamBinIn& stream)
{
  StreamBinIn::Rollback rollback(stream);
  SignalData signal;
  stream >> signal.type_id;
  signal.ref.read(stream);
  stream >> signal.type >> signal.data;
  *this = std::move(signal);
  rollback.commit();
}

} // namespace flip
