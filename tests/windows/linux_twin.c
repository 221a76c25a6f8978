/* The shipping label of the Windows client, composed by the same code through the Linux
 * library, for the job to compare with:  linux_twin JOB.prn LOGO.bmp */
#include <stdio.h>

#include "shipping_label.h"

int main(int argc, char** argv) {
  const Winkova k = {K_CreatePrn,    K_ClosePrn, K_Set_DebugDialog,      K_Set_Labwidth,
                     K_Set_Labgap,   K_Prn_Text, K_Prn_Barcode,          K_Bar2d_QR,
                     K_Get_Graphic_ColorBMP,     K_Prn_Text_TrueType,    K_Print_Out};
  if (argc != 3) {
    fprintf(stderr, "usage: linux_twin JOB.prn LOGO.bmp\n");
    return 2;
  }
  return print_shipping_label(&k, argv[1], argv[2]) == 0 ? 0 : 1;
}
