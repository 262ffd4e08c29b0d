#include "detail/Codec.h"

#include "flip/BackEndBinary.h"
#include "flip/DataConsumerMemory.h"
#include "flip/DataProviderMemory.h"
#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "flip/detail/Fatal.h"

#include <vector>

namespace flip
{

namespace
{
void put_tag(StreamBinOut& stream, Codec::Msg msg)
{
  stream << static_cast<uint32_t>(msg);
}

// The tag, then what `write` puts into a data consumer, as one byte block.
template <class Write>
void put_block(StreamBinOut& stream, Codec::Msg msg, Write&& write)
{
  std::vector<uint8_t> block;
  DataConsumerMemory consumer(block);
  write(consumer);
  put_tag(stream, msg);
  stream << block;
}

void put_transaction(StreamBinOut& stream, Codec::Msg msg, const Transaction& tx)
{
  put_tag(stream, msg);
  stream << tx.serialize();
}

void put_id(StreamBinOut& stream, Codec::Msg msg, const TxId& id)
{
  put_tag(stream, msg);
  id.write(stream);
}

std::vector<uint8_t> read_block(StreamBinIn& stream)
{
  std::vector<uint8_t> block;
  stream >> block;
  return block;
}
} // namespace

void Codec::encode_greet(StreamBinOut& stream, const std::string& version, uint64_t user, uint64_t session,
                         const std::string& metadata)
{
  put_tag(stream, Msg::greet);
  stream << version << user << session << metadata;
}

void Codec::encode_session(StreamBinOut& stream, const SessionData& session)
{
  put_block(stream, Msg::session, [&](DataConsumerBase& consumer) { session.write(consumer); });
}

void Codec::encode_backend(StreamBinOut& stream, const BackEndIR& tree)
{
  put_block(stream, Msg::backend, [&](DataConsumerBase& consumer) { tree.write<BackEndBinary>(consumer); });
}

void Codec::encode_tx(StreamBinOut& stream, const Transaction& tx)
{
  put_transaction(stream, Msg::tx, tx);
}

void Codec::encode_tx_ack(StreamBinOut& stream, const TxId& id)
{
  put_id(stream, Msg::tx_ack, id);
}

void Codec::encode_tx_deny(StreamBinOut& stream, const TxId& id)
{
  put_id(stream, Msg::tx_deny, id);
}

void Codec::encode_tx_local(StreamBinOut& stream, const Transaction& tx)
{
  put_transaction(stream, Msg::tx_local, tx);
}

void Codec::encode_tx_squash(StreamBinOut& stream, const TxIdRange& range, const Transaction& tx)
{
  put_tag(stream, Msg::tx_squash);
  range.write(stream);
  stream << tx.serialize();
}

void Codec::encode_signal(StreamBinOut& stream, const SignalData& signal)
{
  put_tag(stream, Msg::signal);
  signal.write(stream);
}

void Codec::encode_client_error(StreamBinOut& stream, const ClientError& error)
{
  put_tag(stream, Msg::client_error);
  error.write(stream);
}

Codec::Msg Codec::decode_msg(StreamBinIn& stream)
{
  uint32_t tag = 0;
  stream >> tag;
  switch (static_cast<Msg>(tag))
  {
  case Msg::greet:
  case Msg::session:
  case Msg::backend:
  case Msg::tx:
  case Msg::tx_ack:
  case Msg::tx_deny:
  case Msg::tx_local:
  case Msg::tx_squash:
  case Msg::signal:
  case Msg::client_error:
    return static_cast<Msg>(tag);
  }
  detail::refuse("static Codec::Msg flip::Codec::decode_msg(StreamBinIn &)");
}

Codec::Greet Codec::decode_greet(StreamBinIn& stream)
{
  Greet greet;
  stream >> greet.version >> greet.user >> greet.session >> greet.metadata;
  return greet;
}

SessionData Codec::decode_session(StreamBinIn& stream)
{
  const std::vector<uint8_t> block = read_block(stream);
  DataProviderMemory provider(block);
  SessionData session;
  if (!session.read(provider))
    detail::refuse("static SessionData flip::Codec::decode_session(StreamBinIn &)");
  return session;
}

BackEndIR Codec::decode_backend(StreamBinIn& stream)
{
  const std::vector<uint8_t> block = read_block(stream);
  DataProviderMemory provider(block);
  BackEndIR tree;
  tree.register_backend<BackEndBinary>();
  if (!tree.read(provider))
    detail::refuse("static BackEndIR flip::Codec::decode_backend(StreamBinIn &)");
  return tree;
}

Transaction Codec::decode_tx(StreamBinIn& stream)
{
  return Transaction(read_block(stream));
}

TxId Codec::decode_tx_ack(StreamBinIn& stream)
{
  TxId id;
  id.read(stream);
  return id;
}

TxId Codec::decode_tx_deny(StreamBinIn& stream)
{
  return decode_tx_ack(stream);
}

Transaction Codec::decode_tx_local(StreamBinIn& stream)
{
  return decode_tx(stream);
}

std::pair<TxIdRange, Transaction> Codec::decode_tx_squash(StreamBinIn& stream)
{
  TxIdRange range;
  range.read(stream);
  return {range, decode_tx(stream)};
}

SignalData Codec::decode_signal(StreamBinIn& stream)
{
  SignalData signal;
  signal.read(stream);
  return signal;
}

ClientError Codec::decode_client_error(StreamBinIn& stream)
{
  ClientError error;
  error.read(stream);
  return error;
}

} // namespace flip
