#pragma once

// The link between a document and the transport that connects it to a server.
// A carrier is made over its listener (the document), binds itself to it and
// unbinds when destroyed. The document hands its commits, squashes, pushes and
// signals to the carrier; the transport hands what it receives to the
// listener, which queues it until the document pulls.

#include <cstdint>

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
  explicit CarrierBase(CarrierListener& listener);
  virtual ~CarrierBase();
  CarrierBase(const CarrierBase&) = delete;
  CarrierBase& operator=(const CarrierBase&) = delete;

  // To the transport.
  virtual void commit(const Transaction& tx) = 0;
  virtual void squash(const TxIdRange& range, const Transaction& tx) = 0;
  virtual void push(const Transaction& tx) = 0;
  virtual void signal(const SignalData& signal) = 0;

protected:
  CarrierListener& listener() { return mListener; }

private:
  CarrierListener& mListener;
};

} // namespace flip
