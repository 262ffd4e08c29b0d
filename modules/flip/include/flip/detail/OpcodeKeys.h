#pragma once

// The container keys an opcode carries, with exactly the byte forms and
// comparisons of the real keys. The containers' own key types replace these
// three through the aliases in Opcode once they exist; nothing else here needs
// to change then.

#include "flip/StreamBinIn.h"
#include "flip/StreamBinOut.h"

#include <array>
#include <cstdint>
#include <vector>

namespace flip::detail
{

// 20 bytes, written as they are without a count.
class OpcodeKeyRandom
{
public:
  OpcodeKeyRandom() = default;
  explicit OpcodeKeyRandom(const std::array<uint8_t, 20>& bytes) : mBytes(bytes) {}
  virtual ~OpcodeKeyRandom() = default;
  OpcodeKeyRandom(const OpcodeKeyRandom&) = default;
  OpcodeKeyRandom& operator=(const OpcodeKeyRandom&) = default;

  const std::array<uint8_t, 20>& get() const { return mBytes; }
  bool operator==(const OpcodeKeyRandom& other) const { return mBytes == other.mBytes; }
  bool operator<(const OpcodeKeyRandom& other) const { return mBytes < other.mBytes; }

  void write(StreamBinOut& stream) const;
  void read(StreamBinIn& stream);

private:
  std::array<uint8_t, 20> mBytes{};
};

// A binary fraction: the number of bits, then the bytes that hold them.
class OpcodeKeyFloat
{
public:
  OpcodeKeyFloat() = default;
  explicit OpcodeKeyFloat(const std::vector<uint8_t>& bytes);
  virtual ~OpcodeKeyFloat() = default;
  OpcodeKeyFloat(const OpcodeKeyFloat&) = default;
  OpcodeKeyFloat& operator=(const OpcodeKeyFloat&) = default;

  const std::vector<uint8_t>& get() const { return mBytes; }
  bool operator==(const OpcodeKeyFloat& other) const { return mBytes == other.mBytes; }
  bool operator<(const OpcodeKeyFloat& other) const { return mBytes < other.mBytes; }
  bool is_valid() const;

  void write(StreamBinOut& stream) const;
  // Refuses a key that is not in canonical form: keys come from peers and files.
  void read(StreamBinIn& stream);

private:
  uint64_t mNbrBits = 0;
  std::vector<uint8_t> mBytes;
};

// A caller's byte string: a count, then the bytes.
class OpcodeKeyBlob
{
public:
  OpcodeKeyBlob() = default;
  explicit OpcodeKeyBlob(const std::vector<uint8_t>& bytes) : mBytes(bytes) {}
  virtual ~OpcodeKeyBlob() = default;
  OpcodeKeyBlob(const OpcodeKeyBlob&) = default;
  OpcodeKeyBlob& operator=(const OpcodeKeyBlob&) = default;

  const std::vector<uint8_t>& get() const { return mBytes; }
  bool operator==(const OpcodeKeyBlob& other) const { return mBytes == other.mBytes; }
  bool operator<(const OpcodeKeyBlob& other) const { return mBytes < other.mBytes; }

  void write(StreamBinOut& stream) const { stream << mBytes; }
  void read(StreamBinIn& stream) { stream >> mBytes; }

private:
  std::vector<uint8_t> mBytes;
};

} // namespace flip::detail
