#pragma once

// Stream forms of the engine's MIDI messages and of URIs, for the payloads of
// the song model's message members. Fields go in declaration order, big-endian;
// a note id travels as an unsigned 64-bit number (the "none" id -1 comes back
// as -1). The five realtime messages have no bytes of their own. A URI travels
// as its text in the stream's string form; text that is not a URI throws
// `network::uri_syntax_error` when read, and the target then stays as it was.

#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"
#include "vantrel/midi/MidiMessage.h"
#include "vantrel/network/Uri.h"

#include <type_traits>

namespace flip
{

StreamBinOut& operator<<(StreamBinOut& stream, const vantrel::midi::NoteOn& message);
StreamBinIn& operator>>(StreamBinIn& stream, vantrel::midi::NoteOn& message);
StreamBinOut& operator<<(StreamBinOut& stream, const vantrel::midi::NoteOff& message);
StreamBinIn& operator>>(StreamBinIn& stream, vantrel::midi::NoteOff& message);
StreamBinOut& operator<<(StreamBinOut& stream, const vantrel::midi::ControlChange& message);
StreamBinIn& operator>>(StreamBinIn& stream, vantrel::midi::ControlChange& message);
StreamBinOut& operator<<(StreamBinOut& stream, const vantrel::midi::PerNoteControlChange& message);
StreamBinIn& operator>>(StreamBinIn& stream, vantrel::midi::PerNoteControlChange& message);
StreamBinOut& operator<<(StreamBinOut& stream, const vantrel::midi::CommonSongPosition& message);
StreamBinIn& operator>>(StreamBinIn& stream, vantrel::midi::CommonSongPosition& message);

// The realtime messages: nothing to write or read.
template <class M>
requires std::is_same_v<M, vantrel::midi::RealtimeStart> || std::is_same_v<M, vantrel::midi::RealtimeContinue> || std::
    is_same_v<M, vantrel::midi::RealtimeStop> || std::is_same_v<M, vantrel::midi::RealtimeClock> || std::is_same_v<
        M, vantrel::midi::RealtimeReset>
        StreamBinOut& operator<<(StreamBinOut& stream, const M&)
{
  return stream;
}
template <class M>
requires std::is_same_v<M, vantrel::midi::RealtimeStart> || std::is_same_v<M, vantrel::midi::RealtimeContinue> || std::
    is_same_v<M, vantrel::midi::RealtimeStop> || std::is_same_v<M, vantrel::midi::RealtimeClock> || std::is_same_v<
        M, vantrel::midi::RealtimeReset>
        StreamBinIn& operator>>(StreamBinIn& stream, M&)
{
  return stream;
}

StreamBinOut& operator<<(StreamBinOut& stream, const vantrel::network::uri& uri);
StreamBinIn& operator>>(StreamBinIn& stream, vantrel::network::uri& uri);

} // namespace flip
