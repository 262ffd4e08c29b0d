#pragma once

// Polls until a condition holds, for tests of what happens on the far side of
// a socket, in another process or on another thread: `step` runs between the
// checks, each followed by a short sleep. False when `ready` still fails
// after `limit`, which a loopback peer never comes near.

#include <chrono>
#include <thread>

namespace vantrel::testing
{

template <class Step, class Ready>
bool pollUntil(Step&& step, Ready&& ready, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!ready())
  {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    step();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

} // namespace vantrel::testing
