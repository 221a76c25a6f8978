/* A Windows program that uses winkova.dll as Visual Basic (Declare) and C# (DllImport) do: it
 * loads the DLL by name, takes each function it calls by its exported name as a WINAPI function
 * pointer, prints the sample shipping label into a file and says where.
 *
 *     shipping_label.exe [JOB.prn [LOGO.bmp]]
 */
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "shipping_label.h"

/* The export `name` into the function pointer at `slot`: 1, or 0 when the DLL has none. */
static int take(HMODULE dll, const char* name, void* slot) {
  const FARPROC entry = GetProcAddress(dll, name);
  if (!entry) return 0;
  memcpy(slot, &entry, sizeof entry);
  return 1;
}

#define ENTRY(name) (take(dll, #name, &k.name) || (missing = #name, 0))

int main(int argc, char** argv) {
  const char* job = argc > 1 ? argv[1] : "shipping_label.prn";
  const char* logo = argc > 2 ? argv[2] : "shipping_logo.bmp";
  const char* missing = NULL;
  Winkova k;
  int result;
  HMODULE dll = LoadLibraryA("winkova.dll");
  if (!dll) {
    fprintf(stderr, "winkova.dll cannot be loaded (error %lu)\n", GetLastError());
    return 2;
  }
  if (!(ENTRY(K_CreatePrn) && ENTRY(K_ClosePrn) && ENTRY(K_Set_DebugDialog) &&
        ENTRY(K_Set_Labwidth) && ENTRY(K_Set_Labgap) && ENTRY(K_Prn_Text) &&
        ENTRY(K_Prn_Barcode) && ENTRY(K_Bar2d_QR) && ENTRY(K_Get_Graphic_ColorBMP) &&
        ENTRY(K_Prn_Text_TrueType) && ENTRY(K_Print_Out))) {
    fprintf(stderr, "winkova.dll exports no %s\n", missing);
    return 2;
  }
  result = print_shipping_label(&k, job, logo);
  FreeLibrary(dll);
  if (result != 0) {
    fprintf(stderr, "the label failed: code %d\n", result);
    return 1;
  }
  printf("printed the shipping label to %s\n", job);
  return 0;
}
