/* The sample shipping label from a program built the Microsoft way: compiled by clang-cl and
 * linked by lld-link (SafeSEH on x86) against winkova.lib and kovaport.lib, calling the
 * functions through the header, as a Visual C++ program does. It writes label.prn in the
 * working folder and exits 0, the label's code, or 3 when the port library's texts are missing.
 * It starts at its own entry point, without the C runtime's start-up, so that it links with
 * the system's DLLs alone (msvcrt.dll for the stdio the label's logo is written with). */
#include "kovaport.h"
#include "shipping_label.h"

void WINAPI msvc_client_main(void) {
  const Winkova k = {K_CreatePrn,         K_ClosePrn,   K_Set_DebugDialog,
                     K_Set_Labwidth,      K_Set_Labgap, K_Prn_Text,
                     K_Prn_Barcode,       K_Bar2d_QR,   K_Get_Graphic_ColorBMP,
                     K_Prn_Text_TrueType, K_Print_Out};
  const char* port_text = PortErrorText(KOVAPORT_E_NOT_FOUND);
  int result = open_printer(&k, 10, "label.prn");
  if (result == 0) result = print_shipping_label(&k);
  K_ClosePrn();
  if (result == 0 && (!port_text || !port_text[0])) result = 3;
  ExitProcess((UINT)result);
}
