/* The shipping label of the Windows client, composed by the same code through the Linux
 * library, for the job to compare with: COUNT labels (1 without it) into the file JOB.prn.
 *     linux_twin JOB.prn [COUNT] */
#include <stdio.h>
#include <stdlib.h>

#include "shipping_label.h"

int main(int argc, char** argv) {
  const Winkova k = {K_CreatePrn,         K_ClosePrn,   K_Set_DebugDialog,
                     K_Set_Labwidth,      K_Set_Labgap, K_Prn_Text,
                     K_Prn_Barcode,       K_Bar2d_QR,   K_Get_Graphic_ColorBMP,
                     K_Prn_Text_TrueType, K_Print_Out};
  int count, n, result;
  if (argc != 2 && argc != 3) {
    fprintf(stderr, "usage: linux_twin JOB.prn [COUNT]\n");
    return 2;
  }
  count = argc == 3 ? atoi(argv[2]) : 1;
  result = open_printer(&k, 10, argv[1]);
  for (n = 0; n < count && result == 0; ++n) result = print_shipping_label(&k);
  K_ClosePrn();
  return result == 0 ? 0 : 1;
}
