/* Winkova: compose labels for KOVA printers and send them through the port library.
 *
 * Each printer (KovaPrinterCreate) has one connection and one label under composition at a
 * time; a thread that selects none uses the process's default printer. Integers are 32-bit;
 * texts are NUL-terminated 8-bit strings in the locale's character set (on Windows the ANSI
 * code page). Exports return 0 on success or a code (see docs/).
 */
#ifndef WINKOVA_H
#define WINKOVA_H

#include <stdint.h>
#if defined(_WIN32)
#include <windows.h>
#endif

/* The library's version: 4.12 ("Version: 4.12 BW" from K_Get_DLL_Version, 412 from
 * K_Get_DLL_VersionA). The one source of the version: the build, the pkg-config file, the
 * packages and the Python package read it from here. */
#define WINKOVA_VERSION_MAJOR 4
#define WINKOVA_VERSION_MINOR 12
#define WINKOVA_VERSION_STRING "4.12"

#if defined(__cplusplus)
#define WINKOVA_NOEXCEPT noexcept
extern "C" {
#else
#define WINKOVA_NOEXCEPT
#endif

/* On Windows the exports are named by the DLL's .def file and called as WINAPI (__stdcall on
 * x86, as Visual Basic, VBA and .NET call them); on Linux they are the library's visible
 * symbols, with the system's one calling convention. */
#if defined(_WIN32)
#define WINKOVA_API
#define WINKOVA_CALL WINAPI
#else
#define WINKOVA_API __attribute__((visibility("default")))
#define WINKOVA_CALL
#endif

/* ===== Platform API ===================================================================== */

/* Message box kinds, and the handler that shows a box: title, text, kind. */
#define KOVA_MB_WARNING 0
#define KOVA_MB_INFORMATION 1
typedef void(WINKOVA_CALL* KovaMessageBoxHandler)(void* user, const char* title, const char* text,
                                                  int kind);
/* Installs the handler of every warning and version box, here and in the port library (it may
 * block, for a dialog); null restores the default: on Linux one line "<title>: <text>" on
 * standard error, on Windows the system's modal message box. */
WINKOVA_API void WINKOVA_CALL KovaSetMessageBoxHandler(KovaMessageBoxHandler handler,
                                                       void* user) WINKOVA_NOEXCEPT;

/* Device contexts: a CDC is laid out as the window class library's device-context class, so
 * that a program of that library can hand its own CDC*: that class has virtual functions, so
 * its first member is its vtable pointer (never read here), then the HDC drawn to (m_hDC), then
 * the one asked for attributes (m_hAttribDC). The library uses m_hDC only. In C, set the two
 * HDCs by name (CDC dc = {0}; dc.m_hDC = ...): the first member is not the HDC. On Windows HDC,
 * HBITMAP and LOGFONTA are the system's own; on Linux they are the stand-ins below: HDC a
 * handle to a drawing context of the library's graphics layer, HBITMAP one of its bitmaps. */
#if !defined(_WIN32)
typedef struct KovaDC* HDC;
#endif
#if defined(__cplusplus)
struct CDC {
  CDC() = default;
  /* CDC dc{hdc}: both HDCs the one given. */
  CDC(HDC dc) : m_hDC(dc), m_hAttribDC(dc) {}
  const void* vtable = nullptr;
  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;
};
#else
typedef struct CDC {
  const void* vtable;
  HDC m_hDC;
  HDC m_hAttribDC;
} CDC;
#endif

#if !defined(_WIN32)
/* The screen's device context, for K_Set_PrinterDC (no display is needed). */
WINKOVA_API HDC WINKOVA_CALL KovaGetScreenDC(void) WINKOVA_NOEXCEPT;
/* Gives back a device context of KovaGetScreenDC: 1, or 0 for null. */
WINKOVA_API int WINKOVA_CALL KovaReleaseDC(HDC dc) WINKOVA_NOEXCEPT;

/* Bitmaps: HBITMAP is a handle to a bitmap of the library's graphics layer. */
typedef struct KovaBitmap* HBITMAP;
/* A bitmap of width x height dots copied from the caller's pixels, rows top to bottom with no
 * row padding: 1 bit per pixel (ceil(width / 8) bytes a row, leftmost dot in bit 7, 1 white and
 * 0 black), 24 (blue, green, red a dot) or 32 (blue, green, red, unused). Null for another
 * depth, a size below 1 or above 65535 a side (268435456 dots in all), null bits or no memory. */
WINKOVA_API HBITMAP WINKOVA_CALL KovaCreateBitmap(int width, int height, int bits_per_pixel,
                                                  const void* bits) WINKOVA_NOEXCEPT;
/* Frees a bitmap of KovaCreateBitmap: 1, or 0 when the handle is not a live bitmap. */
WINKOVA_API int WINKOVA_CALL KovaDeleteBitmap(HBITMAP bitmap) WINKOVA_NOEXCEPT;

/* Font descriptions (the font engine: fontconfig matches, FreeType draws). lfHeight above 0 is
 * the character cell height in dots, below 0 the em height, 0 a default; lfWidth above 0 the
 * average character width, 0 the face's own proportions. lfWeight 0 to 900 (400 normal, 700
 * bold); a face lacking the weight or italic asked for is emboldened or slanted. lfFaceName
 * is a family name ("Times New Roman" finds a metric-compatible face where one is installed). */
#define LF_FACESIZE 32
typedef struct tagLOGFONTA {
  int32_t lfHeight;
  int32_t lfWidth;
  int32_t lfEscapement;
  int32_t lfOrientation;
  int32_t lfWeight;
  uint8_t lfItalic;
  uint8_t lfUnderline;
  uint8_t lfStrikeOut;
  uint8_t lfCharSet;
  uint8_t lfOutPrecision;
  uint8_t lfClipPrecision;
  uint8_t lfQuality;
  uint8_t lfPitchAndFamily;
  char lfFaceName[LF_FACESIZE];
} LOGFONTA;
#endif /* the Linux stand-ins */

/* Makes the faces of the TrueType or OpenType font file `path` (.ttf, .otf, or a .ttc
 * collection) available to this process's host-font text beside the installed fonts, until it
 * ends, and writes the family name of its first face (the face name that FType and lfFaceName
 * take), in the locale's character set with its terminator, into `family` of `family_size`
 * bytes (32 hold any; null and 0 when not wanted). Adding a file again is harmless. 0, 3080
 * (null or empty path, family_size below 0, too small, or null with a size), 3081 (the file
 * cannot be opened or read), 3082 (not such a font, or cut short) or 3083 (a family name no
 * face name can hold); on failure nothing is added and `family` is untouched. */
WINKOVA_API int WINKOVA_CALL KovaAddFontFile(const char* path, char* family,
                                             int family_size) WINKOVA_NOEXCEPT;

/* ===== Return codes ===================================================================== */

/* What the exports return: 0, or the code of the check or step that failed (the reference's
 * return-code page says what to do about each). */
enum {
  /* success */
  KOVA_OK = 0,
  /* the port accepted fewer bytes than the job or write held */
  KOVA_E_SHORT_WRITE = 1000,
  /* K_Bar2d_Maxi: x, y, cl, cc or pc below 0, or no data */
  KOVA_E_MAXI_ARGUMENT = 2001,
  /* K_Bar2d_PDF417: an argument outside its range */
  KOVA_E_PDF417_ARGUMENT = 2021,
  /* K_Bar2d_PDF417_N: an argument outside its range */
  KOVA_E_PDF417_N_ARGUMENT = 2022,
  /* K_Bar2d_DataMatrix: an argument outside its range */
  KOVA_E_DATAMATRIX_ARGUMENT = 2023,
  /* K_Bar2d_QR: x or y below 0, or no data */
  KOVA_E_QR_ARGUMENT = 2041,
  /* K_CreatePrn: selection outside 0..6 and 10..13; KovaCreateMemoryPrn: no handler */
  KOVA_E_SELECTION = 2061,
  /* K_CreatePrn, K_CreatePort: no memory for the form header */
  KOVA_E_OPEN_MEMORY = 2065,
  /* K_Del_Form: no form name */
  KOVA_E_DEL_FORM_ARGUMENT = 2081,
  /* K_Del_Pcx: no graphic name */
  KOVA_E_DEL_PCX_ARGUMENT = 2101,
  /* K_Draw_Box: a position or corner below 0 */
  KOVA_E_BOX_ARGUMENT = 2121,
  /* K_Draw_Diagonal: an argument outside its range */
  KOVA_E_DIAGONAL_ARGUMENT = 2141,
  /* K_Draw_Ellipse: an argument outside its range */
  KOVA_E_ELLIPSE_ARGUMENT = 2161,
  /* K_Draw_Line: a position or size below 0 */
  KOVA_E_LINE_ARGUMENT = 2181,
  /* K_Draw_Line: mode not E, O or W */
  KOVA_E_LINE_MODE = 2182,
  /* K_Error_Reporting: option not N or S */
  KOVA_E_ERROR_REPORTING_OPTION = 2201,
  /* K_Get_Graphic_ColorBMP...: an argument outside its range */
  KOVA_E_BMP_ARGUMENT = 2221,
  /* K_Get_Graphic_ColorBMP_Mem: argument, or no sane picture */
  KOVA_E_BMP_MEM_ARGUMENT = 2241,
  /* K_Get_Pcx: a position below 0 or no file name */
  KOVA_E_GET_PCX_ARGUMENT = 2261,
  /* K_Get_Pcx: the file cannot be opened or read */
  KOVA_E_GET_PCX_OPEN = 2262,
  /* K_Get_Pcx: no memory for the file */
  KOVA_E_GET_PCX_MEMORY = 2263,
  /* K_Initial_Setting: type not 0 or 1, or no source */
  KOVA_E_INITIAL_SETTING_ARGUMENT = 2281,
  /* K_Initial_Setting: the file cannot be opened or read */
  KOVA_E_INITIAL_SETTING_OPEN = 2282,
  /* K_Initial_Setting: no memory for the file */
  KOVA_E_INITIAL_SETTING_MEMORY = 2284,
  /* K_Load_Pcx: a position below 0 or no name */
  KOVA_E_LOAD_PCX_ARGUMENT = 2301,
  /* K_Open_ChineseFont: no directory */
  KOVA_E_CHINESE_FONT_PATH = 2321,
  /* K_Open_ChineseFont: STDFONT1.15 cannot be opened */
  KOVA_E_CHINESE_FONT_FILE1 = 2322,
  /* K_Open_ChineseFont: the second font file cannot be opened */
  KOVA_E_CHINESE_FONT_FILE2 = 2323,
  /* K_Open_ChineseFont: the third font file cannot be opened */
  KOVA_E_CHINESE_FONT_FILE3 = 2324,
  /* K_Open_ChineseFont: the fourth font file cannot be opened */
  KOVA_E_CHINESE_FONT_FILE4 = 2325,
  /* K_Open_ChineseFont: the fifth font file cannot be opened */
  KOVA_E_CHINESE_FONT_FILE5 = 2326,
  /* K_Open_ChineseFont: the sixth font file cannot be opened */
  KOVA_E_CHINESE_FONT_FILE6 = 2327,
  /* K_Open_ChineseFont: SPCFSUPP.24 cannot be opened */
  KOVA_E_CHINESE_FONT_FILE7 = 2328,
  /* K_Prn_Barcode(_A): position, rotation, widths, type or data */
  KOVA_E_BARCODE_ARGUMENT = 2341,
  /* K_Prn_Barcode(_A): human-readable flag not B or N */
  KOVA_E_BARCODE_HUMAN = 2342,
  /* K_Prn_Barcode_Form: numbers, type, data or field */
  KOVA_E_BARCODE_FORM_ARGUMENT = 2361,
  /* K_Prn_Barcode_Form: human-readable flag not B or N */
  KOVA_E_BARCODE_FORM_HUMAN = 2362,
  /* K_Prn_Text(_A): position, rotation, multiplier or data */
  KOVA_E_TEXT_ARGUMENT = 2381,
  /* K_Prn_Text(_A): mode not N or R */
  KOVA_E_TEXT_MODE = 2382,
  /* K_Prn_Text_SoftFont: an argument outside its range */
  KOVA_E_SOFT_FONT_TEXT_ARGUMENT = 2383,
  /* K_Make_SoftFont: an argument outside its range */
  KOVA_E_SOFT_FONT_ARGUMENT = 2385,
  /* K_Make_SoftFont: the font cannot be made */
  KOVA_E_SOFT_FONT_FAILED = 2386,
  /* K_Make_SoftFont: the font data is 51200 bytes or more */
  KOVA_E_SOFT_FONT_TOO_LARGE = 2387,
  /* K_Prn_Text_Chinese: an argument, or empty text */
  KOVA_E_CHINESE_TEXT_ARGUMENT = 2401,
  /* K_Prn_Text_Form: numbers, data or field */
  KOVA_E_TEXT_FORM_ARGUMENT = 2421,
  /* K_Prn_Text_Form: mode not N or R */
  KOVA_E_TEXT_FORM_MODE = 2422,
  /* K_Prn_Text_TrueType...: argument, empty text or bad Unicode */
  KOVA_E_TRUETYPE_ARGUMENT = 2441,
  /* K_Print_Form: labset or copies below 1, or no name */
  KOVA_E_PRINT_FORM_ARGUMENT = 2461,
  /* K_Print_Form: two adjacent commas in the values */
  KOVA_E_PRINT_FORM_COMMAS = 2462,
  /* K_Execute_Form: no form name */
  KOVA_E_EXECUTE_FORM_ARGUMENT = 2463,
  /* K_Execute_Form: two adjacent commas in the values */
  KOVA_E_EXECUTE_FORM_COMMAS = 2464,
  /* K_Print_MCopy: labset or copies below 1 */
  KOVA_E_PRINT_MCOPY_ARGUMENT = 2481,
  /* K_Print_Out: labset below 1 */
  KOVA_E_PRINT_OUT_ARGUMENT = 2501,
  /* K_Select_Option(2): object or value outside its range */
  KOVA_E_OPTION_ARGUMENT = 2521,
  /* K_Select_Symbol(2): bits, set or country outside its range */
  KOVA_E_SYMBOL_ARGUMENT = 2541,
  /* K_Set_Backfeed: option not B or F */
  KOVA_E_BACKFEED_OPTION = 2561,
  /* K_Set_BMPSave: nSave not 0 or 1, or no file name */
  KOVA_E_BMP_SAVE_ARGUMENT = 2563,
  /* K_Set_Backfeed_Offset: offset outside -127..127 */
  KOVA_E_BACKFEED_OFFSET = 2571,
  /* K_Set_CutPeel_Offset: offset outside -128..127 */
  KOVA_E_CUT_PEEL_OFFSET = 2572,
  /* K_Set_Darkness: darkness outside 0..15 */
  KOVA_E_DARKNESS = 2581,
  /* K_Set_DebugDialog: value not 0 or 1 */
  KOVA_E_DEBUG_DIALOG_VALUE = 2583,
  /* K_Set_Direction: direction not B or T */
  KOVA_E_DIRECTION = 2601,
  /* K_Set_FlashMemory: selection outside 0..10 */
  KOVA_E_FLASH_MEMORY = 2621,
  /* K_Set_Form: the form file cannot be opened or read */
  KOVA_E_SET_FORM_OPEN = 2641,
  /* K_Set_Form: no memory for the form file */
  KOVA_E_SET_FORM_MEMORY = 2642,
  /* K_Set_Labgap: length or gap below 0 */
  KOVA_E_LABGAP = 2661,
  /* K_Set_Labwidth: width below 0 */
  KOVA_E_LABWIDTH = 2681,
  /* K_Set_Originpoint: hor or ver below 0 */
  KOVA_E_ORIGINPOINT = 2701,
  /* K_Set_Prncomport: data bits not 7 or 8, stop bits not 1 or 2 */
  KOVA_E_PRNCOMPORT_BITS = 2721,
  /* K_Set_Prncomport: parity not E, N or O */
  KOVA_E_PRNCOMPORT_PARITY = 2722,
  /* K_Set_Prncomport: baud not 11, 19, 24, 38, 48, 57 or 96 */
  KOVA_E_PRNCOMPORT_BAUD = 2723,
  /* K_Set_Prncomport_PC: an argument outside its range */
  KOVA_E_PRNCOMPORT_PC_ARGUMENT = 2741,
  /* K_Set_Speed: speed outside 0..8 */
  KOVA_E_SPEED = 2761,
  /* K_WriteData: no data pointer */
  KOVA_E_WRITE_DATA_NULL = 2770,
  /* K_Define_Date: an item or separator outside its range */
  KOVA_E_DATE_FORMAT = 2781,
  /* K_Define_Time: an item, separator or plus outside its range */
  KOVA_E_TIME_FORMAT = 2791,
  /* K_Set_LabelForSmartPrint: length or gap below 0 */
  KOVA_E_SMART_PRINT_ARGUMENT = 2795,
  /* On_CreatePrinterDC: no rendering device context can be made */
  KOVA_E_NO_PRINTER_DC = 3000,
  /* On_CreatePrinterDC: a rendering device context exists already */
  KOVA_E_PRINTER_DC_EXISTS = 3002,
  /* On_DrawEtFont: the seven Chinese font files are not all open */
  KOVA_E_CHINESE_FONT_FILES = 3010,
  /* On_FontToGraphic: direction outside 0..4 */
  KOVA_E_FONT_DIRECTION = 3020,
  /* On_FontToGraphic: weight outside 0..900 */
  KOVA_E_FONT_WEIGHT = 3021,
  /* On_FontToGraphic: no font can be made at that size */
  KOVA_E_FONT_SIZE = 3022,
  /* On_Get_Pattern: no drawing surface of that size */
  KOVA_E_PATTERN_ARGUMENT = 3030,
  /* On_Get_Pattern: the brush cannot be made */
  KOVA_E_BRUSH = 3031,
  /* On_Get_Pattern: the pen cannot be made */
  KOVA_E_PEN = 3032,
  /* On_ReadBMPFile: the BMP file cannot be opened */
  KOVA_E_BMP_OPEN = 3040,
  /* On_ReadBMPFile: the file header is cut short */
  KOVA_E_BMP_FILE_HEADER = 3041,
  /* On_ReadBMPFile, On_ConvertHBitmapToMonoBmp: not a BMP picture */
  KOVA_E_BMP_FORMAT = 3042,
  /* On_ReadBMPFile: no memory for the headers */
  KOVA_E_BMP_HEADER_MEMORY = 3043,
  /* On_ReadBMPFile: the information header is cut short */
  KOVA_E_BMP_INFO_HEADER = 3044,
  /* On_ReadBMPFile: an OS/2 style BMP */
  KOVA_E_BMP_OS2 = 3045,
  /* On_ReadBMPFile: no memory for the pixels */
  KOVA_E_BMP_PIXEL_MEMORY = 3046,
  /* On_ReadBMPFile: the colour table is cut short */
  KOVA_E_BMP_COLOUR_TABLE = 3047,
  /* On_ReadBMPFile: the pixels' offset lies beyond the file */
  KOVA_E_BMP_OFFSET = 3048,
  /* On_ReadBMPFile: the pixels are cut short */
  KOVA_E_BMP_PIXELS = 3049,
  /* On_ConvertToMonoBmp...: no drawing surface can be made */
  KOVA_E_DRAWING_CONTEXT = 3065,
  /* On_WriteToBuffer: a buffer cannot grow */
  KOVA_E_BUFFER_GROWTH = 3070,
  /* KovaAddFontFile: a null or empty path, or no room for the family name */
  KOVA_E_FONT_FILE_ARGUMENT = 3080,
  /* KovaAddFontFile: the font file cannot be opened or read */
  KOVA_E_FONT_FILE_OPEN = 3081,
  /* KovaAddFontFile: not a TrueType or OpenType font, or one cut short */
  KOVA_E_FONT_FILE_FORMAT = 3082,
  /* KovaAddFontFile: the font's family name is longer than 31 bytes or not in the locale's
   * character set, so no face name selects it */
  KOVA_E_FONT_FILE_NAME = 3083,
  /* KovaSetTextEncoding: an encoding other than bytes, UTF-8 or system */
  KOVA_E_TEXT_ENCODING_NAME = 3085,
  /* text fields: a character of the text that the printer's symbol set cannot print */
  KOVA_E_TEXT_CHARACTER = 3086,
  /* text fields: text that is not UTF-8 under the UTF-8 text encoding */
  KOVA_E_TEXT_NOT_UTF8 = 3087,
  /* validation: an element's position lies beyond the label, or its rotation turns it off */
  KOVA_E_CHECK_POSITION = 3090,
  /* validation: an element reaches beyond the label's width or length, or has no size */
  KOVA_E_CHECK_SIZE = 3091,
  /* validation: text in a font the printer lacks (resident fonts 1 to 5) */
  KOVA_E_CHECK_FONT = 3092,
  /* validation: a box whose lines draw nothing or leave it no inside */
  KOVA_E_CHECK_THICKNESS = 3093,
  /* validation: a barcode type the printer does not know */
  KOVA_E_CHECK_BARCODE_TYPE = 3094,
  /* validation: barcode data its type cannot hold (the box gives libzint's reason) */
  KOVA_E_CHECK_BARCODE_DATA = 3095,
  /* validation: a two-dimensional symbol's option outside its values (the box names it) */
  KOVA_E_CHECK_SYMBOL_OPTION = 3096,
  /* K_EnumUSB: no USB printer listed, or no buffer */
  KOVA_E_USB_LIST = 4001,
  /* K_CreateUSBPort, K_GetUSBDeviceInfo: no USB printer of that number */
  KOVA_E_USB_NUMBER = 4002,
  /* K_EnumNetPrinter: no network printer listed, or no buffer */
  KOVA_E_NET_LIST = 4003,
  /* K_CreateNetPort: no network printer of that number */
  KOVA_E_NET_NUMBER = 4004
};

/* port codes: generated from portlib/include/kovaport.h by scripts/gen-api */
/* The port library's codes, which the exports that open a connection or set the
 * host's serial line pass on. */
enum {
  /* the connection kind is not known or not built */
  KOVA_E_PORT_UNSUPPORTED_KIND = 1,
  /* the kind needs a name and none (or an empty one) was given */
  KOVA_E_PORT_NAME_REQUIRED = 2,
  /* the name cannot be understood (address, number, port; a folder) */
  KOVA_E_PORT_BAD_NAME = 3,
  /* no such device, file, printer or queue */
  KOVA_E_PORT_NOT_FOUND = 4,
  /* the system refused access (see the code's text) */
  KOVA_E_PORT_PERMISSION = 5,
  /* the device is in use */
  KOVA_E_PORT_BUSY = 6,
  /* the host name could not be resolved */
  KOVA_E_PORT_RESOLVE = 7,
  /* the printer refused the connection */
  KOVA_E_PORT_REFUSED = 8,
  /* no connection within the connect timeout */
  KOVA_E_PORT_TIMEOUT = 9,
  /* the network or host cannot be reached */
  KOVA_E_PORT_UNREACHABLE = 10,
  /* any other failure of the system, a write stall included; the dialog names its reason */
  KOVA_E_PORT_IO = 11,
  /* no connection is open */
  KOVA_E_PORT_NOT_OPEN = 12,
  /* the serial line settings are out of range or not accepted */
  KOVA_E_PORT_SERIAL_SETTINGS = 13,
  /* the print service refused the job or cannot be reached */
  KOVA_E_PORT_QUEUE = 14,
  /* a system library the kind needs is not installed (libcups, the Avahi client) */
  KOVA_E_PORT_LIBRARY = 15,
  /* the printer reset the connection after jobs it acknowledged; whether it read them is unknown */
  KOVA_E_PORT_UNCONFIRMED = 16
};
/* port codes: end */

/* ===== Connection and library state ===================================================== */

/* Resets the library state and opens a connection of the port library's kind `selection`
 * (0..6, 10..13) named `filename`. 0, 2061 (selection), 2065 (memory) or the port's code. */
WINKOVA_API int WINKOVA_CALL K_CreatePrn(int selection, const char* filename) WINKOVA_NOEXCEPT;
/* Closes the connection and releases the buffers, font files and library-made device context. */
WINKOVA_API void WINKOVA_CALL K_ClosePrn(void) WINKOVA_NOEXCEPT;
/* Uses the caller's device context for rendering (never released by the library); 1, or 0 for null.
 */
WINKOVA_API int WINKOVA_CALL K_Set_PrinterDC(CDC* pDC) WINKOVA_NOEXCEPT;
/* Stores the read timeout and the write timeout (ms) handed to the port at the next open. */
WINKOVA_API void WINKOVA_CALL K_Set_CommTimeout(int first, int second) WINKOVA_NOEXCEPT;
/* Reads the two timeouts; either pointer may be null. */
WINKOVA_API void WINKOVA_CALL K_Get_CommTimeout(int* first, int* second) WINKOVA_NOEXCEPT;

/* Printers: each has a library state, a label under composition and a port connection of its
 * own. Every K_ call acts on the calling thread's selected printer, the process's default one
 * while the thread has selected none. Calls on one printer take turns; calls on different
 * printers run in parallel. The dialog switches, the message-box handler and the command log
 * are the process's. */
typedef struct KovaPrinter KovaPrinter;
/* A new printer, not connected; null when out of memory. */
WINKOVA_API KovaPrinter* WINKOVA_CALL KovaPrinterCreate(void) WINKOVA_NOEXCEPT;
/* Makes `printer` the calling thread's printer (null: the process's default one); returns the
 * thread's previous one (null for the default). */
WINKOVA_API KovaPrinter* WINKOVA_CALL KovaPrinterSelect(KovaPrinter* printer) WINKOVA_NOEXCEPT;
/* Closes the printer's connection and frees it; a thread that had it selected must select
 * another before its next call. Null does nothing: the default printer stays. */
WINKOVA_API void WINKOVA_CALL KovaPrinterDestroy(KovaPrinter* printer) WINKOVA_NOEXCEPT;

/* A connection in the program's memory (KovaCreateMemoryPrn): the handler receives each write
 * of the printer, a whole print job or the bytes of an immediate K_WriteData, as `length`
 * bytes that stay valid only during the call. It returns 1 when the bytes reached their
 * destination and 0 when they did not, which the call reports as the port library's short
 * write (1000: a job stays queued whole for the next print call). It must not call the library
 * for the same printer. */
typedef int(WINKOVA_CALL* KovaJobHandler)(void* user, const void* bytes, uint32_t length);
/* Starts afresh as K_CreatePrn does, with `handler` as the connection instead of a port: no
 * port is opened, any open one is closed. The connection lasts until K_ClosePrn or the next
 * open. 0, 2061 (null handler: nothing opened or closed) or 2065 (memory). */
WINKOVA_API int WINKOVA_CALL KovaCreateMemoryPrn(KovaJobHandler handler,
                                                 void* user) WINKOVA_NOEXCEPT;
/* Network delivery (kind 13) of the calling thread's printer, from its next print on, kept
 * across K_CreatePrn: when a print counts as done. KOVA_DELIVERY_ACKNOWLEDGED (the default):
 * over a connection kept open, once the printer's system acknowledged every byte; a reset found
 * later is reported and nothing is sent twice. KOVA_DELIVERY_CONFIRMED: over a connection of
 * its own per job, once the printer closed it having read everything; otherwise the print
 * fails (1000) and the next one sends the job again whole. Returns the mode before, or -1 for
 * another value (nothing changed). */
#define KOVA_DELIVERY_ACKNOWLEDGED 0
#define KOVA_DELIVERY_CONFIRMED 1
WINKOVA_API int WINKOVA_CALL KovaSetNetworkDelivery(int mode) WINKOVA_NOEXCEPT;

/* ===== Print jobs ======================================================================= */

/* Prints the label `labset` times: 0, 2501 (labset below 1), 1000 (the port took less: the job
 * stays queued whole and goes first with the next print call, while the label is finished; a
 * print call with nothing composed since sends the queued job alone), 12 (no connection is
 * open: the job stays queued as for 1000) or 3070 (out of memory: nothing sent, the label as
 * it was). */
WINKOVA_API int WINKOVA_CALL K_Print_Out(int labset) WINKOVA_NOEXCEPT;
/* Prints `labset` label sets of `copies` copies each: 0, 2481, or 1000, 12 and 3070 as
 * K_Print_Out. */
WINKOVA_API int WINKOVA_CALL K_Print_MCopy(int labset, int copies) WINKOVA_NOEXCEPT;

/* ===== Dialog switches and version ====================================================== */

/* Switches the library's warning boxes (1 on, 0 off): 0, or 2583 for any other value. */
WINKOVA_API int WINKOVA_CALL K_Set_DebugDialog(int nEnable) WINKOVA_NOEXCEPT;
/* Switches the port library's error dialogs (non-zero on); returns 0. */
WINKOVA_API int WINKOVA_CALL K_Set_ErrorDlg(int nShow) WINKOVA_NOEXCEPT;
/* Switches the port library's progress display (non-zero on), now and at every open; returns 0. */
WINKOVA_API int WINKOVA_CALL K_Set_ProcessDlg(int nShow) WINKOVA_NOEXCEPT;
/* "Version: 4.12 BW" (shown in a box when nShowMessage is 1), or null for a value not 0 or 1.
 * The text belongs to the library and is overwritten by the next call. */
WINKOVA_API const char* WINKOVA_CALL K_Get_DLL_Version(int nShowMessage) WINKOVA_NOEXCEPT;
/* 412 (shown in a box when nShowMessage is 1), or 0 for a value not 0 or 1. */
WINKOVA_API int WINKOVA_CALL K_Get_DLL_VersionA(int nShowMessage) WINKOVA_NOEXCEPT;
/* What return code `code` means, in English, as the return codes' page says: the function and
 * the argument or step that failed ("K_Draw_Box: a position or corner below 0"), the port
 * library's reason for its codes 1 to 15; "success" for 0, an empty text for a number that is
 * no code. The text is the library's and is never freed. */
WINKOVA_API const char* WINKOVA_CALL KovaErrorText(int code) WINKOVA_NOEXCEPT;

/* ===== Opening by port type, enumeration, serial settings =============================== */

/* Resets the library state and opens a connection by port type: 0 an existing device or file,
 * 1 parallel port nPort, 2 the port library's kind nPort, 3 a file, 4 a USB printer by number,
 * 5 a network printer by address, 6 a print queue (null: the default). 0, 2065 (memory) or
 * the port's code; a type outside 0..6 opens nothing and gives the port's "unsupported kind". */
WINKOVA_API int WINKOVA_CALL K_CreatePort(int nPortType, int nPort,
                                          const char* filename) WINKOVA_NOEXCEPT;
/* Opens USB printer nPort (1-based) of the last K_GetUSBBufferLen: 0, 4002 or as K_CreatePort. */
WINKOVA_API int WINKOVA_CALL K_CreateUSBPort(int nPort) WINKOVA_NOEXCEPT;
/* Opens network printer nPort (1-based) of the last K_GetNetPrinterBufferLen: 0, 4004 or as
 * K_CreatePort. */
WINKOVA_API int WINKOVA_CALL K_CreateNetPort(int nPort) WINKOVA_NOEXCEPT;
/* Counts the USB printers afresh; the length of their name list (names separated by line
 * feeds) without its terminator, 0 when there are none. K_EnumUSB needs that length + 1. */
WINKOVA_API int WINKOVA_CALL K_GetUSBBufferLen(void) WINKOVA_NOEXCEPT;
/* Writes the USB name list and its terminator into pbuf, which must hold K_GetUSBBufferLen()
 * + 1 bytes: 0, or 4001 for an empty list or a null pbuf. */
WINKOVA_API int WINKOVA_CALL K_EnumUSB(char* pbuf) WINKOVA_NOEXCEPT;
/* Name and device path of USB printer nPort. Each text is written, and its length stored in
 * *pDeviceNameLen / *pDevicePathLen, only when it fits that many bytes with its terminator;
 * otherwise the buffer and the length stay as they are. Null length pointers skip a text.
 * 0, or 4002 for a number outside the last count. */
WINKOVA_API int WINKOVA_CALL K_GetUSBDeviceInfo(int nPort, char* pDeviceName, int* pDeviceNameLen,
                                                char* pDevicePath,
                                                int* pDevicePathLen) WINKOVA_NOEXCEPT;
/* As K_GetUSBBufferLen, for the network printers. */
WINKOVA_API int WINKOVA_CALL K_GetNetPrinterBufferLen(void) WINKOVA_NOEXCEPT;
/* As K_EnumUSB, for the network printers (pbuf of K_GetNetPrinterBufferLen() + 1 bytes): 0 or
 * 4003. */
WINKOVA_API int WINKOVA_CALL K_EnumNetPrinter(char* pbuf) WINKOVA_NOEXCEPT;
/* Host serial settings through the port library: baud index 0..15, byte size 0/7/8, parity
 * 0..2, stop bits 0..2, DSR, CTS and XON/XOFF 0 or 1. The port's result, or 2741. */
WINKOVA_API int WINKOVA_CALL K_Set_Prncomport_PC(int nBaudRate, int nByteSize, int nParity,
                                                 int nStopBits, int nDsr, int nCts,
                                                 int nXonXoff) WINKOVA_NOEXCEPT;
/* The printer's serial settings, sent with the next job: baud 11, 19, 24, 38, 48, 57 or 96,
 * parity 'E', 'N' or 'O', data 7 or 8, stop 1 or 2. 0, 2721 (data, stop), 2723 (baud) or 2722. */
WINKOVA_API int WINKOVA_CALL K_Set_Prncomport(int baud, char parity, int data,
                                              int stop) WINKOVA_NOEXCEPT;

/* ===== Raw data, responses and printer control ========================================== */

/* Raw bytes: written at once as job 1 when IsImmediate is non-zero (0, or 1000 when the port
 * took fewer, 12 when no connection is open), else queued ahead of the next job (0). 2770 for
 * a null pbuf. */
WINKOVA_API int WINKOVA_CALL K_WriteData(int IsImmediate, const void* pbuf,
                                         uint32_t length) WINKOVA_NOEXCEPT;
/* Reads up to length bytes, polling for at most dwTimeoutms milliseconds (at least one read);
 * the number read. Bytes beyond it are untouched. 0 for a null pbuf. */
WINKOVA_API uint32_t WINKOVA_CALL K_ReadData(void* pbuf, uint32_t length,
                                             uint32_t dwTimeoutms) WINKOVA_NOEXCEPT;
/* One read of at most nMax bytes, without waiting beyond the port's read timeout: the port's
 * count (0 for a null pbuf). */
WINKOVA_API int WINKOVA_CALL K_GetPrinterResponse(void* pbuf, int nMax) WINKOVA_NOEXCEPT;
/* Queues the printer reset "^@" in the label; returns 0. */
WINKOVA_API int WINKOVA_CALL K_ResetPrinter(void) WINKOVA_NOEXCEPT;
/* Switches the printer's feed mode at once (nMode non-zero on): 0, or 1000. */
WINKOVA_API int WINKOVA_CALL K_TFeedMode(int nMode) WINKOVA_NOEXCEPT;
/* Runs the printer's feed test at once: 0, or 1000. */
WINKOVA_API int WINKOVA_CALL K_TFeedTest(void) WINKOVA_NOEXCEPT;
/* Sets the printer's error reporting with the label: option 'N' or 'S' (any case); 0 or 2201. */
WINKOVA_API int WINKOVA_CALL K_Error_Reporting(char option) WINKOVA_NOEXCEPT;

/* ===== Media and print settings ========================================================= */

/* Label length and gap, in dots, both 0 or more: "Q" lablength "," gaplength. 0 or 2661. */
WINKOVA_API int WINKOVA_CALL K_Set_Labgap(int lablength, int gaplength) WINKOVA_NOEXCEPT;
/* Label width in dots, 0 or more: "q" labwidth. 0 or 2681. */
WINKOVA_API int WINKOVA_CALL K_Set_Labwidth(int labwidth) WINKOVA_NOEXCEPT;
/* Origin of the coordinates in dots, both 0 or more: "R" hor "," ver. 0 or 2701. */
WINKOVA_API int WINKOVA_CALL K_Set_Originpoint(int hor, int ver) WINKOVA_NOEXCEPT;
/* Print direction 'B' or 'T', either case: "Z" direction. 0 or 2601. */
WINKOVA_API int WINKOVA_CALL K_Set_Direction(char direction) WINKOVA_NOEXCEPT;
/* Darkness 0 to 15: "D" darkness. 0 or 2581. */
WINKOVA_API int WINKOVA_CALL K_Set_Darkness(int darkness) WINKOVA_NOEXCEPT;
/* Print speed 0 to 8: "S" speed. 0 or 2761. */
WINKOVA_API int WINKOVA_CALL K_Set_Speed(int speed) WINKOVA_NOEXCEPT;
/* Back-feed mode 'B' or 'F', either case: "J" option. 0 or 2561. */
WINKOVA_API int WINKOVA_CALL K_Set_Backfeed(char option) WINKOVA_NOEXCEPT;
/* Back-feed offset -127 to 127: ESC "KIZZQ" offset. 0 or 2571. */
WINKOVA_API int WINKOVA_CALL K_Set_Backfeed_Offset(int offset) WINKOVA_NOEXCEPT;
/* Cut or peel position offset -128 to 127: ESC "KI;" offset. 0 or 2572. */
WINKOVA_API int WINKOVA_CALL K_Set_CutPeel_Offset(int offset) WINKOVA_NOEXCEPT;

/* ===== Options, symbol sets, memory and initial settings ================================ */

/* Printer option `object` 1..6 ("O", "OD", "OD,C1", "OD,N", "OC1", "ON") in the label body.
 * 0 or 2521. */
WINKOVA_API int WINKOVA_CALL K_Select_Option(int object) WINKOVA_NOEXCEPT;
/* As K_Select_Option with the value p 1..255 for objects 3 and 5 (checked for all). 0 or 2521. */
WINKOVA_API int WINKOVA_CALL K_Select_Option2(int object, int p) WINKOVA_NOEXCEPT;
/* Symbol set: "I" num_bit (7 or 8) "," symbol (0..8 for 7 bits, 0..5 for 8) "," country in
 * three digits. 0 or 2541. */
WINKOVA_API int WINKOVA_CALL K_Select_Symbol(int num_bit, int symbol, int country) WINKOVA_NOEXCEPT;
/* As K_Select_Symbol with the set named by the first two characters of Symbol (not null).
 * 0 or 2541. */
WINKOVA_API int WINKOVA_CALL K_Select_Symbol2(int num_bit, const char* Symbol,
                                              int KDUcountry) WINKOVA_NOEXCEPT;
/* The character set of the calling thread's printer's text: "bytes" (or null: the default), the
 * bytes as given; "UTF-8"; "system", the program's own (the ANSI code page on Windows, the
 * locale's on Linux). Under UTF-8 and system, the text of K_Prn_Text, K_Prn_Text_A and
 * K_Prn_Text_Form is converted to the symbol set the printer was last told (K_Select_Symbol,
 * code page 437 after an open), a character it cannot print failing the call with 3086 and a
 * box, text that is not UTF-8 with 3087. Kept across opens. 0 or 3085 (another name). */
WINKOVA_API int WINKOVA_CALL KovaSetTextEncoding(const char* encoding) WINKOVA_NOEXCEPT;
/* Validation of the calling thread's printer's elements, 1 on and 0 off (the default), kept
 * across opens: while on, each text, barcode, symbol, box and line is checked before it is
 * composed against the label's width, length and origin as set (K_Set_Labwidth, K_Set_Labgap,
 * K_Set_Originpoint; nothing is checked against one not set), the printer's fonts, box lines,
 * barcode types and symbol options, and, where libzint is installed (not on Windows), the
 * barcode's data as libzint encodes it. An element the printer would not take adds nothing and
 * fails its call with a code 3090 to 3096 and a box naming the argument and why. Returns the
 * setting before, or -1 for another value (nothing changed). */
WINKOVA_API int WINKOVA_CALL KovaSetValidation(int on) WINKOVA_NOEXCEPT;
/* Asks the printer to print its configuration ("U") with the label. */
WINKOVA_API void WINKOVA_CALL K_Prn_Configuration(void) WINKOVA_NOEXCEPT;
/* Printer memory selection 0..10: its commands go ahead of the next job; 4 to 7 also close the
 * next stored form with the other memory. 0 or 2621. */
WINKOVA_API int WINKOVA_CALL K_Set_FlashMemory(int flash_memory) WINKOVA_NOEXCEPT;
/* Label length and gap (both 0 or more) in the escape-framed block of text commands, in the
 * label body. 0 or 2795. */
WINKOVA_API int WINKOVA_CALL K_Set_LabelForSmartPrint(int lablength,
                                                      int gaplength) WINKOVA_NOEXCEPT;
/* Commands sent once ahead of the next job: Type 0 the text Source and CR LF, Type 1 the file
 * named Source, whole and unchanged. 0, 2281 (arguments), 2282 (file cannot be opened or read)
 * or 2284 (memory). */
WINKOVA_API int WINKOVA_CALL K_Initial_Setting(int Type, const char* Source) WINKOVA_NOEXCEPT;

/* ===== Stored forms ===================================================================== */

/* Sends the form file formfile, whole and unchanged, ahead of the next job. 0, 2641 (the file
 * cannot be opened or read) or 2642 (memory). */
WINKOVA_API int WINKOVA_CALL K_Set_Form(const char* formfile) WINKOVA_NOEXCEPT;
/* Names the form the label is stored as by K_Print_Form_Save (READER and TEMP are stored and
 * printed in their own ways); replaces the form header with its store lines. Null: no change.
 * Out of memory: no change, and K_Print_Form_Save returns 3070 until a K_Set_Form_New succeeds. */
WINKOVA_API void WINKOVA_CALL K_Set_Form_New(const char* name) WINKOVA_NOEXCEPT;
/* Deletes the stored form formname with the next job ("FK"). 0 or 2081 (null or empty name). */
WINKOVA_API int WINKOVA_CALL K_Del_Form(const char* formname) WINKOVA_NOEXCEPT;
/* Recalls form form_out with the values of var (comma-separated, ";," for a comma in a value;
 * null is an empty list) as part of the label; the next print call prints it. 0, 2463 (no
 * name) or 2464 (two adjacent commas in var). */
WINKOVA_API int WINKOVA_CALL K_Execute_Form(const char* form_out, const char* var) WINKOVA_NOEXCEPT;
/* Sends the label body, then recalls form form_out with the values of var and prints labset
 * sets of copies copies at once. 0, 1000 (the port took less: queued as with K_Print_Out; the
 * same recall again with nothing composed since is its retry and sends the queued job alone),
 * 2461 (labset or copies below 1, no name) or 2462 (two adjacent commas in var). */
WINKOVA_API int WINKOVA_CALL K_Print_Form(int labset, int copies, const char* form_out,
                                          const char* var) WINKOVA_NOEXCEPT;
/* Stores the label as the form named by K_Set_Form_New (TEMP: and prints it); once stored,
 * prints it again with the values fed since. 0, 1000 (the port took less: the job stays queued
 * whole and the form counts as stored, by whichever print call sends the queue) or 3070 (out of
 * memory, or the last K_Set_Form_New ran out of it). */
WINKOVA_API int WINKOVA_CALL K_Print_Form_Save(int labset, int copies) WINKOVA_NOEXCEPT;

/* ===== Text fields ====================================================================== */

/* Text in printer font `font` at x, y (0 or more), rotation ori 0..3, multipliers 1..24, mode
 * 'N' or 'R' (either case). Data ending in a counter suffix such as "0001<+1>" becomes a
 * printer-side counter with that start value and step. The data is sent byte for byte: a
 * double quote in it ends the printer's text early; use K_Prn_Text_A for text that is not the
 * program's own. 0, 2381 (position, rotation, multiplier or null data) or 2382 (mode). */
WINKOVA_API int WINKOVA_CALL K_Prn_Text(int x, int y, int ori, int font, int hor_factor,
                                        int ver_factor, char mode,
                                        const char* data) WINKOVA_NOEXCEPT;
/* As K_Prn_Text, without a log entry, with multipliers 0..25, and with a backslash sent before
 * every double quote and backslash of the data: the form for any text. */
WINKOVA_API int WINKOVA_CALL K_Prn_Text_A(int x, int y, int ori, int font, int hor_factor,
                                          int ver_factor, char mode,
                                          const char* data) WINKOVA_NOEXCEPT;

/* ===== Linear barcodes ================================================================== */

/* A barcode of symbology `type` (sent as given, e.g. "1", "3", "E30") at x, y (0 or more),
 * rotation ori 0..3, narrow and wide element widths and bar height in dots, human-readable
 * line 'B' or 'N' (either case). Width rules: narrow at most width and none of the three 0;
 * types "2" "2C" "2D" "2G" "2M" "3" "3C" "K" also need narrow unequal to width; types "R14"
 * "RL" "RS" "RT" "RSO" "REX" need only narrow at most 10 (and "REX" an even width up to 22).
 * Data ending in a counter suffix such as "0001<+1>" becomes a printer-side counter. The data
 * is sent byte for byte; use K_Prn_Barcode_A for data that is not the program's own.
 * 0, 2341 (position, rotation, a width rule, null type or data) or 2342 (human flag). */
WINKOVA_API int WINKOVA_CALL K_Prn_Barcode(int x, int y, int ori, const char* type, int narrow,
                                           int width, int height, char human,
                                           const char* data) WINKOVA_NOEXCEPT;
/* As K_Prn_Barcode, without a log entry, with only narrow, width and height 1 or more checked,
 * and with a backslash sent before every double quote and backslash of the data. */
WINKOVA_API int WINKOVA_CALL K_Prn_Barcode_A(int x, int y, int ori, const char* type, int narrow,
                                             int width, int height, char human,
                                             const char* data) WINKOVA_NOEXCEPT;

/* ===== Two-dimensional symbols ========================================================== */

/* QR Code at x, y (0 or more). Options left out when outside their values: model 1 or 2,
 * scale 1..99, error level 'L' 'M' 'Q' 'H', data input 'A' or 'M' (letters in either case),
 * and structured append symbol c of d (both 1..16) with parity p (0..255). The printer
 * encodes the symbol; in all two-dimensional symbols the data is sent quoted and as given (a
 * double quote in it ends the printer's text). 0 or 2041 (position or null data). */
WINKOVA_API int WINKOVA_CALL K_Bar2d_QR(int x, int y, int model, int scale, char error, char dinput,
                                        int c, int d, int p, const char* data) WINKOVA_NOEXCEPT;
/* PDF417 at x, y (0 or more): w and v (0 or more) follow the "P", then the options s (0..8),
 * c (0..1), x = px (2..9), y = py (4..99), r and l (0 or more), t (0..1) and o (0..3), each
 * sent behind its letter. 0 or 2021. */
WINKOVA_API int WINKOVA_CALL K_Bar2d_PDF417(int x, int y, int w, int v, int s, int c, int px,
                                            int py, int r, int l, int t, int o,
                                            const char* data) WINKOVA_NOEXCEPT;
/* PDF417 at x, y (0 or more) with w and h (0..999), then the printer's further options as
 * text, sent as given (null for none). 0 or 2022. */
WINKOVA_API int WINKOVA_CALL K_Bar2d_PDF417_N(int x, int y, int w, int h, const char* pParameter,
                                              const char* data) WINKOVA_NOEXCEPT;
/* MaxiCode at x, y; cl, cc and pc (all 0 or more) are sent inside the quoted text, before
 * the data. 0 or 2001. */
WINKOVA_API int WINKOVA_CALL K_Bar2d_Maxi(int x, int y, int cl, int cc, int pc,
                                          const char* data) WINKOVA_NOEXCEPT;
/* Data Matrix at x, y (0 or more): columns l and rows r (0..49), sent as "c" l and "r" r, h
 * (1..40) as "h" h, and v 1 to add the "v" option (0 without). 0 or 2023. */
WINKOVA_API int WINKOVA_CALL K_Bar2d_DataMatrix(int x, int y, int r, int l, int h, int v,
                                                const char* data) WINKOVA_NOEXCEPT;

/* ===== Lines, boxes, date and time ====================================================== */

/* A box from the corner x, y to the corner hor_dots, ver_dots (all 0 or more), its lines
 * `thickness` dots wide (sent as given). 0 or 2121. */
WINKOVA_API int WINKOVA_CALL K_Draw_Box(int x, int y, int thickness, int hor_dots,
                                        int ver_dots) WINKOVA_NOEXCEPT;
/* A horizontal or vertical bar at x, y of hor_dots by ver_dots (all 0 or more), drawn in mode
 * 'E' (exclusive or), 'O' (black) or 'W' (white), either case. 0, 2181 (numbers) or 2182 (mode). */
WINKOVA_API int WINKOVA_CALL K_Draw_Line(char mode, int x, int y, int hor_dots,
                                         int ver_dots) WINKOVA_NOEXCEPT;
/* The printer's date format for fields named TD: up to three items, each 0 (end of the list),
 * 1 "y2", 2 "y4", 3 "me", 4 "mn" or 5 "dd", the second behind separator1 (a space or above),
 * the third behind separator2 (none when it is NUL). 0 or 2781. */
WINKOVA_API int WINKOVA_CALL K_Define_Date(int item1, char separator1, int item2, char separator2,
                                           int item3) WINKOVA_NOEXCEPT;
/* The printer's time format for fields named TT: items 0 (end), 1 "h", 2 "m", 3 "s",
 * separated as for K_Define_Date, with "+" added when plus is 1 (plus 0 or 1). 0 or 2791. */
WINKOVA_API int WINKOVA_CALL K_Define_Time(int item1, char separator1, int item2, char separator2,
                                           int item3, int plus) WINKOVA_NOEXCEPT;

/* ===== Form-variable text and barcodes ================================================== */

/* A text element of a stored form (see K_Print_Form_Save), at a position and with multipliers
 * as K_Prn_Text_A (0..25), mode 'N' or 'R'. While the form is being defined: with length above
 * 0 the call defines a field of that width with the prompt data and feeds var_data as its first
 * value: step 0 a form variable (V00 to V99), any other step a counter with that increment, its
 * number written to *counter_no; the element refers to that field. With length 0 or less and
 * var_data null it refers to the last form variable (step 0), the counter *counter_no (step
 * above 0), the date (-1) or the time (-2); with var_data given it prints data, quoted byte for
 * byte. Once the form is stored, a call that defines a field (length above 0) only feeds
 * var_data for the next recall, and a plain element adds nothing. 0, 2421 (numbers, null
 * data, no value for a definition, no field to refer to, a 101st form variable) or 2422
 * (mode). */
WINKOVA_API int WINKOVA_CALL K_Prn_Text_Form(int x, int y, int ori, int font, int hor_factor,
                                             int ver_factor, char mode, const char* data, int step,
                                             int length, const char* var_data,
                                             int* counter_no) WINKOVA_NOEXCEPT;
/* A barcode element of a stored form, as K_Prn_Text_Form, with a position and widths as
 * K_Prn_Barcode_A (narrow, width and height 1 or more) and human 'B' or 'N'. 0, 2361 (as 2421,
 * and a null type) or 2362 (human flag). */
WINKOVA_API int WINKOVA_CALL K_Prn_Barcode_Form(int x, int y, int ori, const char* type, int narrow,
                                                int width, int height, char human, const char* data,
                                                int step, int length, const char* var_data,
                                                int* counter_no) WINKOVA_NOEXCEPT;

/* ===== Graphics ========================================================================= */

/* Reads the BMP file `filename`, downloads it under the file's name (after the last '\\' or
 * '/', up to the last '.'; in a path without either, up to the first '.') and places it at
 * (x, y). 0, 2221 (argument), 3040 to 3049 (the file), 3065 (no drawing surface). */
WINKOVA_API int WINKOVA_CALL K_Get_Graphic_ColorBMP(int x, int y,
                                                    const char* filename) WINKOVA_NOEXCEPT;
/* The same, stretched to nWidth x nHeight (0 keeps the picture's own), turned by rotate (0
 * none, 1 a quarter turn clockwise, 2 a half turn, 3 a quarter turn counter-clockwise) and
 * downloaded as id_name. */
WINKOVA_API int WINKOVA_CALL K_Get_Graphic_ColorBMPEx(int x, int y, int nWidth, int nHeight,
                                                      int rotate, const char* id_name,
                                                      const char* filename) WINKOVA_NOEXCEPT;
/* The same for a bitmap the caller keeps: 0, 2221, 3042 (not a bitmap) or 3065. */
WINKOVA_API int WINKOVA_CALL K_Get_Graphic_ColorBMP_HBitmap(int x, int y, int nWidth, int nHeight,
                                                            int rotate, const char* id_name,
                                                            HBITMAP bitmap) WINKOVA_NOEXCEPT;
/* Switches the diagnostic 1-bit BMP copy of every encoded graphic (nSave 1 on, 0 off) to the
 * file pstrBMPFName (copied). 0, or 2563 (nSave not 0 or 1, a null or empty name), which shows
 * its box whatever the dialog switch. */
WINKOVA_API int WINKOVA_CALL K_Set_BMPSave(int nSave, const char* pstrBMPFName) WINKOVA_NOEXCEPT;

/* Downloads the file `filename` byte for byte under its name (the file name up to its first
 * '.') and places it at (x, y). 0, 2261 (argument), 2262 (open) or 2263 (memory). */
WINKOVA_API int WINKOVA_CALL K_Get_Pcx(int x, int y, const char* filename) WINKOVA_NOEXCEPT;
/* Places the graphic pcxname stored in the printer at (x, y): 0 or 2301. */
WINKOVA_API int WINKOVA_CALL K_Load_Pcx(int x, int y, const char* pcxname) WINKOVA_NOEXCEPT;
/* Deletes the stored graphic pcxname (at the head of the next job): 0 or 2101. */
WINKOVA_API int WINKOVA_CALL K_Del_Pcx(const char* pcxname) WINKOVA_NOEXCEPT;

/* Draws the ellipse inscribed in width x height, its outline thickness dots wide inside it
 * (fill 1: solid black), downloads it as id_name and places it at (x, y). 0, 2161, 3000,
 * 3030 (no surface of that size), 3031 or 3032. */
WINKOVA_API int WINKOVA_CALL K_Draw_Ellipse(int x, int y, int width, int height, int thickness,
                                            int fill, const char* id_name) WINKOVA_NOEXCEPT;
/* The same for a line of that thickness across width x height: direction 0 from the top-left
 * to the bottom-right corner, 1 from the top-right to the bottom-left. 0, 2141, 3000, 3030,
 * 3031 or 3032. */
WINKOVA_API int WINKOVA_CALL K_Draw_Diagonal(int x, int y, int width, int height, int thickness,
                                             int direction, const char* id_name) WINKOVA_NOEXCEPT;

/* ===== TrueType text, soft fonts, Chinese bitmap fonts ================================== */

/* Renders `data` (8-bit text, lines cut at CR LF) in the host font FType (null: "Times New
 * Roman") FSize dots high (above 0 the cell, below 0 the em, 0 a default), downloads it as the
 * graphic `id_name` and places it at (x, y). Fspin 0 and 1 left to right, 2 reading downward,
 * 3 upside down, 4 reading upward; FWeight 0 to 900 (0: 400); FItalic, FUnline, FStrikeOut
 * non-zero for on. 0, 2441 (argument, or empty text), 3020 (Fspin), 3021 (FWeight). */
WINKOVA_API int WINKOVA_CALL K_Prn_Text_TrueType(int x, int y, int FSize, const char* FType,
                                                 int Fspin, int FWeight, int FItalic, int FUnline,
                                                 int FStrikeOut, const char* id_name,
                                                 const char* data) WINKOVA_NOEXCEPT;
/* The same with a separate height and average character width (FWidth 0: the face's own). */
WINKOVA_API int WINKOVA_CALL K_Prn_Text_TrueType_W(int x, int y, int FHeight, int FWidth,
                                                   const char* FType, int Fspin, int FWeight,
                                                   int FItalic, int FUnline, int FStrikeOut,
                                                   const char* id_name,
                                                   const char* data) WINKOVA_NOEXCEPT;
/* The same for Unicode text: format 1 UTF-16 little-endian, 2 UTF-16 big-endian, 3 UTF-8,
 * each ending in a 0 unit or byte; 0 by its byte-order mark (FF FE, FE FF, EF BB BF), which
 * stays part of the text. 2441 also for a format outside 0 to 3, no mark, or bad UTF-8. */
WINKOVA_API int WINKOVA_CALL K_Prn_Text_TrueType_Uni(int x, int y, int FSize, const char* FType,
                                                     int Fspin, int FWeight, int FItalic,
                                                     int FUnline, int FStrikeOut,
                                                     const char* id_name, const void* data,
                                                     int format) WINKOVA_NOEXCEPT;
/* K_Prn_Text_TrueType_Uni under its own name. */
WINKOVA_API int WINKOVA_CALL K_Prn_Text_TrueType_UniB(int x, int y, int FSize, const char* FType,
                                                      int Fspin, int FWeight, int FItalic,
                                                      int FUnline, int FStrikeOut,
                                                      const char* id_name, const void* data,
                                                      int format) WINKOVA_NOEXCEPT;

/* Makes soft font `font_id` ('a' to 'z') from the host font *logfont for a printer of `dpi`
 * (203 or 300) dots per inch (lfHeight scaled to lfHeight x dpi / 100 dots, lfWidth 0), with
 * the glyphs 32 to 127 and every byte 128 to 255 of `data`; queues its download and places
 * `data` in it as K_Prn_Text_SoftFont does. Sets logfont->lfEscapement to 0. 0, 2385
 * (argument), 2386 (the font cannot be made), 2387 (51200 bytes or more). */
WINKOVA_API int WINKOVA_CALL K_Make_SoftFont(int x, int y, int ori, int font_id, int hor_factor,
                                             int ver_factor, int dpi, LOGFONTA* logfont,
                                             const char* data) WINKOVA_NOEXCEPT;
/* Places `data` (null: empty; quotes and backslashes escaped) in soft font `font_id` that the
 * printer holds: rotation `ori` 0 to 3, multipliers 0 to 25. 0, or 2383 (argument). */
WINKOVA_API int WINKOVA_CALL K_Prn_Text_SoftFont(int x, int y, int ori, int font_id, int hor_factor,
                                                 int ver_factor, const char* data) WINKOVA_NOEXCEPT;

/* Opens the seven Chinese bitmap font files (STDFONT1.15 ... SPCFSUPP.24) in directory `path`:
 * 0, 2321 (no path) or 2322 to 2328 (that file cannot be opened; the ones before stay open). */
WINKOVA_API int WINKOVA_CALL K_Open_ChineseFont(const char* path) WINKOVA_NOEXCEPT;
/* Draws Big5 text `data` from the open Chinese font files, 15 dots high (fonttype 0) or 24
 * (fonttype 1), downloads it as the graphic `id_name` and places it at (x, y). 0, 2401
 * (argument, or empty text), 3010 (the seven font files are not all open). */
WINKOVA_API int WINKOVA_CALL K_Prn_Text_Chinese(int x, int y, int fonttype, const char* id_name,
                                                const char* data) WINKOVA_NOEXCEPT;

#if defined(__cplusplus)
}

/* A packed bitmap in memory (information header, colour table, pixels), downloaded as id_name
 * at nWidth x nHeight (0: its own) and placed at (x, y). Exported under its C++ name. 0, 2241
 * (argument, or a header that describes no sane picture) or 3065. */
WINKOVA_API int WINKOVA_CALL K_Get_Graphic_ColorBMP_Mem(int x, int y, int nWidth, int nHeight,
                                                        const char* id_name,
                                                        unsigned char* data) WINKOVA_NOEXCEPT;
#endif

#endif /* WINKOVA_H */
