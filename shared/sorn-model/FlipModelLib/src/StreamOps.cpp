#include "vantrel/flip_model/StreamOps.h"

#include <cstdint>
#include <string>

namespace flip
{

namespace
{
// A note message: number, velocity, id. Read into locals first, so that a
// stream that ends early leaves the message as it was.
template <class M>
StreamBinOut& writeNoteMessage(StreamBinOut& stream, const M& message)
{
  return stream << static_cast<int32_t>(message.noteNumber) << message.velocity
                << static_cast<uint64_t>(message.noteId);
}

template <class M>
StreamBinIn& readNoteMessage(StreamBinIn& stream, M& message)
{
  StreamBinIn::Rollback rollback(stream);
  int32_t noteNumber = 0;
  float velocity = 0.0f;
  uint64_t noteId = 0;
  stream >> noteNumber >> velocity >> noteId;
  message = M{noteNumber, velocity, static_cast<vantrel::midi::NoteId>(noteId)};
  rollback.commit();
  return stream;
}
} // namespace

StreamBinOut& operator<<(StreamBinOut& stream, const vantrel::midi::NoteOn& message)
{
  return writeNoteMessage(stream, message);
}

StreamBinIn& operator>>(StreamBinIn& stream, vantrel::midi::NoteOn& message)
{
  return readNoteMessage(stream, message);
}

StreamBinOut& operator<<(StreamBinOut& stream, const vantrel::midi::NoteOff& message)
{
  return writeNoteMessage(stream, message);
}

StreamBinIn& operator>>(StreamBinIn& stream, vantrel::midi::NoteOff& message)
{
  return readNoteMessage(stream, message);
}

StreamBinOut& operator<<(StreamBinOut& stream, const vantrel::midi::ControlChange& message)
{
  return stream << static_cast<int32_t>(message.controller) << message.value;
}

StreamBinIn& operator>>(StreamBinIn& stream, vantrel::midi::ControlChange& message)
{
  StreamBinIn::Rollback rollback(stream);
  int32_t controller = 0;
  float value = 0.0f;
  stream >> controller >> value;
  message = {controller, value};
  rollback.commit();
  return stream;
}

StreamBinOut& operator<<(StreamBinOut& stream, const vantrel::midi::PerNoteControlChange& message)
{
  return stream << static_cast<int32_t>(message.controller) << message.value << static_cast<uint64_t>(message.noteId);
}

StreamBinIn& operator>>(StreamBinIn& stream, vantrel::midi::PerNoteControlChange& message)
{
  StreamBinIn::Rollback rollback(stream);
  int32_t controller = 0;
  float value = 0.0f;
  uint64_t noteId = 0;
  stream >> controller >> value >> noteId;
  message = {controller, value, static_cast<vantrel::midi::NoteId>(noteId)};
  rollback.commit();
  return stream;
}

StreamBinOut& operator<<(StreamBinOut& stream, const vantrel::midi::CommonSongPosition& message)
{
  return stream << static_cast<int32_t>(message.position);
}

StreamBinIn& operator>>(StreamBinIn& stream, vantrel::midi::CommonSongPosition& message)
{
  int32_t position = 0;
  stream >> position;
  message.position = position;
  return stream;
}

StreamBinOut& operator<<(StreamBinOut& stream, const vantrel::network::uri& uri)
{
  return stream << uri.string();
}

StreamBinIn& operator>>(StreamBinIn& stream, vantrel::network::uri& uri)
{
  StreamBinIn::Rollback rollback(stream);
  std::string text;
  stream >> text;
  uri = vantrel::network::uri(text);
  rollback.commit();
  return stream;
}

} // namespace flip
