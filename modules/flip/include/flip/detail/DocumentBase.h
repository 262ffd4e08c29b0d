#pragma once

// A document owns one tree of values under a root object of its data model's
// root class, bound under Ref::root, and is the only way that tree changes in a
// recorded way. Client code changes values in place; `commit` then validates,
// lets observers see exactly what changed (every value still shows its current
// and its previous state), turns the changes into a transaction and makes the
// current state the reference state. `revert` drops uncommitted changes;
// transactions execute forward and backward, all or nothing.
//
// With a carrier bound, every non-empty commit also goes to the carrier, waits
// in the push list until `push` and on the transaction stack until the server
// acknowledges or denies it; what the carrier receives waits on the pull stack
// and is applied only by `pull`. An event that does not apply to the document
// (a transaction of another user, an acknowledged own transaction, a squash of
// another actor) is refused: the document and its stacks stay as they were and
// the owner hears of it through `listen_refusal`.
//
// Used from one thread; no lock. Committing, reverting, squashing or executing
// while observers run is a fatal error. A change that fails validation throws
// std::runtime_error after reverting to the last commit.

#include "flip/BackEndIR.h"
#include "flip/DocumentValidator.h"
#include "flip/Ref.h"
#include "flip/Transaction.h"
#include "flip/detail/CarrierBase.h"
#include "flip/detail/Fatal.h"
#include "flip/detail/LastTxIds.h"
#include "flip/detail/PullStack.h"
#include "flip/detail/RefAllocator.h"
#include "flip/detail/SignalData.h"
#include "flip/detail/TransactionStack.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>

namespace flip
{

class DataModelBase;
class DocumentObserverBase;
class SessionData;
class Object;
class Type;

// Where the change that observers are told about comes from.
enum class Controller : int32_t
{
  none = 0,         // no notification is running
  multiple = 1,     // several incoming events of different kinds
  self = 2,         // the document's own change
  undo = 3,         // an undo or redo step
  read_session = 4, // a session snapshot was received
  read_tree = 5,    // a whole document tree was received
  tx_local = 6,     // a transaction of another actor of the same user
  tx_squash = 7,    // a squash of another actor of the same user
  tx_external = 8,  // a transaction of another user
  tx_ack = 9,       // an own transaction was acknowledged
  tx_deny = 10,     // an own transaction was denied
};

class DocumentBase : public CarrierListener
{
public:
  static DocumentValidatorVoid _validator_void;

  // Selects how often observers are told in one pull.
  enum class PullMode : int32_t
  {
    batch = 0,    // after each run of events of one kind
    discrete = 1, // after every event
    combined = 2, // once
  };

  DocumentBase(const DataModelBase& data_model, DocumentValidatorBase& validator, uint64_t user, uint64_t actor);
  DocumentBase(const DataModelBase& data_model, uint64_t user, uint64_t actor);
  DocumentBase(const DocumentBase&) = delete;
  DocumentBase& operator=(const DocumentBase&) = delete;
  virtual ~DocumentBase();

  const DataModelBase& data_model() const { return mDataModel; }
  uint64_t user() const { return mUser; }
  uint64_t actor() const { return mActor; }
  Object& root() { return *mRoot; }
  template <class T>
  T& root()
  {
    return dynamic_cast<T&>(*mRoot);
  }

  // The object of type T bound under `ref`; there must be one.
  template <class T>
  T& object(const Ref& ref)
  {
    auto* object = dynamic_cast<T*>(mRefAllocator.get(ref));
    if (object == nullptr)
      FLIP_FATAL;
    return *object;
  }

  // Changing and committing.
  void set_metadata(const std::string& key, const std::string& value);
  void set_label(const std::string& label);
  Transaction commit();
  Transaction commit(const std::string& label);
  void commit_no_tx();
  void revert();
  // Merges the transactions handed to the carrier and not yet pushed into one.
  Transaction squash();
  bool has_uncommitted_changes() const;
  bool is_observing() const { return mObserving; }
  Controller controller() const { return mController; }

  // Executing transactions; each answers whether the transaction ran. The
  // changes stay uncommitted. `undo` runs only the opcodes that take part in undo.
  bool execute_forward(Transaction& tx, bool undo = false);
  bool execute_backward(Transaction& tx, bool undo = false);
  bool execute_correct_forward(Transaction& tx, bool undo = false);
  bool execute_correct_backward(Transaction& tx, bool undo = false);
  bool execute_validate_forward(Transaction& tx, bool undo = false);
  bool execute_validate_backward(Transaction& tx, bool undo = false);
  bool execute(Transaction& tx, Direction direction, bool correct, bool undo, bool no_error, bool validate);
  // An execution that must not fail.
  bool impl_execute_no_error(Transaction& tx, Direction direction);

  // The snapshot of the committed state for another instance: uncommitted
  // changes are kept aside while it is taken.
  SessionData store();
  // Takes over a stored session: its tree (as a committed change that
  // observers see), its numbering and the own user's pending transactions.
  // A session without a tree changes nothing; fatal while observing.
  void load(const SessionData& session);
  // The parts of taking over a session that advance the reference allocator
  // past its last refs and merge its last transaction ids.
  void update_last_refs(const SessionData& session);
  void update_last_tx_ids(const SessionData& session);

  // The tree form of the whole document, pending changes included.
  BackEndIR write() const;
  // Brings the document to the state of the tree as uncommitted changes
  // (binding the tree to the data model); fatal while observing. A tree that
  // does not fit throws std::runtime_error and changes nothing.
  void read(BackEndIR& tree);
  void read(const BackEndIR& tree);

