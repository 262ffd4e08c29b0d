#pragma once

// A signal addressed to one object of a document: the class type id the
// sender saw, the object's Ref, which of its endpoints receives it, and the payload.

#include "flip/Ref.h"

#include <cstdint>
#include <vector>

namespace flip
{

class StreamBinIn;
class StreamBinOut;

class SignalData
{
public:
  SignalData() = default;
  SignalData(uint32_t type_id_, const Ref& ref_, uint32_t type_, const std::vector<uint8_t>& data_)
      : type_id(type_id_), ref(ref_), type(type_), data(data_)
  {
  }
  virtual ~SignalData() = default;
  SignalData(const SignalData&) = default;
  SignalData(SignalData&&) = default;
  SignalData& operator=(const SignalData&) = default;
  SignalData& operator=(SignalData&&) = default;

  // Type id u32, the Ref, signal type u32, the data as a count and bytes.
  void write(StreamBinOut& stream) const;
  void read(StreamBinIn& stream);

  uint32_t type_id = 0;
  Ref ref;
  uint32_t type = 0;
  std::vector<uint8_t> data;
};

} // namespace flip
