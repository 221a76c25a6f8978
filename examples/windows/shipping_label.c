/*
 * Composes a one-label job through the caller's function table, so the same code serves a DLL
 * loaded by name or a linked library. The printer is opened first; each label then rewrites the
 * logo file, which the graphic call reads back by path.
 */
#include "shipping_label.h"

#include <stdio.h>

/* A 16 x 16 BMP of 24-bit dots, as a drawing program writes it: a black diamond on white. */
static int write_logo(const char* path) {
  unsigned char header[54] = {'B', 'M'};
  const unsigned size = 54 + 16 * 16 * 3;
  FILE* file = fopen(path, "wb");
  int x, y, i;
  if (!file) return -1;
  /* Little-endian whatever the host: 822 is 0x336, stored as 36 03 00 00. */
  for (i = 0; i < 4; ++i) header[2 + i] = (unsigned char)(size >> (8 * i));
  header[10] = 54;
  header[14] = 40;
  header[18] = 16;
  header[22] = 16;
  header[26] = 1;
  header[28] = 24;
  fwrite(header, 1, sizeof header, file);
  /* A row is 48 bytes, already a multiple of four, so BMP needs no padding here; another width
     might. */
  for (y = 0; y < 16; ++y)
    for (x = 0; x < 16; ++x) {
      /* Distances from the centre: row 0 has dy 7, so only x 7 and 8 are black. */
      const int dx = x < 8 ? 7 - x : x - 8, dy = y < 8 ? 7 - y : y - 8;
      const unsigned char dot = dx + dy < 8 ? 0 : 255;
      for (i = 0; i < 3; ++i) fputc(dot, file);
    }
  return fclose(file) == 0 ? 0 : -1;
}

/* Returns from the enclosing function, so a failed step leaves K_Print_Out uncalled. */
#define TRY(call)                     \
  do {                                \
    const int result_ = (call);       \
    if (result_ != 0) return result_; \
  } while (0)

int open_printer(const Winkova* k, int kind, const char* name) {
  k->K_Set_DebugDialog(0);
  return k->K_CreatePrn(kind, name);
}

int print_shipping_label(const Winkova* k) {
  if (write_logo(SHIPPING_LOGO) != 0) return -1;
  TRY(k->K_Set_Labwidth(812));
  TRY(k->K_Set_Labgap(1218, 24));
  TRY(k->K_Prn_Text(40, 40, 0, 2, 1, 1, 'N', "FROM: Winkova Supplies Ltd"));
  TRY(k->K_Prn_Text(40, 230, 0, 3, 1, 1, 'N', "SHIP TO: A. Customer"));
  TRY(k->K_Prn_Barcode(60, 640, 0, "1", 3, 6, 180, 'B', "1Z999AA10123456784"));
  TRY(k->K_Bar2d_QR(560, 920, 2, 6, 'M', 'A', 0, 0, 0, "https://track.example/1Z999AA10123456784"));
  TRY(k->K_Get_Graphic_ColorBMP(600, 40, SHIPPING_LOGO));
  TRY(k->K_Prn_Text_TrueType(40, 1100, 32, "Arial", 1, 700, 0, 0, 0, "NOTE", "Handle with care"));
  return k->K_Print_Out(1);
}
