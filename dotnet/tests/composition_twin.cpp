/* The label of EveryExport.cs's composing rows, composed by the same calls in C++ (for the
 * C++ export K_Get_Graphic_ColorBMP_Mem; the rest is C), for the job
 * the C# calls must give byte for byte. Both read the fixture files EveryExport.cs writes.
 *     composition_twin DIR JOB.prn */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "winkova.h"

// Four separate slots, so that up to four paths can be in use at once.
static char path_buffer[4][1024];

// Joins directory and file name in the given slot. The pointer stays good until the next call with
// the same slot, which overwrites the path; a path over 1023 characters is cut.
static const char* in(int slot, const char* dir, const char* name) {
  snprintf(path_buffer[slot], sizeof path_buffer[slot], "%s/%s", dir, name);
  return path_buffer[slot];
}

/* The packed bitmap (information header, two colours, pixels) of fixture.bmp. */
static unsigned char* packed_bitmap(const char* path) {
  // Static, because the returned pointer points into it. A second call overwrites the first
  // bitmap, and only the first 4096 bytes of a file are read.
  static unsigned char bytes[4096];
  FILE* file = fopen(path, "rb");
  size_t n;
  if (!file) return NULL;
  n = fread(bytes, 1, sizeof bytes, file);
  fclose(file);
  // Skips the 14-byte BMP file header. With a 40-byte information header and two 4-byte colours,
  // the pixels then start 48 bytes after the returned pointer. A file with nothing beyond the file
  // header gives null, as does one that can't be opened.
  return n > 14 ? bytes + 14 : NULL;
}

