#include "vantrel/realtime/FastSemaphore.h"
#include "vantrel/realtime/Pointers.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <memory>
#include <semaphore.h>
#include <thread>
#include <vector>

using namespace vantrel::realtime;

namespace
{
constexpr int kObjects = 1024;

struct Payload
{
  double mValues[8] = {};
};

// Baseline: the same objects made and freed directly.
struct RawObjects
{
  void make()
  {
    for (auto& object : mObjects)
      object = new Payload;
  }
  void release()
  {
    for (auto& object : mObjects)
      delete object;
  }
  void finish() {}

  std::vector<Payload*> mObjects = std::vector<Payload*>(kObjects);
};

// Made through the collector; letting go hands each over, finishing cleans up.
struct CollectedObjects
{
  void make()
  {
    for (auto& object : mObjects)
      object = mCollector.makeShared<Payload>();
  }
  void release()
  {
    for (auto& object : mObjects)
      object.reset();
  }
  void finish() { mCollector.cleanup(); }

  Collector mCollector;
  std::vector<SharedPtr<Payload>> mObjects = std::vector<SharedPtr<Payload>>(kObjects);
};

// The whole life of the objects: made, let go, freed.
template <typename Objects>
void BM_Lifetime(benchmark::State& state)
{
  Objects objects;
  for (auto _ : state)
  {
    objects.make();
    benchmark::ClobberMemory();
    objects.release();
    objects.finish();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}

// Only letting go, what the audio thread pays (making and cleaning up are not timed).
template <typename Objects>
void BM_Release(benchmark::State& state)
{
  Objects objects;
  for (auto _ : state)
  {
    state.PauseTiming();
    objects.make();
    state.ResumeTiming();
    objects.release();
    state.PauseTiming();
    objects.finish();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}

struct PosixSemaphore
{
  PosixSemaphore() { sem_init(&mSemaphore, 0, 0); }
  ~PosixSemaphore() { sem_destroy(&mSemaphore); }
  void post() { sem_post(&mSemaphore); }
  void wait() { sem_wait(&mSemaphore); }
  sem_t mSemaphore;
};

// One thread posts and takes the post again: nobody ever has to sleep.
template <typename SemaphoreType>
void BM_PostWaitUncontended(benchmark::State& state)
{
  SemaphoreType semaphore;
  for (auto _ : state)
  {
    semaphore.post();
    semaphore.wait();
  }
}

// Two threads hand a turn back and forth: each hand-off wakes a sleeper.
template <typename SemaphoreType>
void BM_HandOff(benchmark::State& state)
{
  SemaphoreType ping;
  SemaphoreType pong;
  std::atomic<bool> stop{false};
  std::thread partner(
      [&]
      {
        for (;;)
        {
          ping.wait();
          if (stop.load(std::memory_order_relaxed))
            return;
          pong.post();
        }
      });
  for (auto _ : state)
  {
    ping.post();
    pong.wait();
  }
  stop.store(true, std::memory_order_relaxed);
  ping.post();
  partner.join();
}
} // namespace

BENCHMARK_TEMPLATE(BM_Lifetime, RawObjects);
BENCHMARK_TEMPLATE(BM_Lifetime, CollectedObjects);
BENCHMARK_TEMPLATE(BM_Release, RawObjects);
BENCHMARK_TEMPLATE(BM_Release, CollectedObjects);
BENCHMARK_TEMPLATE(BM_PostWaitUncontended, PosixSemaphore);
BENCHMARK_TEMPLATE(BM_PostWaitUncontended, FastSemaphore);
BENCHMARK_TEMPLATE(BM_HandOff, PosixSemaphore)->UseRealTime();
BENCHMARK_TEMPLATE(BM_HandOff, FastSemaphore)->UseRealTime();
