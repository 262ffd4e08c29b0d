#pragma once

// A document server's end of one client connection. The port turns the
// client's messages into calls on its listener (the server) and the server's
// answers into messages for the client; the factory listener learns when a
// port comes and goes. Everything runs on the server's thread.

#include <cstdint>
#include <string>

namespace flip
{

class BackEndIR;
class ClientError;
class PortBase;
class SessionData;
class SignalData;
class Transaction;
class TxId;
class TxIdRange;

class PortFactoryListener
{
public:
  virtual ~PortFactoryListener() = default;
  virtual void port_factory_add(PortBase& port) = 0;
  virtual void port_factory_remove(PortBase& port) = 0;
};

class PortListener
{
public:
  virtual ~PortListener() = default;
  virtual void port_greet(PortBase& port) = 0;
  virtual void port_commit(PortBase& port, const Transaction& tx) = 0;
  virtual void port_squash(PortBase& port, const TxIdRange& range, const Transaction& tx) = 0;
  virtual void port_push(PortBase& port, const Transaction& tx) = 0;
  virtual void port_signal(PortBase& port, const SignalData& signal) = 0;
};

class PortBase
{
public:
  PortBase() = default;
  virtual ~PortBase() = default;
  PortBase(const PortBase&) = delete;
  PortBase& operator=(const PortBase&) = delete;

  // From the client; the port must be bound.
  void greet(const std::string& version, uint64_t user, uint64_t session, const std::string& metadata);
  void commit(const Transaction& tx);
  void squash(const TxIdRange& range, const Transaction& tx);
  void push(const Transaction& tx);
  void signal(const SignalData& signal);

  const std::string& data_model_version() const { return mVersion; }
  uint64_t user() const { return mUser; }
  uint64_t session() const { return mSession; }
  const std::string& metadata() const { return mMetadata; }

  void impl_bind(PortListener& listener) { mListener = &listener; }
  void impl_unbind() { mListener = nullptr; }
  void impl_activate(bool active) { mActive = active; }
  bool impl_is_active() const { return mActive; }

  // To the client.
  virtual void receive_session(const SessionData& session) = 0;
  virtual void receive_backend(const BackEndIR& tree) = 0;
  virtual void receive_commit(const Transaction& tx) = 0;
  virtual void receive_squash(const TxIdRange& range, const Transaction& tx) = 0;
  virtual void receive_transaction(const Transaction& tx) = 0;
  virtual void receive_ack(const TxId& id) = 0;
  virtual void receive_deny(const TxId& id) = 0;
  virtual void receive_signal(const SignalData& signal) = 0;
  virtual void receive_client_error(const ClientError& error) = 0;

  // Whether the connection still stands; a dead port waits to be removed.
  virtual bool impl_is_alive() const { return true; }
  // Ends the connection once what was sent to the client went out.
  virtual void impl_close_after_send() {}

private:
  PortListener& listener() const;

  PortListener* mListener = nullptr;
  std::string mVersion;
  uint64_t mUser = 0;
  uint64_t mSession = 0;
  std::string mMetadata;
  bool mActive = false;
};

} // namespace flip
