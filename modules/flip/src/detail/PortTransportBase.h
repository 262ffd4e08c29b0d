#pragma once

// A port that speaks the collaboration transport's messages over any byte
// transport: what the server hands it is encoded and sent; what the client
// sends arrives through `receive`, one whole message at a time. A client only
// greets, pushes and signals: any other message, and anything that does not
// decode, throws std::runtime_error and the transport drops the connection.

#include "flip/detail/PortBase.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace flip
{

class PortTransportBase : public PortBase
{
public:
  void receive_session(const SessionData& session) override;
  void receive_backend(const BackEndIR& tree) override;
  void receive_commit(const Transaction&) override {}
  void receive_squash(const TxIdRange&, const Transaction&) override {}
  void receive_transaction(const Transaction& tx) override;
  void receive_ack(const TxId& id) override;
  void receive_deny(const TxId& id) override;
  void receive_signal(const SignalData& signal) override;
  void receive_client_error(const ClientError& error) override;

  // One whole message from the client.
  void receive(const uint8_t* data, size_t size);

protected:
  // The bytes of one message, for the transport.
  virtual void send(const std::vector<uint8_t>& data) = 0;
};

} // namespace flip
