#pragma once

// The class ids that name device kinds in songs, presets and the table of
// device definitions, and the parameter ids that several kinds share. Every
// place that names one of them uses these constants.

namespace vantrel::devices
{

inline constexpr const char* kAudioEffectRack = "audioEffectRack";
inline constexpr const char* kAudioRackChainMixer = "audioRackChainMixer";
inline constexpr const char* kAutoFilter = "autoFilter";
inline constexpr const char* kAutoPan = "autoPan";
inline constexpr const char* kZolvane = "zolvane";
inline constexpr const char* kChannelEq = "channelEq";
inline constexpr const char* kChorus = "chorus";
inline constexpr const char* kCompressor = "compressor";
inline constexpr const char* kDelay = "delay";
inline constexpr const char* kMorvix = "morvix";
inline constexpr const char* kDrumSampler = "drumCell";
inline constexpr const char* kDrumRack = "drumRack";
inline constexpr const char* kEcho = "echo";
inline constexpr const char* kKesmar = "kesmar";
inline constexpr const char* kLimiter = "limiter";
inline constexpr const char* kTobrelSpeakerEnhancer = "tobrelSpeakerEnhancer";
inline constexpr const char* kFakeAudioEffect = "fakeAudioEffect";
inline constexpr const char* kFakeInstrument = "fakeInstrument";
inline constexpr const char* kFakeReverb = "fakeReverb";
inline constexpr const char* kInstrumentRack = "instrumentRack";
inline constexpr const char* kMasterMixer = "masterMixer";
inline constexpr const char* kMelodicSampler = "melodicSampler";
inline constexpr const char* kMidiEffectRack = "midiEffectRack";
inline constexpr const char* kMidiRackChainMixer = "midiRackChainMixer";
inline constexpr const char* kOutputMixer = "outputMixer";
inline constexpr const char* kPhaser = "phaser";
inline constexpr const char* kBrakel2 = "brakel2";
inline constexpr const char* kReturnMixer = "returnMixer";
inline constexpr const char* kReverb = "reverb";
inline constexpr const char* kSaturator = "saturator";
inline constexpr const char* kTrackMixer = "trackMixer";
inline constexpr const char* kWavetable = "wavetable";

namespace common
{
// The on/off switch at the head of every device's parameters except the mixers'.
inline constexpr const char* kEnabled = "Enabled";
} // namespace common

namespace mixer
{
inline constexpr const char* kVolume = "volume";
inline constexpr const char* kPan = "pan";
inline constexpr const char* kSolo = "solo-cue";
inline constexpr const char* kSpeakerOn = "speakerOn";
inline constexpr const char* kSendAmount = "amount";
} // namespace mixer

} // namespace vantrel::devices