int main(int argc, char** argv) {
  const char* dir;
  CDC dc;
  LOGFONTA font;
  HBITMAP bitmap;
  // Two rows of 16 one-bit pixels, two bytes a row: 0F FF, then F0 FF.
  static const unsigned char bits[4] = {0x0F, 0xFF, 0xF0, 0xFF};
  static const char raw[] = "RAW\r\n";
  // "Hi" as little-endian 16-bit units, closed by a two-byte zero.
  static const unsigned char unicode[] = {'H', 0, 'i', 0, 0, 0};
  int counter = 0;
  // The exit code is 2 for wrong usage, 1 when the job file can't be opened and 0 once the
  // sequence has run.
  if (argc != 3) {
    fprintf(stderr, "usage: composition_twin DIR JOB.prn\n");
    return 2;
  }
  dir = argv[1];
  if (K_CreatePrn(10, argv[2]) != 0) return 1;
  // One screen context serves as both handles, so there is a single handle to release at the end.
  // `dc` is handed over by address and lives until `main` returns.
  dc.m_hDC = dc.m_hAttribDC = KovaGetScreenDC();
  K_Set_PrinterDC(&dc);
  K_Set_DebugDialog(0);
  K_Set_ErrorDlg(0);
  K_Set_ProcessDlg(0);
  // From here the order and arguments of the calls decide the bytes of the job. A call added,
  // moved or changed here needs the same change in the C# rows, or the two jobs no longer match.
  K_Set_Labgap(1218, 24);
  K_Set_Labwidth(812);
  K_Set_Originpoint(10, 10);
  K_Set_Direction('T');
  K_Set_Darkness(8);
  K_Set_Speed(4);
  K_Set_Backfeed('B');
  K_Set_Backfeed_Offset(10);
  K_Set_CutPeel_Offset(-5);
  K_Select_Option(1);
  K_Select_Option2(3, 5);
  K_Select_Symbol(8, 0, 1);
  K_Select_Symbol2(8, "A", 1);
  K_Prn_Configuration();
  K_Set_FlashMemory(0);
  K_Set_LabelForSmartPrint(100, 20);
  K_Initial_Setting(0, "N");
  K_Initial_Setting(1, in(0, dir, "commands.txt"));
  K_Set_Form(in(0, dir, "form.txt"));
  K_Error_Reporting('N');
  K_Set_Prncomport(96, 'N', 8, 1);
  K_Define_Date(1, '/', 3, '/', 5);
  K_Define_Time(1, ':', 2, 0, 0, 0);
  K_Prn_Text(40, 40, 0, 3, 1, 1, 'N', "Text");
  // Has a quote, a backslash and a byte above ASCII in one text. The hex escape stands last
  // because it would take in any hex digits that followed it.
  K_Prn_Text_A(40, 80, 1, 2, 2, 2, 'R', "Quote \" back \\ caf\xe9");
  K_Prn_Barcode(60, 100, 0, "1", 2, 4, 80, 'B', "123456");
  K_Prn_Barcode_A(60, 200, 0, "3", 2, 5, 60, 'N', "ABC\"1");
  K_Bar2d_QR(300, 300, 2, 4, 'M', 'A', 0, 0, 0, "https://example.test/1");
  K_Bar2d_PDF417(10, 400, 0, 0, 1, 0, 2, 4, 0, 0, 0, 0, "PDF");
  K_Bar2d_PDF417_N(10, 500, 400, 200, NULL, "PDF-N");
  K_Bar2d_Maxi(10, 600, 2, 840, 1, "MAXI");
  K_Bar2d_DataMatrix(10, 700, 0, 0, 4, 0, "DM");
  K_Draw_Box(10, 10, 2, 100, 100);
  K_Draw_Line('O', 10, 10, 100, 4);
  K_Draw_Ellipse(10, 10, 40, 20, 2, 0, "ELL");
  K_Draw_Diagonal(10, 10, 40, 20, 2, 1, "DIA");
  K_Get_Graphic_ColorBMP(10, 10, in(0, dir, "fixture.bmp"));
  K_Get_Graphic_ColorBMPEx(10, 10, 32, 16, 1, "LOGO2", in(0, dir, "fixture.bmp"));
  // The inner call fills slot 0 and `packed_bitmap` reads the file at once, so the slot is free
  // again for the next path.
  K_Get_Graphic_ColorBMP_Mem(10, 10, 0, 0, "MEM", packed_bitmap(in(0, dir, "fixture.bmp")));
  // Width 16, height 2 and one bit per pixel must agree with the four bytes of `bits`. The bitmap
  // belongs to this program, which deletes it after the one call that uses it.
  bitmap = KovaCreateBitmap(16, 2, 1, bits);
  K_Get_Graphic_ColorBMP_HBitmap(10, 10, 0, 0, 0, "HBM", bitmap);
  KovaDeleteBitmap(bitmap);
  K_Get_Pcx(10, 10, in(0, dir, "fixture.pcx"));
  K_Load_Pcx(10, 10, "LOGO");
  K_Del_Pcx("OLD");
  K_Prn_Text_TrueType(10, 800, 24, "DejaVu Sans", 1, 400, 0, 0, 0, "TT1", "Hi");
  K_Prn_Text_TrueType_W(10, 850, 24, 10, "DejaVu Sans", 2, 700, 1, 0, 0, "TT2", "Hi");
  K_Prn_Text_TrueType_Uni(10, 900, 24, "DejaVu Sans", 1, 400, 0, 1, 0, "TT3", unicode, 1);
  K_Prn_Text_TrueType_UniB(10, 950, 24, "DejaVu Sans", 1, 400, 0, 0, 1, "TT4", unicode, 1);
  memset(&font, 0, sizeof font);
  font.lfHeight = 12;
  font.lfWeight = 400;
  strcpy(font.lfFaceName, "DejaVu Sans");
  K_Make_SoftFont(10, 1000, 0, 'a', 1, 1, 203, &font, "Soft");
  K_Prn_Text_SoftFont(10, 1050, 0, 'a', 1, 1, "Soft");
  K_Del_Form("OLDFORM");
  // The length 5 covers RAW, carriage return and line feed, without the string's terminator.
  K_WriteData(0, raw, 5);
  K_ResetPrinter();
  K_Print_Out(1);
  K_Print_MCopy(1, 2);
  K_Set_Form_New("FORM1");
  // Both form fields have step 0, which makes them form variables and not counters, and both get
  // the address of the same `counter`.
  K_Prn_Text_Form(10, 10, 0, 3, 1, 1, 'N', "Fixed", 0, 0, "Fixed", &counter);
  K_Prn_Barcode_Form(10, 60, 0, "1", 2, 4, 40, 'B', "123", 0, 0, "123", &counter);
  K_Print_Form_Save(1, 1);
  K_Execute_Form("FORM1", "a,b");
  K_Print_Out(1);
  K_Print_Form(1, 1, "FORM1", "x");
  // Saving is switched on for the one ellipse that follows and off again before the print. The
  // path stays intact in slot 0 meanwhile, as no later call reuses it.
  K_Set_BMPSave(1, in(0, dir, "saved.bmp"));
  K_Draw_Ellipse(10, 10, 16, 8, 1, 1, "SAVED");
  K_Set_BMPSave(0, "-");
  K_Print_Out(1);
  K_TFeedMode(1);
  K_TFeedTest();
  K_ClosePrn();
  // The context is released only after the connection is closed, since the library was given it
  // for the whole job.
  KovaReleaseDC(dc.m_hDC);
  return 0;
}
