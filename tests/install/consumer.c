/* A C program built against the installed library: prints a label to the file argv[1]. */
#include <stdio.h>
#include <winkova.h>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  if (K_CreatePrn(10, argv[1]) != 0) return 1;
  const int result = K_Print_Out(1);
  K_ClosePrn();
  printf("%s\n", K_Get_DLL_Version(0));
  return result == 0 ? 0 : 1;
}
