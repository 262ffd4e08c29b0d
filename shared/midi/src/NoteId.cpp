#include "vantrel/midi/NoteId.h"

#include <atomic>

namespace vantrel::midi
{
namespace
{
std::atomic<NoteId> nextNoteId{1000};
} // namespace

NoteId generateNoteId()
{
  // Ids only need to be unique; no other memory is ordered by them.
  return nextNoteId.fetch_add(1, std::memory_order_relaxed);
}

} // namespace vantrel::midi
