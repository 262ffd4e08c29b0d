#pragma once

// The latest controller values of each sounding note, so a voice that starts
// or is re-assigned later gets the note's current expression at once. Fixed
// capacity (128 notes, every one of the 130 controller identifiers per note),
// no allocation, no lock: owned by one instrument and used on its audio thread.
//
// A note is tracked from startTracking to stopTracking; changes for untracked
// notes are dropped. Starting a 129th note forgets all others.

#include "vantrel/container/StaticLinearUnorderedMap.h"
#include "vantrel/estd/Optional.h"
#include "vantrel/midi/MidiMessage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace vantrel::blocks
{

enum class PerNoteControlChangeCacheMode : std::int32_t
{
  CurrentValues = 0,
  CurrentAndInitialValues = 1, // also the first few values each note received after it started
};

namespace detail
{
// (controller, value) pairs in the order controllers were first seen, one per controller.
class PerNoteControllerValues
{
public:
  // The 128 MIDI controllers and the two per-note expression identifiers -1 and -2.
  static constexpr std::size_t kCapacity = 130;

  void set(int controller, float value)
  {
    for (std::size_t i = 0; i < mSize; ++i)
    {
      if (mPairs[i].first == controller)
      {
        mPairs[i].second = value;
        return;
      }
    }
    VANTREL_ASSERT(mSize < kCapacity);
    mPairs[mSize++] = {controller, value};
  }

  estd::optional<float> get(int controller) const
  {
    for (std::size_t i = 0; i < mSize; ++i)
      if (mPairs[i].first == controller)
        return mPairs[i].second;
    return estd::nullopt;
  }

  std::size_t size() const { return mSize; }
  const std::pair<int, float>* begin() const { return mPairs.data(); }
  const std::pair<int, float>* end() const { return mPairs.data() + mSize; }

private:
  std::array<std::pair<int, float>, kCapacity> mPairs{};
  std::size_t mSize = 0;
};

template <PerNoteControlChangeCacheMode Mode>
struct PerNoteStorage;

template <>
struct PerNoteStorage<PerNoteControlChangeCacheMode::CurrentValues>
{
  PerNoteControllerValues current;
};

template <>
struct PerNoteStorage<PerNoteControlChangeCacheMode::CurrentAndInitialValues>
{
  PerNoteControllerValues initial;
  PerNoteControllerValues current;
  int initialEventsToRecord = 0;
};
} // namespace detail

template <PerNoteControlChangeCacheMode Mode>
class PerNoteControlChangeCache
{
  static constexpr bool kWithInitial = Mode == PerNoteControlChangeCacheMode::CurrentAndInitialValues;

public:
  using Storage = detail::PerNoteStorage<Mode>;
  static constexpr std::size_t kMaxNotes = 128;

  void startTracking(std::uint64_t noteId) requires(!kWithInitial) { insert(noteId); }

  // Records the note's first `numInitialEvents` changes as its initial values.
  // A note already tracked keeps its values and its count.
  void startTracking(std::uint64_t noteId, int numInitialEvents) requires kWithInitial
  {
    if (auto* storage = insert(noteId))
      storage->initialEventsToRecord = numInitialEvents;
  }

  void stopTracking(std::uint64_t noteId)
  {
    if (const auto it = mNotes.find(noteId); it != mNotes.end())
      mNotes.erase(it);
  }

  bool isTracked(std::uint64_t noteId) const { return mNotes.find(noteId) != mNotes.end(); }

  void processControlChange(const midi::PerNoteControlChange& change)
  {
    const auto it = mNotes.find(static_cast<std::uint64_t>(change.noteId));
    if (it == mNotes.end())
      return;
    auto& storage = it->second;
    if constexpr (kWithInitial)
    {
      if (storage.initialEventsToRecord > 0)
      {
        storage.initial.set(change.controller, change.value);
        --storage.initialEventsToRecord;
      }
    }
    storage.current.set(change.controller, change.value);
  }

  estd::optional<float> getCurrentValueFor(std::uint64_t noteId, int controller) const
  {
    const auto it = mNotes.find(noteId);
    return it == mNotes.end() ? estd::nullopt : it->second.current.get(controller);
  }

  estd::optional<float> getInitialValueFor(std::uint64_t noteId, int controller) const requires kWithInitial
  {
    const auto it = mNotes.find(noteId);
    return it == mNotes.end() ? estd::nullopt : it->second.initial.get(controller);
  }

  // Distinct controllers among the note's recorded initial events; 0 for an untracked note.
  std::uint64_t numInitialPerNoteEventsFor(std::uint64_t noteId) const requires kWithInitial
  {
    const auto it = mNotes.find(noteId);
    return it == mNotes.end() ? 0 : it->second.initial.size();
  }

  // Calls `func` with a PerNoteControlChange for each current value of the note, in list order.
  template <typename Func>
  void visitCurrentCCsForNoteId(std::uint64_t noteId, Func&& func) const requires(!kWithInitial)
  {
    const auto it = mNotes.find(noteId);
    if (it == mNotes.end())
      return;
    for (const auto& [controller, value] : it->second.current)
      func(midi::PerNoteControlChange{controller, value, static_cast<std::int64_t>(noteId)});
  }

  void reset() { mNotes.clear(); }
  bool isEmpty() const { return mNotes.empty(); }

private:
  // Appends a fresh entry for a note not yet tracked; null when it is tracked already.
  Storage* insert(std::uint64_t noteId)
  {
    if (isTracked(noteId))
      return nullptr;
    if (mNotes.full())
      mNotes.clear();
    return &mNotes.insertNew(noteId, Storage{})->second;
  }

  container::static_linear_unordered_map<std::uint64_t, Storage, kMaxNotes> mNotes;
};

} // namespace vantrel::blocks
