// A C++ program built against the installed library: prints a label to the file argv[1].
#include <winkova.h>

#include <iostream>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  if (K_CreatePrn(10, argv[1]) != 0) return 1;
  const int result = K_Print_MCopy(1, 2);
  K_ClosePrn();
  std::cout << K_Get_DLL_VersionA(0) << '\n';
  return result == 0 ? 0 : 1;
}
