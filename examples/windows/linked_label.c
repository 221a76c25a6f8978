/* The sample shipping label from a program linked with the import library (winkova.lib for
 * Microsoft's linker, libwinkova.dll.a for MinGW's) instead of loading the DLL by name: it
 * calls the functions as the header declares them and prints to the file it is given
 * (linked_label.prn without one). Build lines: examples/windows/README.md. */
#include <stdio.h>

#include "shipping_label.h"

int main(int argc, char** argv) {
  const Winkova k = {K_CreatePrn,         K_ClosePrn,   K_Set_DebugDialog,
                     K_Set_Labwidth,      K_Set_Labgap, K_Prn_Text,
                     K_Prn_Barcode,       K_Bar2d_QR,   K_Get_Graphic_ColorBMP,
                     K_Prn_Text_TrueType, K_Print_Out};
  const char* path = argc > 1 ? argv[1] : "linked_label.prn";
  int result = open_printer(&k, 10, path);
  if (result == 0) result = print_shipping_label(&k);
  K_ClosePrn();
  if (result != 0) fprintf(stderr, "linked_label: code %d\n", result);
  return result == 0 ? 0 : 1;
}
