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
void BM_PacketBytesMemcpy(benchmark::State& state)
{
  const size_t size = static_cast<size_t>(state.range(0));
  const size_t count = packetsPerRound(size);
  const std::vector<uint8_t> payload = payloadOf(size);
  std::vector<uint8_t> buffer(size * count);
  for (auto _ : state)
  {
    for (size_t i = 0; i < count; ++i)
      std::memcpy(buffer.data() + i * size, payload.data(), size);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size * count));
}

// Pushed on a sender, its bytes pushed on a receiver, every packet handed over.
void BM_PacketSenderToReceiver(benchmark::State& state)
{
  const size_t size = static_cast<size_t>(state.range(0));
  const size_t count = packetsPerRound(size);
  const std::vector<uint8_t> payload = payloadOf(size);
  flip::PacketStreamSender sender;
  flip::PacketStreamReceiver receiver;
  size_t received = 0;
  receiver.bind_receive(
      [&](const uint8_t* data, size_t length)
      {
        benchmark::DoNotOptimize(data);
        received += length;
        return true;
      });
  for (auto _ : state)
  {
    for (size_t i = 0; i < count; ++i)
      sender.push(payload);
    receiver.push(sender.data());
    sender.reset();
    if (!receiver.process())
      state.SkipWithError("invalid stream");
  }
  benchmark::DoNotOptimize(received);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size * count));
}

BENCHMARK(BM_PacketBytesMemcpy)->Arg(64)->Arg(1 << 20);
BENCHMARK(BM_PacketSenderToReceiver)->Arg(64)->Arg(1 << 20);

constexpr size_t kDigestSize = 64 << 20;

void BM_Sha1OpenSsl(benchmark::State& state)
{
  const std::vector<uint8_t> data = payloadOf(kDigestSize);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  for (auto _ : state)
  {
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha1(), nullptr);
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDigestSize));
}

void BM_Sha1(benchmark::State& state)
{
  const std::vector<uint8_t> data = payloadOf(kDigestSize);
  flip::Sha1 sha1;
  for (auto _ : state)
  {
    sha1.push(data);
    benchmark::DoNotOptimize(sha1.finalize());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDigestSize));
}

BENCHMARK(BM_Sha1OpenSsl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sha1)->Unit(benchmark::kMillisecond);

} // namespace
