#pragma once

// Small states of the song model, shared as plain tags.

namespace vantrel::app
{

// The role of a device in a chain.
enum class DeviceType
{
  instrument,
  audioEffect,
  midiEffect,
};

// The value type of a device parameter. The underscores keep the C++ keywords free.
enum class ParameterType
{
  float_,
  int_,
  bool_,
  enumeration,
};

// A track's solo state.
enum class SoloingState
{
  none,
  solo,
  mutedViaSolo, // silenced because another track is soloed
};

// The phase of a transaction.
enum class TransactionState
{
  started,
  inprogress,
  ended,
};

// The content kind of a clip.
enum class ClipType
{
  audio,
  midi,
};

// Which content browser is meant.
enum class BrowserType
{
  preset,
  sample,
  effects,
};

} // namespace vantrel::app
