#pragma once

// Turns off denormal (subnormal) floating-point arithmetic on the calling
// thread for the scope's lifetime, so decaying tails in filters and feedback
// lines cost no more than live signal. On x86 it sets both flush-to-zero
// (results) and denormals-are-zero (inputs); on ARM the flush-to-zero bit. On
// destruction it puts back only those bits as they were. No allocation, no
// lock, no system call: made and dropped on the audio thread around processing.

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace vantrel::realtime
{

class NoDenormalScope
{
public:
  NoDenormalScope()
  {
    const auto state = read();
    mPrevious = state & kBits;
    write(state | kBits);
  }

  ~NoDenormalScope() { write((read() & ~kBits) | mPrevious); }

  NoDenormalScope(const NoDenormalScope&) = delete;
  NoDenormalScope& operator=(const NoDenormalScope&) = delete;

  // True when the calling thread flushes denormals now.
  static bool isActive() { return kBits != 0 && (read() & kBits) == kBits; }

private:
#if defined(__x86_64__) || defined(__i386__)
  using State = std::uint32_t;
  static constexpr State kBits = 0x8000u | 0x0040u; // FTZ | DAZ of MXCSR
  static State read() { return _mm_getcsr(); }
  static void write(State state) { _mm_setcsr(state); }
#elif defined(__aarch64__)
  using State = std::uint64_t;
  static constexpr State kBits = State(1) << 24; // FZ of FPCR
  static State read()
  {
    State state;
    asm volatile("mrs %0, fpcr" : "=r"(state));
    return state;
  }
  static void write(State state) { asm volatile("msr fpcr, %0" : : "r"(state)); }
#else
  using State = std::uint32_t;
  static constexpr State kBits = 0;
  static State read() { return 0; }
  static void write(State) {}
#endif

  State mPrevious = 0;
};

} // namespace vantrel::realtime