  const LastTxIds& last_tx_ids() const { return mLastTxIds; }
  const LastRefs& last_refs() const { return mRefAllocator.get_last_refs(); }
  const std::list<Transaction>& push_list() const { return mPushList; }
  // The own transactions the server has not confirmed yet.
  std::list<Transaction> pending() const { return mTxStack.get(); }
  size_t pending_txs() const { return mTxStack.size(); }
  PullStack& pull_stack() { return mPullStack; }

  // Exchange with a server through the bound carrier.
  // Hands the push list to the carrier and empties it, also without a carrier.
  void push();
  // Applies what the carrier delivered; uncommitted changes are kept aside
  // meanwhile. Refused events are reported once it is done.
  void pull(PullMode mode = PullMode::batch);

  // An event from the server that did not apply to the document and was
  // refused. The document's copy then differs from the server's: the owner
  // may ask for the session again.
  struct Refusal
  {
    PullStack::Elem::Type event; // tx_ext, tx_ack or tx_squash
    TxId id;                     // the event's transaction; the acknowledged one for tx_ack
  };
  // Replaces the callable that is told, at the end of each pull, every event
  // the pull refused, oldest first; without one, refusals go unreported.
  void listen_refusal(std::function<void(const Refusal&)> callable);
  // To the carrier when one is bound, then to the addressed object here.
  void signal(const SignalData& signal);

  // Carrier side: what the transport received waits on the pull stack.
  const DataModelBase& carrier_data_model() override { return mDataModel; }
  uint64_t carrier_user() override { return mUser; }
  void carrier_receive_session(const SessionData& session) override;
  void carrier_receive_beir(const BackEndIR& tree) override;
  void carrier_receive_tx_local(const Transaction& tx) override;
  void carrier_receive_tx_squash(const TxIdRange& range, const Transaction& tx) override;
  void carrier_receive_tx_ext(const Transaction& tx) override;
  void carrier_receive_tx_ack(const TxId& id) override;
  void carrier_receive_tx_deny(const TxId& id) override;
  void carrier_receive_signal(const SignalData& signal) override;

  // Called by the pull stack, one per event.
  void process_session(const SessionData& session);
  void process_beir(const BackEndIR& tree);
  void process_tx_local(const Transaction& tx);
  void process_tx_squash(const TxIdRange& range, const Transaction& tx);
  void process_tx_ext(const Transaction& tx);
  void process_tx_ack(const TxId& id);
  void process_tx_deny(const TxId& id);
  // A signal for no object, or for an object of another class, is dropped.
  void process_signal(const SignalData& signal);
  // Own transactions back in, observers told, then synchronised.
  void process_notify_observer();
  void impl_set_controller(Controller controller) { mController = controller; }

  // Observer side, answered by a document that has observers.
  virtual DocumentObserverBase* current_observer() const { return nullptr; }
  virtual bool current_observer_attaching() const { return false; }
  virtual bool current_observer_detaching() const { return false; }
  virtual void do_notify_observer() {}
  // Notifies when the root changed; the observing flag and the controller
  // fall back to false and none afterwards, also when an observer throws.
  void notify_observer();

  // Called by a value when it is added, removed or modified.
  void impl_notify_modification() {}
  RefAllocator& impl_ref_allocator() { return mRefAllocator; }
  LastTxIds& impl_last_tx_ids() { return mLastTxIds; }

  // Sets the observing flag and the controller for its lifetime.
  class ImplScopedController
  {
  public:
    explicit ImplScopedController(DocumentBase& document, Controller controller = Controller::none);
    ~ImplScopedController();
    ImplScopedController(const ImplScopedController&) = delete;
    ImplScopedController& operator=(const ImplScopedController&) = delete;

  private:
    DocumentBase& mDocument;
  };

  // Takes the uncommitted changes out of the document for its lifetime, so it
  // holds its last committed state, and executes them again when it ends.
  // When they no longer fit, they are handed back instead of being dropped:
  // `restore` answers false and `take` gives them, metadata included; a stash
  // that fails in the destructor waits in `take_unrestored_stashes`.
  class AutoStash
  {
  public:
    explicit AutoStash(DocumentBase& document);
    ~AutoStash();
    AutoStash(const AutoStash&) = delete;
    AutoStash& operator=(const AutoStash&) = delete;

    bool stashed() const { return mStashed; }
    // Puts the changes back as uncommitted changes; false when they do not fit
    // the document any more, which is then left as it was.
    bool restore();
    // The changes that did not fit, with their metadata; the stash is then empty.
    Transaction take();

  private:
    DocumentBase& mDocument;
    bool mStashed = false;
    std::map<std::string, std::string> mMetadata;
    Transaction mTx;
  };

  // Stashed changes that no longer fitted when their stash ended.
  const std::list<Transaction>& unrestored_stashes() const { return mUnrestoredStashes; }
  std::list<Transaction> take_unrestored_stashes();

private:
  void validate_observe();
  Transaction make_tx();
  void synchronize();
  void check_not_observing() const;
  void call_specs_check() const;
  void erase_from_push_list(const TxId& id);
  void report_refusals();

  const DataModelBase& mDataModel;
  DocumentValidatorBase& mValidator;
  uint64_t mUser;
  uint64_t mActor;
  RefAllocator mRefAllocator;
  Object* mRoot = nullptr;
  LastTxIds mLastTxIds;
  std::map<std::string, std::string> mPendingMetadata;
  std::list<Transaction> mPushList;
  PullStack mPullStack{*this};
  TransactionStack mTxStack{*this};
  std::list<Transaction> mUnrestoredStashes;
  std::list<Refusal> mRefusals;
  std::function<void(const Refusal&)> mRefusalListener;
  Controller mController = Controller::none;
  bool mObserving = false;
  bool mUndoExecuted = false;
};

} // namespace flip
