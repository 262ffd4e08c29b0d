#pragma once

// A carrier that speaks the collaboration transport's messages over any byte
// transport: it greets with the document's data-model version, its user, a
// session number and metadata, pushes transactions, and decodes what arrives
// into the document's queue. Subclasses move the bytes (`send`) and feed back
// whole messages (`recv`) and partial ones (`peek`, for progress).
//
// `recv` gets bytes from another process: anything it cannot decode, and a
// message a server never sends a client, throws std::runtime_error; the
// transport then drops the connection.

#include "flip/detail/CarrierBase.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace flip
{

class CarrierTransportBase : public CarrierBase
{
public:
  // (bytes so far, total bytes) of a message still arriving.
  using Transfer = std::function<void(size_t, size_t)>;

  CarrierTransportBase(CarrierListener& listener, uint64_t session, std::string metadata);

  uint64_t session() const { return mSession; }
  const std::string& metadata() const { return mMetadata; }
  // What the next greeting carries.
  void set_metadata(std::string metadata) { mMetadata = std::move(metadata); }

  // Decodes one whole message and hands it to the document.
  void recv(const uint8_t* data, size_t size);
  // Progress of a message of which `available` of `total` bytes arrived.
  void peek(const uint8_t* data, size_t available, size_t total);

  void listen_transfer_backend(Transfer callable) { mTransferBackend = std::move(callable); }
  void listen_transfer_transaction(Transfer callable) { mTransferTransaction = std::move(callable); }
  void listen_transfer_signal(Transfer callable) { mTransferSignal = std::move(callable); }

protected:
  // The bytes of one message, for the transport.
  virtual void send(const std::vector<uint8_t>& data) = 0;
  // After a session went to the document: the server admitted this carrier.
  virtual void received_session() {}

  void do_greet(uint64_t user) override;
  // A transport carrier only pushes.
  void do_commit(const Transaction&) override {}
  void do_squash(const TxIdRange&, const Transaction&) override {}
  void do_push(const Transaction& tx) override;
  // Sends only the (class type id, signal type) pairs of the pass set, which
  // nothing fills: no client signal leaves.
  void do_signal(const SignalData& signal) override;

private:
  static void report(const Transfer& callable, size_t available, size_t total);

  uint64_t mSession;
  std::string mMetadata;
  std::set<std::pair<uint32_t, uint32_t>> mSignalPassSet;
  Transfer mTransferBackend;
  Transfer mTransferTransaction;
  Transfer mTransferSignal;
};

} // namespace flip
