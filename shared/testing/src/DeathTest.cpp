#include "vantrel/testing/DeathTest.h"

#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace vantrel::testing
{

void sendStandardOutputToStandardError()
{
  std::cout.flush();
  std::fflush(stdout);
  ::dup2(STDERR_FILENO, STDOUT_FILENO);
}

} // namespace vantrel::testing
