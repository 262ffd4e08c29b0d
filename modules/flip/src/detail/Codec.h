#pragma once

// The messages of the collaboration transport. Each travels as one packet: a
// four-byte tag naming its kind (big-endian, so it reads as ASCII), then the
// kind's payload in the framework's binary streams. Whole documents travel in
// the binary document format, transactions in their serialized form as
// opaque byte blocks.
//
// A receiver calls `decode_msg`, then the decoder of that kind on the same
// stream. The bytes come from other processes: every decoder throws
// std::runtime_error on anything it cannot take (a short packet, an unknown
// tag, a block of 2^32 bytes or more, a session, tree or transaction that does
// not read), and the transport then drops the stream.

#include "flip/BackEndIR.h"
#include "flip/SessionData.h"
#include "flip/Transaction.h"
#include "flip/detail/ClientError.h"
#include "flip/detail/SignalData.h"

#include <cstdint>
#include <string>
#include <utility>

namespace flip
{

class StreamBinIn;
class StreamBinOut;

class Codec
{
public:
  enum class Msg : uint32_t
  {
    greet = 0x68656C6F,        // "helo", client: version, user, session, metadata
    session = 0x73657373,      // "sess", server: the snapshot for a greeted client
    backend = 0x6262696E,      // "bbin", a whole document tree
    tx = 0x74782020,           // "tx  ", either way: a transaction
    tx_ack = 0x7478616B,       // "txak", server: a client's transaction is accepted
    tx_deny = 0x7478646E,      // "txdn", server: a client's transaction is refused
    tx_local = 0x6C6F636C,     // "locl", a transaction made on the receiver's own behalf
    tx_squash = 0x73717368,    // "sqsh", a range of transactions replaced by one
    signal = 0x73696720,       // "sig ", a signal to one document object
    client_error = 0x65727263, // "errc", server: the client is refused
  };

  struct Greet
  {
    std::string version;
    uint64_t user = 0;
    uint64_t session = 0;
    std::string metadata;

    bool operator==(const Greet& other) const = default;
  };

  static void encode_greet(StreamBinOut& stream, const std::string& version, uint64_t user, uint64_t session,
                           const std::string& metadata);
  static void encode_session(StreamBinOut& stream, const SessionData& session);
  static void encode_backend(StreamBinOut& stream, const BackEndIR& tree);
  static void encode_tx(StreamBinOut& stream, const Transaction& tx);
  static void encode_tx_ack(StreamBinOut& stream, const TxId& id);
  static void encode_tx_deny(StreamBinOut& stream, const TxId& id);
  static void encode_tx_local(StreamBinOut& stream, const Transaction& tx);
  static void encode_tx_squash(StreamBinOut& stream, const TxIdRange& range, const Transaction& tx);
  static void encode_signal(StreamBinOut& stream, const SignalData& signal);
  static void encode_client_error(StreamBinOut& stream, const ClientError& error);

  // The tag; it must be one of the ten kinds.
  static Msg decode_msg(StreamBinIn& stream);
  static Greet decode_greet(StreamBinIn& stream);
  static SessionData decode_session(StreamBinIn& stream);
  // Only the binary document format is accepted.
  static BackEndIR decode_backend(StreamBinIn& stream);
  static Transaction decode_tx(StreamBinIn& stream);
  static TxId decode_tx_ack(StreamBinIn& stream);
  static TxId decode_tx_deny(StreamBinIn& stream);
  static Transaction decode_tx_local(StreamBinIn& stream);
  static std::pair<TxIdRange, Transaction> decode_tx_squash(StreamBinIn& stream);
  static SignalData decode_signal(StreamBinIn& stream);
  static ClientError decode_client_error(StreamBinIn& stream);
};

} // namespace flip
