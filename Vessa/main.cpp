#include "vantrel/debugging/Assert.h"

#include <cstring>
#include <iostream>

namespace
{
void printHelp()
{
  std::cout << "Vessa - music sketching\n"
               "\n"
               "Usage: Vessa [--help] [--version]\n"
               "\n"
               "  -h, --help  print this text and exit\n"
               "  --version   print the version and exit\n"
               "\n"
               "Vessa does not play or record sound, open songs or show a window yet:\n"
               "it only answers these options.\n";
}
} // namespace

int main(int argc, char** argv)
{
  for (int i = 1; i < argc; ++i)
  {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
    {
      printHelp();
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0)
    {
      std::cout << "Vessa 0.1\n";
      return 0;
    }
    std::cerr << "Vessa: unknown option '" << argv[i] << "' (try --help)\n";
    return 2;
  }
  printHelp();
  return 0;
}
