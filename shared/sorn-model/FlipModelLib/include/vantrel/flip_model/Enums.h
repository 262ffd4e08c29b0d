#pragma once

// The enumerations of the song document. Their values are stored in songs and
// sent to peers: never renumber them. `FSignalType` lives in its own header.

#include <cstdint>

namespace vantrel::flip_model
{

enum class ClipType : std::int32_t
{
  kAudio = 0,
  kMidi = 1,
};

enum class TrackType : std::int32_t
{
  kMasterTrack = 0,
  kPlayerTrack = 1,
  kReturnTrack = 2,
};

enum class RackChainType : std::int32_t
{
  kAudioRackChain = 0,
  kDrumRackChain = 1,
  kDrumRackReturnChain = 2,
  kInstrumentRackChain = 3,
  kMidiRackChain = 4,
};

enum class RackType : std::int32_t
{
  kAudioRack = 0,
  kDrumRack = 1,
  kInstrumentRack = 2,
  kMidiRack = 3,
};

enum class LaunchQuantization : std::int32_t
{
  kNone = 0,
  kEightBars = 1,
  kFourBars = 2,
  kTwoBars = 3,
  kBar = 4,
  kHalf = 5,
  kHalfTriplet = 6,
  kQuarter = 7,
  kQuarterTriplet = 8,
  kEighth = 9,
  kEighthTriplet = 10,
  kSixteenth = 11,
  kSixteenthTriplet = 12,
  kThirtySecondth = 13,
};

enum class StepEditorResolution : std::int32_t
{
  kEighthTriplet = 0,
  kSixteenth = 1,
  kSixteenthTriplet = 2,
  kThirtySecond = 3,
  kThirtySecondTriplet = 4,
  kSixtyFourth = 5,
};

enum class ArpeggiatorRate : std::int32_t
{
  kQuarter = 0,
  kQuarterTriplet = 1,
  kEighth = 2,
  kEighthTriplet = 3,
  kSixteenth = 4,
  kSixteenthTriplet = 5,
  kThirtySecond = 6,
  kThirtySecondTriplet = 7,
  kSixtyFourth = 8,
};

enum class ArpeggiatorStyle : std::int32_t
{
  kChordRepeat = 0,
  kUp = 1,
  kDown = 2,
  kRandomOther = 3,
};

enum class MelodicLayoutMode : std::int32_t
{
  kChromatic = 0,
  kInKey = 1,
};

enum class GrooveBase : std::int32_t
{
  kQuarter = 0,
  kEighth = 1,
  kEighthTriplet = 2,
  kSixteenth = 3,
  kSixteenthTriplet = 4,
  kThirtySecond = 5,
};

} // namespace vantrel::flip_model
