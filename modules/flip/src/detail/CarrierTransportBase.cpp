#include "flip/detail/CarrierTransportBase.h"

#include "detail/Codec.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "flip/detail/DataModelBase.h"

#include <stdexcept>

namespace flip
{

CarrierTransportBase::CarrierTransportBase(CarrierListener& listener, uint64_t session, std::string metadata)
    : CarrierBase(listener), mSession(session), mMetadata(std::move(metadata))
{
}

void CarrierTransportBase::do_greet(uint64_t user)
{
  std::vector<uint8_t> data;
  StreamBinOut stream(data);
  Codec::encode_greet(stream, listener().carrier_data_model().version(), user, mSession, mMetadata);
  send(data);
}

void CarrierTransportBase::do_push(const Transaction& tx)
{
  std::vector<uint8_t> data;
  StreamBinOut stream(data);
  Codec::encode_tx(stream, tx);
  send(data);
}

void CarrierTransportBase::do_signal(const SignalData& signal)
{
  if (mSignalPassSet.count({signal.type_id, signal.type}) == 0)
    return;
  std::vector<uint8_t> data;
  StreamBinOut stream(data);
  Codec::encode_signal(stream, signal);
  send(data);
}

void CarrierTransportBase::report(const Transfer& callable, size_t available, size_t total)
{
  if (callable)
    callable(available, total);
}

void CarrierTransportBase::recv(const uint8_t* data, size_t size)
{
  StreamBinIn stream(data, size);
  switch (Codec::decode_msg(stream))
  {
  case Codec::Msg::backend:
    report(mTransferBackend, size, size);
    receive_backend(Codec::decode_backend(stream));
    break;
  case Codec::Msg::session:
    report(mTransferBackend, size, size);
    receive_session(Codec::decode_session(stream));
    received_session();
    break;
  case Codec::Msg::signal:
    report(mTransferSignal, size, size);
    receive_signal(Codec::decode_signal(stream));
    break;
  case Codec::Msg::tx:
    report(mTransferTransaction, size, size);
    receive_tx_ext(Codec::decode_tx(stream));
    break;
  case Codec::Msg::tx_ack:
    receive_tx_ack(Codec::decode_tx_ack(stream));
    break;
  case Codec::Msg::tx_deny:
    receive_tx_deny(Codec::decode_tx_deny(stream));
    break;
  case Codec::Msg::client_error:
    receive_client_error(Codec::decode_client_error(stream));
    break;
  case Codec::Msg::greet:
  case Codec::Msg::tx_local:
  case Codec::Msg::tx_squash:
    throw std::runtime_error("void flip::CarrierTransportBase::recv(const uint8_t *, size_t)");
  }
}

void CarrierTransportBase::peek(const uint8_t* data, size_t available, size_t total)
{
  if (available < sizeof(uint32_t))
    return;
  StreamBinIn stream(data, available);
  uint32_t tag = 0;
  stream >> tag;
  switch (static_cast<Codec::Msg>(tag))
  {
  case Codec::Msg::backend:
  case Codec::Msg::session:
    report(mTransferBackend, available, total);
    break;
  case Codec::Msg::signal:
    report(mTransferSignal, available, total);
    break;
  case Codec::Msg::tx:
    report(mTransferTransaction, available, total);
    break;
  default:
    break;
  }
}

} // namespace flip
