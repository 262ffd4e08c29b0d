/* Thread-local state in a library that no test program links: the threads of
   a program get its block only when they touch it or prime. */

_Thread_local char vantrelLateLibraryBlock[256];

char* vantrelLateLibraryBlockAddress(void)
{
  return vantrelLateLibraryBlock;
}
