#include "vantrel/flip_model/FMidiNote.h"

#include "TickGrid.h"
#include "vantrel/flip_model/FBreakpointFunctions.h"
#include "vantrel/flip_model/ModelRequire.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <cmath>
#include <unordered_set>

namespace vantrel::flip_model
{

namespace
{
// Entry by entry, so that a hook that returns hears of the first failing one only.
void requirePerNoteAutomations(const FMidiNote::PerNoteAutomations& perNoteAutomations, const char* rule)
{
  for (const auto& [cc, perNoteAutomation] : perNoteAutomations)
  {
    if (!FMidiNote::validPerNoteAutomation(cc, perNoteAutomation))
    {
      detail::modelRequireFailed(rule, __FILE__, __LINE__);
      return;
    }
  }
}
} // namespace

FMidiNote::FMidiNote(int noteNumber, time::Beats startTime, time::Beats duration, float velocity, float offVelocity,
                     bool isEnabled, PerNoteAutomations perNoteAutomations, Id id)
    : mNoteNumber(noteNumber), mStartTime(startTime), mDuration(duration), mVelocity(velocity),
      mOffVelocity(offVelocity), mIsEnabled(isEnabled), mPerNoteAutomations(std::move(perNoteAutomations)), mId(id)
{
  VANTREL_MODEL_REQUIRE(validNoteNumber(noteNumber));
  VANTREL_MODEL_REQUIRE(validStartTime(startTime));
  VANTREL_MODEL_REQUIRE(validDuration(duration));
  VANTREL_MODEL_REQUIRE(validVelocity(velocity));
  VANTREL_MODEL_REQUIRE(validOffVelocity(offVelocity));
  requirePerNoteAutomations(mPerNoteAutomations, "validPerNoteAutomations(mPerNoteAutomations)");
}

void FMidiNote::setNoteNumber(int noteNumber)
{
  VANTREL_MODEL_REQUIRE(validNoteNumber(noteNumber));
  mNoteNumber = noteNumber;
}

void FMidiNote::setStartTime(time::Beats startTime)
{
  VANTREL_MODEL_REQUIRE(validStartTime(startTime));
  mStartTime = startTime;
}

void FMidiNote::setDuration(time::Beats duration)
{
  VANTREL_MODEL_REQUIRE(validDuration(duration));
  if (duration < mDuration)
  {
    for (auto it = mPerNoteAutomations.begin(); it != mPerNoteAutomations.end();)
    {
      it->second = copyRange(PerNoteAutomationInfo(), it->second, {}, time::Beats(0.0), duration, time::Beats(0.0),
                             false, false);
      it = it->second.empty() ? mPerNoteAutomations.erase(it) : std::next(it);
    }
  }
  mDuration = duration;
}

void FMidiNote::setVelocity(float velocity)
{
  VANTREL_MODEL_REQUIRE(validVelocity(velocity));
  mVelocity = velocity;
}

void FMidiNote::setOffVelocity(float offVelocity)
{
  VANTREL_MODEL_REQUIRE(validOffVelocity(offVelocity));
  mOffVelocity = offVelocity;
}

void FMidiNote::setPerNoteAutomations(PerNoteAutomations perNoteAutomations)
{
  requirePerNoteAutomations(perNoteAutomations, "validPerNoteAutomations(perNoteAutomations)");
  mPerNoteAutomations = std::move(perNoteAutomations);
}

void FMidiNote::addOrReplacePerNoteAutomation(int cc, std::vector<FBreakpoint> perNoteAutomation)
{
  if (perNoteAutomation.empty())
  {
    mPerNoteAutomations.erase(cc);
    return;
  }
  VANTREL_MODEL_REQUIRE(validPerNoteAutomation(cc, perNoteAutomation));
  mPerNoteAutomations[cc] = std::move(perNoteAutomation);
}

time::Beats FMidiNote::endTime() const
{
  return detail::roundToTickGrid(mStartTime + mDuration);
}

bool FMidiNote::validNoteNumber(int noteNumber)
{
  return noteNumber >= 0 && noteNumber <= 127;
}

bool FMidiNote::validStartTime(time::Beats startTime)
{
  return detail::isOnTickGrid(startTime);
}

bool FMidiNote::validDuration(time::Beats duration)
{
  return duration > time::Beats(0.0) && detail::isOnTickGrid(duration);
}

bool FMidiNote::validVelocity(float velocity)
{
  return velocity >= 1.0f && velocity <= 127.0f;
}

bool FMidiNote::validOffVelocity(float offVelocity)
{
  return offVelocity >= 0.0f && offVelocity <= 127.0f;
}

bool FMidiNote::validPerNoteAutomations(const PerNoteAutomations& perNoteAutomations)
{
  for (const auto& [cc, perNoteAutomation] : perNoteAutomations)
    if (!validPerNoteAutomation(cc, perNoteAutomation))
      return false;
  return true;
}

bool FMidiNote::validPerNoteAutomation(int cc, const std::vector<FBreakpoint>& perNoteAutomation)
{
  if (cc < kPerNotePitchBendKey || cc > 127 || perNoteAutomation.empty())
    return false;
  const auto range = ccValueRange(cc);
  for (size_t i = 0; i < perNoteAutomation.size(); ++i)
  {
    if (!validPerNoteAutomationBreakpoint(range, perNoteAutomation[i]))
      return false;
    if (i != 0 && perNoteAutomation[i].beatTime() < perNoteAutomation[i - 1].beatTime())
      return false;
  }
  return true;
}

std::pair<double, double> FMidiNote::ccValueRange(int cc)
{
  if (cc == kPerNotePitchBendKey)
    return {-8192.0, 8191.0};
  return {0.0, 127.0};
}

bool FMidiNote::validPerNoteAutomationBreakpoint(std::pair<double, double> range, const FBreakpoint& breakpoint)
{
  return breakpoint.beatTime() >= time::Beats(0.0) && detail::isOnTickGrid(breakpoint.beatTime())
         && range.first <= breakpoint.value() && breakpoint.value() <= range.second;
}

bool operator==(const FMidiNote& a, const FMidiNote& b)
{
  return a.mNoteNumber == b.mNoteNumber && a.mStartTime == b.mStartTime && a.mDuration == b.mDuration
         && a.mVelocity == b.mVelocity && a.mOffVelocity == b.mOffVelocity && a.mIsEnabled == b.mIsEnabled
         && a.mPerNoteAutomations == b.mPerNoteAutomations && a.mId == b.mId;
}

void FMidiNote::write(flip::StreamBinOut& stream) const
{
  // A refused value (a NaN) takes back what this note appended.
  std::vector<uint8_t>& bytes = stream.data();
  const size_t size = bytes.size();
  try
  {
    stream << static_cast<int32_t>(mNoteNumber) << mStartTime.value() << mDuration.value() << mVelocity
           << mOffVelocity << mIsEnabled << static_cast<uint32_t>(mPerNoteAutomations.size());
    for (const auto& [cc, breakpoints] : mPerNoteAutomations)
    {
      stream << static_cast<int32_t>(cc) << static_cast<uint32_t>(breakpoints.size());
      for (const FBreakpoint& breakpoint : breakpoints)
        breakpoint.write(stream);
    }
    mId.write(stream);
  }
  catch (...)
  {
    bytes.resize(size);
    throw;
  }
}

void FMidiNote::read(flip::StreamBinIn& stream)
{
  constexpr size_t kBreakpointSize = 16;
  constexpr size_t kCurveHeaderSize = 8;
  flip::StreamBinIn::Rollback rollback(stream);
  FMidiNote note;
  int32_t noteNumber = 0;
  double startTime = 0.0;
  double duration = 0.0;
  uint32_t curveCount = 0;
  stream >> noteNumber >> startTime >> duration >> note.mVelocity >> note.mOffVelocity >> note.mIsEnabled >> curveCount;
  if (curveCount > stream.remaining() / kCurveHeaderSize)
    throw std::runtime_error("void vantrel::flip_model::FMidiNote::read(flip::StreamBinIn &)");
  note.mNoteNumber = noteNumber;
  note.mStartTime = time::Beats(startTime);
  note.mDuration = time::Beats(duration);
  for (uint32_t i = 0; i < curveCount; ++i)
  {
    int32_t cc = 0;
    uint32_t count = 0;
    stream >> cc >> count;
    if (count > stream.remaining() / kBreakpointSize)
      throw std::runtime_error("void vantrel::flip_model::FMidiNote::read(flip::StreamBinIn &)");
    std::vector<FBreakpoint> breakpoints(count);
    for (FBreakpoint& breakpoint : breakpoints)
      breakpoint.read(stream);
    note.mPerNoteAutomations.try_emplace(cc, std::move(breakpoints));
  }
  note.mId.read(stream);
  *this = std::move(note);
  rollback.commit();
}

bool isValid(const FMidiNote& note)
{
  return FMidiNote::validNoteNumber(note.noteNumber()) && FMidiNote::validStartTime(note.startTime())
         && FMidiNote::validDuration(note.duration()) && FMidiNote::validVelocity(note.velocity())
         && FMidiNote::validOffVelocity(note.offVelocity())
         && FMidiNote::validPerNoteAutomations(note.perNoteAutomations());
}

void addVelocity(FMidiNote& note, float delta)
{
  note.setVelocity(std::clamp(note.velocity() + delta, 1.0f, 127.0f));
}

void transpose(FMidiNote& note, int semitones)
{
  // In 64 bits, so that no sum overflows before the clamp.
  const std::int64_t noteNumber = std::int64_t(note.noteNumber()) + semitones;
  note.setNoteNumber(static_cast<int>(std::clamp<std::int64_t>(noteNumber, 0, 127)));
}

void setEndTime(FMidiNote& note, time::Beats endTime)
{
  note.setDuration(detail::roundToTickGrid(endTime - note.startTime()));
}

FMidiNote::PerNoteAutomations copyPerNoteAutomationRanges(const FMidiNote::PerNoteAutomations& source,
                                                          FMidiNote::PerNoteAutomations destination, time::Beats from,
                                                          time::Beats to, time::Beats destinationStart,
                                                          bool keepDestinationBefore, bool keepDestinationAfter)
{
  for (const auto& [cc, curve] : source)
  {
    std::vector<FBreakpoint> destinationCurve;
    if (const auto it = destination.find(cc); it != destination.end())
    {
      destinationCurve = std::move(it->second);
      destination.erase(it);
    }
    std::vector<FBreakpoint> result = copyRange(PerNoteAutomationInfo(), curve, destinationCurve, from, to,
                                                destinationStart, keepDestinationBefore, keepDestinationAfter);
    if (!result.empty())
      destination.emplace(cc, std::move(result));
  }
  return destination;
}

bool midiNoteLess(const FMidiNote& a, const FMidiNote& b)
{
  if (a.noteNumber() != b.noteNumber())
    return a.noteNumber() < b.noteNumber();
  return a.startTime() < b.startTime();
}

namespace detail
{

bool notesAreSortedAndNonOverlapping(const std::vector<FMidiNote>& notes)
{
  return std::adjacent_find(notes.begin(), notes.end(),
                            [](const FMidiNote& a, const FMidiNote& b)
                            {
                              if (a.noteNumber() != b.noteNumber())
                                return a.noteNumber() > b.noteNumber();
                              return a.endTime() > b.startTime();
                            })
         == notes.end();
}

bool idsAreValidAndUnique(const std::vector<FMidiNote>& notes)
{
  std::unordered_set<Id, IdHash> ids;
  for (const FMidiNote& note : notes)
    if (!note.id().isValid() || !ids.insert(note.id()).second)
      return false;
  return true;
}

} // namespace detail

std::ostream& operator<<(std::ostream& os, const FMidiNote& note)
{
  os << "FMidiNote<noteNumber=" << note.noteNumber() << ", startTime=" << note.startTime()
     << ", duration=" << note.duration() << ", velocity=" << note.velocity() << ", offVelocity=" << note.offVelocity();
  if (!note.perNoteAutomations().empty())
  {
    os << ", perNoteAutomations={";
    const char* keySeparator = "";
    for (const auto& [cc, breakpoints] : note.perNoteAutomations())
    {
      os << keySeparator << "{cc=" << cc << ", events={";
      const char* separator = "";
      for (const FBreakpoint& breakpoint : breakpoints)
      {
        os << separator << breakpoint;
        separator = ", ";
      }
      os << "}";
      keySeparator = ", ";
    }
    os << "}";
  }
  return os << ", isEnabled=" << (note.isEnabled() ? 1 : 0) << ", id=" << note.id() << ">";
}

} // namespace vantrel::flip_model
