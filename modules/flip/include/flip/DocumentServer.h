#pragma once

// The authoritative copy of a shared document. Clients reach it through
// ports, one per connection: the server admits a greeted client (checking its
// token first, then its data model), hands it a session snapshot, validates
// every transaction it pushes, acknowledges or denies it, and forwards the
// accepted ones to every other admitted client.
//
// Clients are other processes, so nothing they send may stop this one: a
// wrong or missing token gets a refusal (client error 2) and the connection
// is closed; a push or signal before admission drops the port; a transaction
// under another user's id is denied; a second live connection of one user is
// dropped. The metadata of a greeting carries the token and is never logged.
//
// Everything runs on the owner's thread.

#include "flip/detail/DocumentBase.h"
#include "flip/detail/PortBase.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace flip
{

class DocumentServer : public DocumentBase, public PortFactoryListener, public PortListener
{
public:
  using PortCallable = std::function<void(PortBase&)>;

  // The document has user 1 and `session` as its actor.
  DocumentServer(const DataModelBase& data_model, DocumentValidatorBase& validator, uint64_t session);
  ~DocumentServer() override;

  // The token a greeting's metadata must equal; empty admits every client.
  void set_token(std::string token) { mToken = std::move(token); }

  void port_factory_add(PortBase& port) override;
  // Tells the disconnected callable, then deactivates and unbinds the port.
  void port_factory_remove(PortBase& port) override;

  void port_greet(PortBase& port) override;
  void port_commit(PortBase&, const Transaction&) override {}
  void port_squash(PortBase&, const TxIdRange&, const Transaction&) override {}
  void port_push(PortBase& port, const Transaction& tx) override;
  void port_signal(PortBase& port, const SignalData& signal) override;

  // Answers the signal being handled, to the port that sent it.
  void reply_signal(const SignalData& signal);

  const std::set<PortBase*>& ports() const { return mPorts; }

  void listen_connecting(PortCallable callable) { mConnecting = std::move(callable); }
  void listen_connected(PortCallable callable) { mConnected = std::move(callable); }
  void listen_disconnected(PortCallable callable) { mDisconnected = std::move(callable); }

  // Makes a port the current one for its lifetime.
  class AutoCurrentPort
  {
  public:
    AutoCurrentPort(DocumentServer& server, PortBase& port);
    ~AutoCurrentPort();
    AutoCurrentPort(const AutoCurrentPort&) = delete;
    AutoCurrentPort& operator=(const AutoCurrentPort&) = delete;

  private:
    DocumentServer& mServer;
  };

private:
  bool token_matches(const std::string& metadata) const;
  void refuse(PortBase& port);

  std::set<PortBase*> mPorts;
  PortBase* mCurrentPort = nullptr;
  PortCallable mConnecting;
  PortCallable mConnected;
  PortCallable mDisconnected;
  std::string mToken;
};

} // namespace flip
