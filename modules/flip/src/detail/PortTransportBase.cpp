#include "detail/PortTransportBase.h"

#include "detail/Codec.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"

#include <stdexcept>

namespace flip
{

namespace
{
template <class Encode>
std::vector<uint8_t> message(Encode&& encode)
{
  std::vector<uint8_t> data;
  StreamBinOut stream(data);
  encode(stream);
  return data;
}
} // namespace

void PortTransportBase::receive_session(const SessionData& session)
{
  send(message([&](StreamBinOut& stream) { Codec::encode_session(stream, session); }));
}

void PortTransportBase::receive_backend(const BackEndIR& tree)
{
  send(message([&](StreamBinOut& stream) { Codec::encode_backend(stream, tree); }));
}

void PortTransportBase::receive_transaction(const Transaction& tx)
{
  send(message([&](StreamBinOut& stream) { Codec::encode_tx(stream, tx); }));
}

void PortTransportBase::receive_ack(const TxId& id)
{
  send(message([&](StreamBinOut& stream) { Codec::encode_tx_ack(stream, id); }));
}

void PortTransportBase::receive_deny(const TxId& id)
{
  send(message([&](StreamBinOut& stream) { Codec::encode_tx_deny(stream, id); }));
}

void PortTransportBase::receive_signal(const SignalData& signal)
{
  send(message([&](StreamBinOut& stream) { Codec::encode_signal(stream, signal); }));
}

void PortTransportBase::receive_client_error(const ClientError& error)
{
  send(message([&](StreamBinOut& stream) { Codec::encode_client_error(stream, error); }));
}

void PortTransportBase::receive(const uint8_t* data, size_t size)
{
  StreamBinIn stream(data, size);
  switch (Codec::decode_msg(stream))
  {
  case Codec::Msg::tx:
    push(Codec::decode_tx(stream));
    break;
  case Codec::Msg::signal:
    signal(Codec::decode_signal(stream));
    break;
  case Codec::Msg::greet:
  {
    const Codec::Greet greeting = Codec::decode_greet(stream);
    greet(greeting.version, greeting.user, greeting.session, greeting.metadata);
    break;
  }
  default:
    throw std::runtime_error("void flip::PortTransportBase::receive(const uint8_t *, size_t)");
  }
}

} // namespace flip
