#pragma once

// What the carrier delivered, queued in arrival order until the document's
// owner pulls; `process` then hands every event to the document and decides
// when observers are told. `process` always leaves the stack empty, also
// when a handler or an observer throws, and must not be re-entered.

#include "flip/BackEndIR.h"
#include "flip/SessionData.h"
#include "flip/Transaction.h"
#include "flip/detail/SignalData.h"

#include <cstdint>
#include <list>

namespace flip
{

class DocumentBase;

class PullStack
{
public:
  class Elem
  {
  public:
    enum class Type : int32_t
    {
      none = 0,
      session = 1,   // a snapshot of the server's document
      beir = 2,      // a whole document tree
      tx_local = 3,  // a transaction of another actor of the same user
      tx_squash = 4, // a squash of another actor of the same user
      tx_ext = 5,    // a transaction of another user
      tx_ack = 6,
      tx_deny = 7,
      signal = 8,
    };

    virtual ~Elem() = default;

    Type type = Type::none;
    SessionData session;
    BackEndIR beir;
    Transaction tx;
    TxId tx_id;
    TxIdRange range;
    SignalData signal;
  };

  enum class ObserverNotificationMode : int32_t
  {
    discrete = 0, // after every event that is not a signal
    batch = 1,    // after each run of events of one kind, signals aside
    combined = 2, // once in all, with controller `multiple`
  };

  explicit PullStack(DocumentBase& document) : mDocument(document) {}
  virtual ~PullStack() = default;
  PullStack(const PullStack&) = delete;
  PullStack& operator=(const PullStack&) = delete;

  void push_session(const SessionData& session);
  void push_beir(const BackEndIR& tree);
  void push_tx_local(const Transaction& tx);
  void push_tx_squash(const TxIdRange& range, const Transaction& tx);
  void push_tx_ext(const Transaction& tx);
  void push_tx_ack(const TxId& id);
  void push_tx_deny(const TxId& id);
  void push_signal(const SignalData& signal);

  void process(ObserverNotificationMode mode);
  void process_discrete();
  void process_batch();
  void process_combine();

  size_t size() const { return mElems.size(); }
  bool empty() const { return mElems.empty(); }

private:
  Elem& push(Elem::Type type);
  void process(Elem& elem);

  DocumentBase& mDocument;
  std::list<Elem> mElems;
  bool mProcessing = false;
};

} // namespace flip
