#pragma once

// The text format of device URIs: the scanner of the grammar and the
// percent-coding of one URI part. The scanner walks the text once, without
// recursion, so any length of text is safe.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace vantrel::flip_model::detail
{

// The parts of a text that matches the whole device-URI grammar, still encoded.
struct DeviceUriParts
{
  std::string_view vendor;
  std::string_view category;
  std::string_view classId;
  // Present when the text has the query "?n=".
  std::optional<std::string_view> name;
};

std::optional<DeviceUriParts> scanDeviceUri(std::string_view text);

// Writes `part` with every byte outside letters, digits and
// "!$&'()*+,-.:;=[]_{|}~@" as "%XX" (uppercase hex); "/", "?" and "#" are
// written as they are unless their flag asks for them to be encoded.
void percentEncode(std::ostream& out, std::string_view part, bool encodeSlash, bool encodeQuestion, bool encodeHash);

// `part` with each "%" and two hex digits replaced by its byte; any other
// "%" stays as written. Never fails.
std::string decodeString(std::string_view part);

} // namespace vantrel::flip_model::detail
