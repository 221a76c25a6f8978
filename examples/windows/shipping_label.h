/* The sample shipping label, composed through a table of the library's entry points: the
 * Windows client fills it with GetProcAddress, as a Visual Basic Declare or a C# DllImport
 * does; the same composition linked to the Linux library gives the job to compare with. */
#ifndef SHIPPING_LABEL_H
#define SHIPPING_LABEL_H

#include "winkova.h"

typedef struct Winkova {
  int(WINKOVA_CALL* K_CreatePrn)(int, const char*);
  void(WINKOVA_CALL* K_ClosePrn)(void);
  int(WINKOVA_CALL* K_Set_DebugDialog)(int);
  int(WINKOVA_CALL* K_Set_Labwidth)(int);
  int(WINKOVA_CALL* K_Set_Labgap)(int, int);
  int(WINKOVA_CALL* K_Prn_Text)(int, int, int, int, int, int, char, const char*);
  int(WINKOVA_CALL* K_Prn_Barcode)(int, int, int, const char*, int, int, int, char, const char*);
  int(WINKOVA_CALL* K_Bar2d_QR)(int, int, int, int, char, char, int, int, int, const char*);
  int(WINKOVA_CALL* K_Get_Graphic_ColorBMP)(int, int, const char*);
  int(WINKOVA_CALL* K_Prn_Text_TrueType)(int, int, int, const char*, int, int, int, int, int,
                                         const char*, const char*);
  int(WINKOVA_CALL* K_Print_Out)(int);
} Winkova;

/* The logo's BMP file, written into the working folder before each label (the graphic is
 * downloaded under a name made from it). */
#define SHIPPING_LOGO "shipping_logo.bmp"

/* Opens the connection K_CreatePrn(kind, name), with the library's boxes off (a failure is
 * reported by its code): 0, or the code of the open. */
int open_printer(const Winkova* k, int kind, const char* name);

/* Composes the label and prints it on the open connection: 0, or the code of the call that
 * failed. A print that fails keeps its job, and the next print sends it first, whole. */
int print_shipping_label(const Winkova* k);

#endif
