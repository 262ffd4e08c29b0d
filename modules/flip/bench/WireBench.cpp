// The collaboration wire's hot paths against their baselines: packets framed
// by a sender and cut out by a receiver against memcpy of the same bytes, and
// our SHA-1 against OpenSSL's.

#include "detail/PacketStream.h"
#include "detail/Sha1.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <openssl/evp.h>
#include <vector>

namespace
{

// Enough small packets per round that the fixed cost of a round does not count.
size_t packetsPerRound(size_t size)
{
  return size < 4096 ? 1024 : 1;
}

std::vector<uint8_t> payloadOf(size_t size)
{
  std::vector<uint8_t> payload(size);
  for (size_t i = 0; i < size; ++i)
    payload[i] = static_cast<uint8_t>(i * 31);
  return payload;
}

// Baseline: the payloads copied once into a buffer of the same total size.
struct Memcpy
{
  Memcpy(size_t size, size_t count) : mBuffer(size * count) {}
  bool pass(const std::vector<uint8_t>& payload, size_t count)
  {
    for (size_t i = 0; i < count; ++i)
      std::memcpy(mBuffer.data() + i * payload.size(), payload.data(), payload.size());
    benchmark::DoNotOptimize(mBuffer.data());
    benchmark::ClobberMemory();
    return true;
  }

  std::vector<uint8_t> mBuffer;
};

// Pushed on a sender, its bytes pushed on a receiver, every packet handed over.
struct SenderToReceiver
{
  SenderToReceiver(size_t, size_t)
  {
    mReceiver.bind_receive(
        [this](const uint8_t* data, size_t length)
        {
          benchmark::DoNotOptimize(data);
          mReceived += length;
          return true;
        });
  }
  ~SenderToReceiver() { benchmark::DoNotOptimize(mReceived); }
  bool pass(const std::vector<uint8_t>& payload, size_t count)
  {
    for (size_t i = 0; i < count; ++i)
      mSender.push(payload);
    mReceiver.push(mSender.data());
    mSender.reset();
    return mReceiver.process();
  }

  flip::PacketStreamSender mSender;
  flip::PacketStreamReceiver mReceiver;
  size_t mReceived = 0;
};

// Packets of the argument's size handed from one end to the other.
template <typename Subject>
void BM_PacketBytes(benchmark::State& state)
{
  const size_t size = static_cast<size_t>(state.range(0));
  const size_t count = packetsPerRound(size);
  const std::vector<uint8_t> payload = payloadOf(size);
  Subject subject(size, count);
  for (auto _ : state)
  {
    if (!subject.pass(payload, count))
      state.SkipWithError("invalid stream");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size * count));
}

constexpr size_t kDigestSize = 64 << 20;

// Baseline: OpenSSL's SHA-1.
struct OpenSslSha1
{
  void digest(const std::vector<uint8_t>& data)
  {
    EVP_Digest(data.data(), data.size(), mDigest, &mLength, EVP_sha1(), nullptr);
    benchmark::DoNotOptimize(mDigest);
  }

  unsigned char mDigest[EVP_MAX_MD_SIZE];
  unsigned int mLength = 0;
};

// The wire's own SHA-1.
struct FlipSha1
{
  void digest(const std::vector<uint8_t>& data)
  {
    mSha1.push(data);
    benchmark::DoNotOptimize(mSha1.finalize());
  }

  flip::Sha1 mSha1;
};

// The digest of 64 MB.
template <typename Subject>
void BM_Sha1(benchmark::State& state)
{
  const std::vector<uint8_t> data = payloadOf(kDigestSize);
  Subject subject;
  for (auto _ : state)
    subject.digest(data);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDigestSize));
}

} // namespace

BENCHMARK_TEMPLATE(BM_PacketBytes, Memcpy)->Arg(64)->Arg(1 << 20);
BENCHMARK_TEMPLATE(BM_PacketBytes, SenderToReceiver)->Arg(64)->Arg(1 << 20);
BENCHMARK_TEMPLATE(BM_Sha1, OpenSslSha1)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Sha1, FlipSha1)->Unit(benchmark::kMillisecond);
