#include "vantrel/realtime/Pointers.h"

namespace vantrel::realtime
{
namespace
{
// True while this thread runs the cleanup of any collector.
thread_local bool sInCleanup = false;
} // namespace

void Collector::dispose(detail::Collectable& collectable) noexcept
{
  if (sInCleanup)
  {
    // A destructor run by cleanup let go of the last reference: this thread
    // may free memory, so no need to wait for the next cleanup.
    delete &collectable;
    return;
  }
  detail::Collectable* head = mHead.load(std::memory_order_relaxed);
  do
  {
    collectable.mNext = head;
  } while (!mHead.compare_exchange_weak(head, &collectable, std::memory_order_release, std::memory_order_relaxed));
}

bool Collector::cleanup()
{
  const bool wasInCleanup = sInCleanup;
  sInCleanup = true;

  detail::Collectable* taken = mHead.exchange(nullptr, std::memory_order_acq_rel);
  const bool any = taken != nullptr;

  // The list is newest first; destroy in the order of handing over.
  detail::Collectable* oldestFirst = nullptr;
  while (taken != nullptr)
  {
    detail::Collectable* next = taken->mNext;
    taken->mNext = oldestFirst;
    oldestFirst = taken;
    taken = next;
  }
  while (oldestFirst != nullptr)
  {
    detail::Collectable* next = oldestFirst->mNext;
    delete oldestFirst;
    oldestFirst = next;
  }

  sInCleanup = wasInCleanup;
  return any;
}

} // namespace vantrel::realtime
