#pragma once

// What the tests of a document with a carrier share: the carrier itself and
// an observer that records where each change it is told about comes from.

#include "flip/DocumentObserver.h"
#include "flip/Object.h"
#include "flip/Transaction.h"
#include "flip/detail/CarrierBase.h"
#include "flip/detail/DocumentBase.h"

#include <vector>

namespace flip_test
{

class ControllerRecorder : public flip::DocumentObserverBase
{
public:
  void notify_document_changed(flip::Object& root) override { controllers.push_back(root.document().controller()); }

  std::vector<flip::Controller> controllers;
};

// The document's end of a transport: it keeps what the document hands it.
class KeepingCarrier : public flip::CarrierBase
{
public:
  using CarrierBase::CarrierBase;

  std::vector<flip::Transaction> commits;
  std::vector<flip::TxIdRange> squashes;
  std::vector<flip::Transaction> pushes;

private:
  void do_greet(uint64_t) override {}
  void do_commit(const flip::Transaction& tx) override { commits.push_back(tx); }
  void do_squash(const flip::TxIdRange& range, const flip::Transaction&) override { squashes.push_back(range); }
  void do_push(const flip::Transaction& tx) override { pushes.push_back(tx); }
  void do_signal(const flip::SignalData&) override {}
};

} // namespace flip_test
