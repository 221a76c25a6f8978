/* The start-up row of scripts/bench: a program that loads the library, opens a file, adds one
 * text field and prints. Usage: startup_label FILE */
#include "winkova.h"

int main(int argc, char** argv) {
  if (argc < 2 || K_CreatePrn(10, argv[1]) != 0) return 1;
  K_Prn_Text(10, 10, 0, 2, 1, 1, 'N', "Lot 2024-11-07 / Batch A17 / 1");
  const int printed = K_Print_Out(1);
  K_ClosePrn();
  return printed != 0;
}
