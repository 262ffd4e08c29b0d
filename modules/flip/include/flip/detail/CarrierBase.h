#pragma once

// The link between a document and the transport that connects it to a server.
// A carrier is made over its listener (the document), binds itself to it and
// unbinds when destroyed. The document hands its commits, squashes, pushes and
// signals to the carrier; the transport hands what it receives to the
// listener, which queues it until the document pulls.
//
// The carrier's connection goes idle → connecting → connected → idle; owners
// follow it through the state-transition callable, and hear the server's
// refusals through the client-error callable. Everything runs on the
// document's thread.

#include "flip/detail/ClientError.h"

#include <cstdint>
#include <functional>

namespace flip
{

class BackEndIR;
class CarrierBase;
class DataModelBase;
class SessionData;
class SignalData;
class Transaction;
class TxId;
class TxIdRange;

class CarrierListener
{
public:
  virtual ~CarrierListener() = default;

  bool has_carrier() const { return mCarrier != nullptr; }
  // The bound carrier; there must be one.
  CarrierBase& carrier() const;

  void impl_bind(CarrierBase& carrier);
  void impl_unbind(CarrierBase& carrier);

  virtual const DataModelBase& carrier_data_model() = 0;
  virtual uint64_t carrier_user() = 0;
  virtual void carrier_receive_session(const SessionData& session) = 0;
  virtual void carrier_receive_beir(const BackEndIR& tree) = 0;
  virtual void carrier_receive_tx_local(const Transaction& tx) = 0;
  virtual void carrier_receive_tx_squash(const TxIdRange& range, const Transaction& tx) = 0;
  virtual void carrier_receive_tx_ext(const Transaction& tx) = 0;
  virtual void carrier_receive_tx_ack(const TxId& id) = 0;
  virtual void carrier_receive_tx_deny(const TxId& id) = 0;
  virtual void carrier_receive_signal(const SignalData& signal) = 0;

private:
  CarrierBase* mCarrier = nullptr;
};

class CarrierBase
{
public:
  enum class Transition : uint32_t
  {
    connecting = 0,
    connected = 1,
    disconnected = 2, // the code says why
  };

  enum class State : uint32_t
  {
    idle = 0,
    connecting = 1,
    connected = 2,
  };

  // (transition, code); the code is 0 except with `disconnected`.
  using TransitionCallable = std::function<void(Transition, int)>;
  using ClientErrorCallable = std::function<void(const ClientError&)>;

  explicit CarrierBase(CarrierListener& listener);
  virtual ~CarrierBase();
  CarrierBase(const CarrierBase&) = delete;
  CarrierBase& operator=(const CarrierBase&) = delete;

  // From the document to the transport.
  void commit(const Transaction& tx) { do_commit(tx); }
  void squash(const TxIdRange& range, const Transaction& tx) { do_squash(range, tx); }
  void push(const Transaction& tx) { do_push(tx); }
  void signal(const SignalData& signal) { do_signal(signal); }

  CarrierListener& listener() { return mListener; }
  State state() const { return mState; }
  bool is_idle() const { return mState == State::idle; }
  bool is_connecting() const { return mState == State::connecting; }
  bool is_connected() const { return mState == State::connected; }

  // Replaces the transition callable and replays the current state to it: a
  // late listener sees (connecting, 0), then (connected, 0) when connected.
  void listen_state_transition(TransitionCallable callable);
  void listen_client_error(ClientErrorCallable callable);

  // From the transport to the document.
  void receive_session(const SessionData& session);
  void receive_backend(const BackEndIR& tree);
  void receive_tx_local(const Transaction& tx);
  void receive_tx_squash(const TxIdRange& range, const Transaction& tx);
  void receive_tx_ext(const Transaction& tx);
  void receive_tx_ack(const TxId& id);
  void receive_tx_deny(const TxId& id);
  void receive_signal(const SignalData& signal);
  void receive_client_error(const ClientError& error);

protected:
  // Connecting: greets first, then tells the transition callable.
  void notify_connecting();
  void notify_connected();
  void notify_disconnected(int code);

  virtual void do_greet(uint64_t user) = 0;
  virtual void do_commit(const Transaction& tx) = 0;
  virtual void do_squash(const TxIdRange& range, const Transaction& tx) = 0;
  virtual void do_push(const Transaction& tx) = 0;
  virtual void do_signal(const SignalData& signal) = 0;

private:
  CarrierListener& mListener;
  TransitionCallable mTransition;
  ClientErrorCallable mClientError;
  State mState = State::idle;
};

} // namespace flip
