{ The exports of winkova.dll and kovaport.dll for Delphi and Free Pascal:
  generated from include/winkova.h and portlib/include/kovaport.h by scripts/gen-api; do not edit.

  Every function is stdcall; texts are PAnsiChar (8-bit, the ANSI code page). A text a
  function returns belongs to the library: copy it (string(K_Get_DLL_Version(0))).
  The CDC of K_Set_PrinterDC must stay put while the library uses it. }
unit Winkova;

{$IFDEF FPC}{$MODE DELPHI}{$ENDIF}

interface

uses
  Windows;

const
  WinkovaDll = 'winkova.dll';
  KovaportDll = 'kovaport.dll';
  KOVA_OK = 0;
  KOVA_E_PORT_UNSUPPORTED_KIND = 1;
  KOVA_E_PORT_NAME_REQUIRED = 2;
  KOVA_E_PORT_BAD_NAME = 3;
  KOVA_E_PORT_NOT_FOUND = 4;
  KOVA_E_PORT_PERMISSION = 5;
  KOVA_E_PORT_BUSY = 6;
  KOVA_E_PORT_RESOLVE = 7;
  KOVA_E_PORT_REFUSED = 8;
  KOVA_E_PORT_TIMEOUT = 9;
  KOVA_E_PORT_UNREACHABLE = 10;
  KOVA_E_PORT_IO = 11;
  KOVA_E_PORT_NOT_OPEN = 12;
  KOVA_E_PORT_SERIAL_SETTINGS = 13;
  KOVA_E_PORT_QUEUE = 14;
  KOVA_E_PORT_LIBRARY = 15;
  KOVA_E_PORT_UNCONFIRMED = 16;
  KOVA_E_SHORT_WRITE = 1000;
  KOVA_E_MAXI_ARGUMENT = 2001;
  KOVA_E_PDF417_ARGUMENT = 2021;
  KOVA_E_PDF417_N_ARGUMENT = 2022;
  KOVA_E_DATAMATRIX_ARGUMENT = 2023;
  KOVA_E_QR_ARGUMENT = 2041;
  KOVA_E_SELECTION = 2061;
  KOVA_E_OPEN_MEMORY = 2065;
  KOVA_E_DEL_FORM_ARGUMENT = 2081;
  KOVA_E_DEL_PCX_ARGUMENT = 2101;
  KOVA_E_BOX_ARGUMENT = 2121;
  KOVA_E_DIAGONAL_ARGUMENT = 2141;
  KOVA_E_ELLIPSE_ARGUMENT = 2161;
  KOVA_E_LINE_ARGUMENT = 2181;
  KOVA_E_LINE_MODE = 2182;
  KOVA_E_ERROR_REPORTING_OPTION = 2201;
  KOVA_E_BMP_ARGUMENT = 2221;
  KOVA_E_BMP_MEM_ARGUMENT = 2241;
  KOVA_E_GET_PCX_ARGUMENT = 2261;
  KOVA_E_GET_PCX_OPEN = 2262;
  KOVA_E_GET_PCX_MEMORY = 2263;
  KOVA_E_INITIAL_SETTING_ARGUMENT = 2281;
  KOVA_E_INITIAL_SETTING_OPEN = 2282;
  KOVA_E_INITIAL_SETTING_MEMORY = 2284;
  KOVA_E_LOAD_PCX_ARGUMENT = 2301;
  KOVA_E_CHINESE_FONT_PATH = 2321;
  KOVA_E_CHINESE_FONT_FILE1 = 2322;
  KOVA_E_CHINESE_FONT_FILE2 = 2323;
  KOVA_E_CHINESE_FONT_FILE3 = 2324;
  KOVA_E_CHINESE_FONT_FILE4 = 2325;
  KOVA_E_CHINESE_FONT_FILE5 = 2326;
  KOVA_E_CHINESE_FONT_FILE6 = 2327;
  KOVA_E_CHINESE_FONT_FILE7 = 2328;
  KOVA_E_BARCODE_ARGUMENT = 2341;
  KOVA_E_BARCODE_HUMAN = 2342;
  KOVA_E_BARCODE_FORM_ARGUMENT = 2361;
  KOVA_E_BARCODE_FORM_HUMAN = 2362;
  KOVA_E_TEXT_ARGUMENT = 2381;
  KOVA_E_TEXT_MODE = 2382;
  KOVA_E_SOFT_FONT_TEXT_ARGUMENT = 2383;
  KOVA_E_SOFT_FONT_ARGUMENT = 2385;
  KOVA_E_SOFT_FONT_FAILED = 2386;
  KOVA_E_SOFT_FONT_TOO_LARGE = 2387;
  KOVA_E_CHINESE_TEXT_ARGUMENT = 2401;
  KOVA_E_TEXT_FORM_ARGUMENT = 2421;
  KOVA_E_TEXT_FORM_MODE = 2422;
  KOVA_E_TRUETYPE_ARGUMENT = 2441;
  KOVA_E_PRINT_FORM_ARGUMENT = 2461;
  KOVA_E_PRINT_FORM_COMMAS = 2462;
  KOVA_E_EXECUTE_FORM_ARGUMENT = 2463;
  KOVA_E_EXECUTE_FORM_COMMAS = 2464;
  KOVA_E_PRINT_MCOPY_ARGUMENT = 2481;
  KOVA_E_PRINT_OUT_ARGUMENT = 2501;
  KOVA_E_OPTION_ARGUMENT = 2521;
  KOVA_E_SYMBOL_ARGUMENT = 2541;
  KOVA_E_BACKFEED_OPTION = 2561;
  KOVA_E_BMP_SAVE_ARGUMENT = 2563;
  KOVA_E_BACKFEED_OFFSET = 2571;
  KOVA_E_CUT_PEEL_OFFSET = 2572;
  KOVA_E_DARKNESS = 2581;
  KOVA_E_DEBUG_DIALOG_VALUE = 2583;
  KOVA_E_DIRECTION = 2601;
  KOVA_E_FLASH_MEMORY = 2621;
  KOVA_E_SET_FORM_OPEN = 2641;
  KOVA_E_SET_FORM_MEMORY = 2642;
  KOVA_E_LABGAP = 2661;
  KOVA_E_LABWIDTH = 2681;
  KOVA_E_ORIGINPOINT = 2701;
  KOVA_E_PRNCOMPORT_BITS = 2721;
  KOVA_E_PRNCOMPORT_PARITY = 2722;
  KOVA_E_PRNCOMPORT_BAUD = 2723;
  KOVA_E_PRNCOMPORT_PC_ARGUMENT = 2741;
  KOVA_E_SPEED = 2761;
  KOVA_E_WRITE_DATA_NULL = 2770;
  KOVA_E_DATE_FORMAT = 2781;
  KOVA_E_TIME_FORMAT = 2791;
  KOVA_E_SMART_PRINT_ARGUMENT = 2795;
  KOVA_E_NO_PRINTER_DC = 3000;
  KOVA_E_PRINTER_DC_EXISTS = 3002;
  KOVA_E_CHINESE_FONT_FILES = 3010;
  KOVA_E_FONT_DIRECTION = 3020;
  KOVA_E_FONT_WEIGHT = 3021;
  KOVA_E_FONT_SIZE = 3022;
  KOVA_E_PATTERN_ARGUMENT = 3030;
  KOVA_E_BRUSH = 3031;
  KOVA_E_PEN = 3032;
  KOVA_E_BMP_OPEN = 3040;
  KOVA_E_BMP_FILE_HEADER = 3041;
  KOVA_E_BMP_FORMAT = 3042;
  KOVA_E_BMP_HEADER_MEMORY = 3043;
  KOVA_E_BMP_INFO_HEADER = 3044;
  KOVA_E_BMP_OS2 = 3045;
  KOVA_E_BMP_PIXEL_MEMORY = 3046;
  KOVA_E_BMP_COLOUR_TABLE = 3047;
  KOVA_E_BMP_OFFSET = 3048;
  KOVA_E_BMP_PIXELS = 3049;
  KOVA_E_DRAWING_CONTEXT = 3065;
  KOVA_E_BUFFER_GROWTH = 3070;
  KOVA_E_FONT_FILE_ARGUMENT = 3080;
  KOVA_E_FONT_FILE_OPEN = 3081;
  KOVA_E_FONT_FILE_FORMAT = 3082;
  KOVA_E_FONT_FILE_NAME = 3083;
  KOVA_E_TEXT_ENCODING_NAME = 3085;
  KOVA_E_TEXT_CHARACTER = 3086;
  KOVA_E_TEXT_NOT_UTF8 = 3087;
  KOVA_E_CHECK_POSITION = 3090;
  KOVA_E_CHECK_SIZE = 3091;
  KOVA_E_CHECK_FONT = 3092;
  KOVA_E_CHECK_THICKNESS = 3093;
  KOVA_E_CHECK_BARCODE_TYPE = 3094;
  KOVA_E_CHECK_BARCODE_DATA = 3095;
  KOVA_E_CHECK_SYMBOL_OPTION = 3096;
  KOVA_E_USB_LIST = 4001;
  KOVA_E_USB_NUMBER = 4002;
  KOVA_E_NET_LIST = 4003;
  KOVA_E_NET_NUMBER = 4004;

type
  { A device-context object of the window class library's layout: its vtable
    pointer (never read), the HDC drawn to, the attribute HDC. }
  TCDC = record
    vtable: Pointer;
    m_hDC: HDC;
    m_hAttribDC: HDC;
  end;
  PCDC = ^TCDC;
  PKovaPrinter = Pointer;
  PKovaPortConnection = Pointer;
  TKovaPortDestination = record
    scheme: Integer;
    kind: Integer;
    number: Integer;
    list: Integer;
    serial: Integer;
    baud_index: Integer;
    byte_size: Integer;
    parity: Integer;
    stop_bits: Integer;
    dsr: Integer;
    cts: Integer;
    xon_xoff: Integer;
    baud: Integer;
    delivery: Integer;
    name: array[0..4095] of AnsiChar;
    error: array[0..511] of AnsiChar;
  end;
  PKovaPortDestination = ^TKovaPortDestination;
  TKovaMessageBoxHandler = procedure(user: Pointer; title: PAnsiChar; text: PAnsiChar; kind: Integer); stdcall;
  TKovaJobHandler = function(user: Pointer; bytes: Pointer; length: Cardinal): Integer; stdcall;
  TKovaPortMessageHandler = procedure(user: Pointer; title: PAnsiChar; text: PAnsiChar; kind: Integer); cdecl;
  TKovaPortProgressHandler = procedure(user: Pointer; job: Word; done: Cardinal; total: Cardinal); cdecl;

// Installs the handler of every warning and version box, here and in the port library (it may
// block, for a dialog); null restores the default: on Linux one line "<title>: <text>" on
// standard error, on Windows the system's modal message box.
procedure KovaSetMessageBoxHandler(handler: TKovaMessageBoxHandler; user: Pointer); stdcall; external WinkovaDll name 'KovaSetMessageBoxHandler';
// Makes the faces of the TrueType or OpenType font file `path` (.ttf, .otf, or a .ttc
// collection) available to this process's host-font text beside the installed fonts, until it
// ends, and writes the family name of its first face (the face name that FType and lfFaceName
// take), in the locale's character set with its terminator, into `family` of `family_size`
// bytes (32 hold any; null and 0 when not wanted). Adding a file again is harmless. 0, 3080
// (null or empty path, family_size below 0, too small, or null with a size), 3081 (the file
// cannot be opened or read), 3082 (not such a font, or cut short) or 3083 (a family name no
// face name can hold); on failure nothing is added and `family` is untouched.
function KovaAddFontFile(path: PAnsiChar; family: PAnsiChar; family_size: Integer): Integer; stdcall; external WinkovaDll name 'KovaAddFontFile';
// Resets the library state and opens a connection of the port library's kind `selection` (0..6,
// 10..13) named `filename`. 0, 2061 (selection), 2065 (memory) or the port's code.
function K_CreatePrn(selection: Integer; filename: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_CreatePrn';
// Closes the connection and releases the buffers, font files and library-made device context.
procedure K_ClosePrn; stdcall; external WinkovaDll name 'K_ClosePrn';
// Uses the caller's device context for rendering (never released by the library); 1, or 0 for
// null.
function K_Set_PrinterDC(pDC: PCDC): Integer; stdcall; external WinkovaDll name 'K_Set_PrinterDC';
// Stores the read timeout and the write timeout (ms) handed to the port at the next open.
procedure K_Set_CommTimeout(first: Integer; second: Integer); stdcall; external WinkovaDll name 'K_Set_CommTimeout';
// Reads the two timeouts; either pointer may be null.
procedure K_Get_CommTimeout(first: PInteger; second: PInteger); stdcall; external WinkovaDll name 'K_Get_CommTimeout';
// A new printer, not connected; null when out of memory.
function KovaPrinterCreate: PKovaPrinter; stdcall; external WinkovaDll name 'KovaPrinterCreate';
// Makes `printer` the calling thread's printer (null: the process's default one); returns the
// thread's previous one (null for the default).
function KovaPrinterSelect(printer: PKovaPrinter): PKovaPrinter; stdcall; external WinkovaDll name 'KovaPrinterSelect';
// Closes the printer's connection and frees it; a thread that had it selected must select
// another before its next call. Null does nothing: the default printer stays.
procedure KovaPrinterDestroy(printer: PKovaPrinter); stdcall; external WinkovaDll name 'KovaPrinterDestroy';
// Starts afresh as K_CreatePrn does, with `handler` as the connection instead of a port: no
// port is opened, any open one is closed. The connection lasts until K_ClosePrn or the next
// open. 0, 2061 (null handler: nothing opened or closed) or 2065 (memory).
function KovaCreateMemoryPrn(handler: TKovaJobHandler; user: Pointer): Integer; stdcall; external WinkovaDll name 'KovaCreateMemoryPrn';
// Network delivery (kind 13) of the calling thread's printer, from its next print on, kept
// across K_CreatePrn: when a print counts as done. KOVA_DELIVERY_ACKNOWLEDGED (the default):
// over a connection kept open, once the printer's system acknowledged every byte; a reset found
// later is reported and nothing is sent twice. KOVA_DELIVERY_CONFIRMED: over a connection of
// its own per job, once the printer closed it having read everything; otherwise the print fails
// (1000) and the next one sends the job again whole. Returns the mode before, or -1 for another
// value (nothing changed).
function KovaSetNetworkDelivery(mode: Integer): Integer; stdcall; external WinkovaDll name 'KovaSetNetworkDelivery';
// Prints the label `labset` times: 0, 2501 (labset below 1), 1000 (the port took less: the job
// stays queued whole and goes first with the next print call, while the label is finished; a
// print call with nothing composed since sends the queued job alone), 12 (no connection is
// open: the job stays queued as for 1000) or 3070 (out of memory: nothing sent, the label as it
// was).
function K_Print_Out(labset: Integer): Integer; stdcall; external WinkovaDll name 'K_Print_Out';
// Prints `labset` label sets of `copies` copies each: 0, 2481, or 1000, 12 and 3070 as
// K_Print_Out.
function K_Print_MCopy(labset: Integer; copies: Integer): Integer; stdcall; external WinkovaDll name 'K_Print_MCopy';
// Switches the library's warning boxes (1 on, 0 off): 0, or 2583 for any other value.
function K_Set_DebugDialog(nEnable: Integer): Integer; stdcall; external WinkovaDll name 'K_Set_DebugDialog';
// Switches the port library's error dialogs (non-zero on); returns 0.
function K_Set_ErrorDlg(nShow: Integer): Integer; stdcall; external WinkovaDll name 'K_Set_ErrorDlg';
// Switches the port library's progress display (non-zero on), now and at every open; returns 0.
function K_Set_ProcessDlg(nShow: Integer): Integer; stdcall; external WinkovaDll name 'K_Set_ProcessDlg';
// "Version: 4.12 BW" (shown in a box when nShowMessage is 1), or null for a value not 0 or 1.
// The text belongs to the library and is overwritten by the next call.
function K_Get_DLL_Version(nShowMessage: Integer): PAnsiChar; stdcall; external WinkovaDll name 'K_Get_DLL_Version';
// 412 (shown in a box when nShowMessage is 1), or 0 for a value not 0 or 1.
function K_Get_DLL_VersionA(nShowMessage: Integer): Integer; stdcall; external WinkovaDll name 'K_Get_DLL_VersionA';
// What return code `code` means, in English, as the return codes' page says: the function and
// the argument or step that failed ("K_Draw_Box: a position or corner below 0"), the port
// library's reason for its codes 1 to 15; "success" for 0, an empty text for a number that is
// no code. The text is the library's and is never freed.
function KovaErrorText(code: Integer): PAnsiChar; stdcall; external WinkovaDll name 'KovaErrorText';
// Resets the library state and opens a connection by port type: 0 an existing device or file, 1
// parallel port nPort, 2 the port library's kind nPort, 3 a file, 4 a USB printer by number, 5
// a network printer by address, 6 a print queue (null: the default). 0, 2065 (memory) or the
// port's code; a type outside 0..6 opens nothing and gives the port's "unsupported kind".
function K_CreatePort(nPortType: Integer; nPort: Integer; filename: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_CreatePort';
// Opens USB printer nPort (1-based) of the last K_GetUSBBufferLen: 0, 4002 or as K_CreatePort.
function K_CreateUSBPort(nPort: Integer): Integer; stdcall; external WinkovaDll name 'K_CreateUSBPort';
// Opens network printer nPort (1-based) of the last K_GetNetPrinterBufferLen: 0, 4004 or as
// K_CreatePort.
function K_CreateNetPort(nPort: Integer): Integer; stdcall; external WinkovaDll name 'K_CreateNetPort';
// Counts the USB printers afresh; the length of their name list (names separated by line feeds)
// without its terminator, 0 when there are none. K_EnumUSB needs that length + 1.
function K_GetUSBBufferLen: Integer; stdcall; external WinkovaDll name 'K_GetUSBBufferLen';
// Writes the USB name list and its terminator into pbuf, which must hold K_GetUSBBufferLen() +
// 1 bytes: 0, or 4001 for an empty list or a null pbuf.
function K_EnumUSB(pbuf: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_EnumUSB';
// Name and device path of USB printer nPort. Each text is written, and its length stored in
// *pDeviceNameLen / *pDevicePathLen, only when it fits that many bytes with its terminator;
// otherwise the buffer and the length stay as they are. Null length pointers skip a text. 0, or
// 4002 for a number outside the last count.
function K_GetUSBDeviceInfo(nPort: Integer; pDeviceName: PAnsiChar; pDeviceNameLen: PInteger; pDevicePath: PAnsiChar; pDevicePathLen: PInteger): Integer; stdcall; external WinkovaDll name 'K_GetUSBDeviceInfo';
// As K_GetUSBBufferLen, for the network printers.
function K_GetNetPrinterBufferLen: Integer; stdcall; external WinkovaDll name 'K_GetNetPrinterBufferLen';
// As K_EnumUSB, for the network printers (pbuf of K_GetNetPrinterBufferLen() + 1 bytes): 0 or
// 4003.
function K_EnumNetPrinter(pbuf: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_EnumNetPrinter';
// Host serial settings through the port library: baud index 0..15, byte size 0/7/8, parity
// 0..2, stop bits 0..2, DSR, CTS and XON/XOFF 0 or 1. The port's result, or 2741.
function K_Set_Prncomport_PC(nBaudRate: Integer; nByteSize: Integer; nParity: Integer; nStopBits: Integer; nDsr: Integer; nCts: Integer; nXonXoff: Integer): Integer; stdcall; external WinkovaDll name 'K_Set_Prncomport_PC';
// The printer's serial settings, sent with the next job: baud 11, 19, 24, 38, 48, 57 or 96,
// parity 'E', 'N' or 'O', data 7 or 8, stop 1 or 2. 0, 2721 (data, stop), 2723 (baud) or 2722.
function K_Set_Prncomport(baud: Integer; parity: AnsiChar; data: Integer; stop: Integer): Integer; stdcall; external WinkovaDll name 'K_Set_Prncomport';
// Raw bytes: written at once as job 1 when IsImmediate is non-zero (0, or 1000 when the port
// took fewer, 12 when no connection is open), else queued ahead of the next job (0). 2770 for a
// null pbuf.
function K_WriteData(IsImmediate: Integer; pbuf: Pointer; length: Cardinal): Integer; stdcall; external WinkovaDll name 'K_WriteData';
// Reads up to length bytes, polling for at most dwTimeoutms milliseconds (at least one read);
// the number read. Bytes beyond it are untouched. 0 for a null pbuf.
function K_ReadData(pbuf: Pointer; length: Cardinal; dwTimeoutms: Cardinal): Cardinal; stdcall; external WinkovaDll name 'K_ReadData';
// One read of at most nMax bytes, without waiting beyond the port's read timeout: the port's
// count (0 for a null pbuf).
function K_GetPrinterResponse(pbuf: Pointer; nMax: Integer): Integer; stdcall; external WinkovaDll name 'K_GetPrinterResponse';
// Queues the printer reset "^@" in the label; returns 0.
function K_ResetPrinter: Integer; stdcall; external WinkovaDll name 'K_ResetPrinter';
// Switches the printer's feed mode at once (nMode non-zero on): 0, or 1000.
function K_TFeedMode(nMode: Integer): Integer; stdcall; external WinkovaDll name 'K_TFeedMode';
// Runs the printer's feed test at once: 0, or 1000.
function K_TFeedTest: Integer; stdcall; external WinkovaDll name 'K_TFeedTest';
// Sets the printer's error reporting with the label: option 'N' or 'S' (any case); 0 or 2201.
function K_Error_Reporting(option: AnsiChar): Integer; stdcall; external WinkovaDll name 'K_Error_Reporting';
// Label length and gap, in dots, both 0 or more: "Q" lablength "," gaplength. 0 or 2661.
function K_Set_Labgap(lablength: Integer; gaplength: Integer): Integer; stdcall; external WinkovaDll name 'K_Set_Labgap';
// Label width in dots, 0 or more: "q" labwidth. 0 or 2681.
function K_Set_Labwidth(labwidth: Integer): Integer; stdcall; external WinkovaDll name 'K_Set_Labwidth';
// Origin of the coordinates in dots, both 0 or more: "R" hor "," ver. 0 or 2701.
function K_Set_Originpoint(hor: Integer; ver: Integer): Integer; stdcall; external WinkovaDll name 'K_Set_Originpoint';
// Print direction 'B' or 'T', either case: "Z" direction. 0 or 2601.
function K_Set_Direction(direction: AnsiChar): Integer; stdcall; external WinkovaDll name 'K_Set_Direction';
// Darkness 0 to 15: "D" darkness. 0 or 2581.
function K_Set_Darkness(darkness: Integer): Integer; stdcall; external WinkovaDll name 'K_Set_Darkness';
// Print speed 0 to 8: "S" speed. 0 or 2761.
function K_Set_Speed(speed: Integer): Integer; stdcall; external WinkovaDll name 'K_Set_Speed';
// Back-feed mode 'B' or 'F', either case: "J" option. 0 or 2561.
function K_Set_Backfeed(option: AnsiChar): Integer; stdcall; external WinkovaDll name 'K_Set_Backfeed';
// Back-feed offset -127 to 127: ESC "KIZZQ" offset. 0 or 2571.
function K_Set_Backfeed_Offset(offset: Integer): Integer; stdcall; external WinkovaDll name 'K_Set_Backfeed_Offset';
// Cut or peel position offset -128 to 127: ESC "KI;" offset. 0 or 2572.
function K_Set_CutPeel_Offset(offset: Integer): Integer; stdcall; external WinkovaDll name 'K_Set_CutPeel_Offset';
// Printer option `object` 1..6 ("O", "OD", "OD,C1", "OD,N", "OC1", "ON") in the label body. 0
// or 2521.
function K_Select_Option(Aobject: Integer): Integer; stdcall; external WinkovaDll name 'K_Select_Option';
// As K_Select_Option with the value p 1..255 for objects 3 and 5 (checked for all). 0 or 2521.
function K_Select_Option2(Aobject: Integer; p: Integer): Integer; stdcall; external WinkovaDll name 'K_Select_Option2';
// Symbol set: "I" num_bit (7 or 8) "," symbol (0..8 for 7 bits, 0..5 for 8) "," country in
// three digits. 0 or 2541.
function K_Select_Symbol(num_bit: Integer; symbol: Integer; country: Integer): Integer; stdcall; external WinkovaDll name 'K_Select_Symbol';
// As K_Select_Symbol with the set named by the first two characters of Symbol (not null). 0 or
// 2541.
function K_Select_Symbol2(num_bit: Integer; Symbol: PAnsiChar; KDUcountry: Integer): Integer; stdcall; external WinkovaDll name 'K_Select_Symbol2';
// The character set of the calling thread's printer's text: "bytes" (or null: the default), the
// bytes as given; "UTF-8"; "system", the program's own (the ANSI code page on Windows, the
// locale's on Linux). Under UTF-8 and system, the text of K_Prn_Text, K_Prn_Text_A and
// K_Prn_Text_Form is converted to the symbol set the printer was last told (K_Select_Symbol,
// code page 437 after an open), a character it cannot print failing the call with 3086 and a
// box, text that is not UTF-8 with 3087. Kept across opens. 0 or 3085 (another name).
function KovaSetTextEncoding(encoding: PAnsiChar): Integer; stdcall; external WinkovaDll name 'KovaSetTextEncoding';
// Validation of the calling thread's printer's elements, 1 on and 0 off (the default), kept
// across opens: while on, each text, barcode, symbol, box and line is checked before it is
// composed against the label's width, length and origin as set (K_Set_Labwidth, K_Set_Labgap,
// K_Set_Originpoint; nothing is checked against one not set), the printer's fonts, box lines,
// barcode types and symbol options, and, where libzint is installed (not on Windows), the
// barcode's data as libzint encodes it. An element the printer would not take adds nothing and
// fails its call with a code 3090 to 3096 and a box naming the argument and why. Returns the
// setting before, or -1 for another value (nothing changed).
function KovaSetValidation(on: Integer): Integer; stdcall; external WinkovaDll name 'KovaSetValidation';
// Asks the printer to print its configuration ("U") with the label.
procedure K_Prn_Configuration; stdcall; external WinkovaDll name 'K_Prn_Configuration';
// Printer memory selection 0..10: its commands go ahead of the next job; 4 to 7 also close the
// next stored form with the other memory. 0 or 2621.
function K_Set_FlashMemory(flash_memory: Integer): Integer; stdcall; external WinkovaDll name 'K_Set_FlashMemory';
// Label length and gap (both 0 or more) in the escape-framed block of text commands, in the
// label body. 0 or 2795.
function K_Set_LabelForSmartPrint(lablength: Integer; gaplength: Integer): Integer; stdcall; external WinkovaDll name 'K_Set_LabelForSmartPrint';
// Commands sent once ahead of the next job: Type 0 the text Source and CR LF, Type 1 the file
// named Source, whole and unchanged. 0, 2281 (arguments), 2282 (file cannot be opened or read)
// or 2284 (memory).
function K_Initial_Setting(AType: Integer; Source: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Initial_Setting';
// Sends the form file formfile, whole and unchanged, ahead of the next job. 0, 2641 (the file
// cannot be opened or read) or 2642 (memory).
function K_Set_Form(formfile: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Set_Form';
// Names the form the label is stored as by K_Print_Form_Save (READER and TEMP are stored and
// printed in their own ways); replaces the form header with its store lines. Null: no change.
// Out of memory: no change, and K_Print_Form_Save returns 3070 until a K_Set_Form_New succeeds.
procedure K_Set_Form_New(name: PAnsiChar); stdcall; external WinkovaDll name 'K_Set_Form_New';
// Deletes the stored form formname with the next job ("FK"). 0 or 2081 (null or empty name).
function K_Del_Form(formname: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Del_Form';
// Recalls form form_out with the values of var (comma-separated, ";," for a comma in a value;
// null is an empty list) as part of the label; the next print call prints it. 0, 2463 (no name)
// or 2464 (two adjacent commas in var).
function K_Execute_Form(form_out: PAnsiChar; Avar: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Execute_Form';
// Sends the label body, then recalls form form_out with the values of var and prints labset
// sets of copies copies at once. 0, 1000 (the port took less: queued as with K_Print_Out; the
// same recall again with nothing composed since is its retry and sends the queued job alone),
// 2461 (labset or copies below 1, no name) or 2462 (two adjacent commas in var).
function K_Print_Form(labset: Integer; copies: Integer; form_out: PAnsiChar; Avar: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Print_Form';
// Stores the label as the form named by K_Set_Form_New (TEMP: and prints it); once stored,
// prints it again with the values fed since. 0, 1000 (the port took less: the job stays queued
// whole and the form counts as stored, by whichever print call sends the queue) or 3070 (out of
// memory, or the last K_Set_Form_New ran out of it).
function K_Print_Form_Save(labset: Integer; copies: Integer): Integer; stdcall; external WinkovaDll name 'K_Print_Form_Save';
// Text in printer font `font` at x, y (0 or more), rotation ori 0..3, multipliers 1..24, mode
// 'N' or 'R' (either case). Data ending in a counter suffix such as "0001<+1>" becomes a
// printer-side counter with that start value and step. The data is sent byte for byte: a double
// quote in it ends the printer's text early; use K_Prn_Text_A for text that is not the
// program's own. 0, 2381 (position, rotation, multiplier or null data) or 2382 (mode).
function K_Prn_Text(x: Integer; y: Integer; ori: Integer; font: Integer; hor_factor: Integer; ver_factor: Integer; mode: AnsiChar; data: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Prn_Text';
// As K_Prn_Text, without a log entry, with multipliers 0..25, and with a backslash sent before
// every double quote and backslash of the data: the form for any text.
function K_Prn_Text_A(x: Integer; y: Integer; ori: Integer; font: Integer; hor_factor: Integer; ver_factor: Integer; mode: AnsiChar; data: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Prn_Text_A';
// A barcode of symbology `type` (sent as given, e.g. "1", "3", "E30") at x, y (0 or more),
// rotation ori 0..3, narrow and wide element widths and bar height in dots, human-readable line
// 'B' or 'N' (either case). Width rules: narrow at most width and none of the three 0; types
// "2" "2C" "2D" "2G" "2M" "3" "3C" "K" also need narrow unequal to width; types "R14" "RL" "RS"
// "RT" "RSO" "REX" need only narrow at most 10 (and "REX" an even width up to 22). Data ending
// in a counter suffix such as "0001<+1>" becomes a printer-side counter. The data is sent byte
// for byte; use K_Prn_Barcode_A for data that is not the program's own. 0, 2341 (position,
// rotation, a width rule, null type or data) or 2342 (human flag).
function K_Prn_Barcode(x: Integer; y: Integer; ori: Integer; Atype: PAnsiChar; narrow: Integer; width: Integer; height: Integer; human: AnsiChar; data: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Prn_Barcode';
// As K_Prn_Barcode, without a log entry, with only narrow, width and height 1 or more checked,
// and with a backslash sent before every double quote and backslash of the data.
function K_Prn_Barcode_A(x: Integer; y: Integer; ori: Integer; Atype: PAnsiChar; narrow: Integer; width: Integer; height: Integer; human: AnsiChar; data: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Prn_Barcode_A';
// QR Code at x, y (0 or more). Options left out when outside their values: model 1 or 2, scale
// 1..99, error level 'L' 'M' 'Q' 'H', data input 'A' or 'M' (letters in either case), and
// structured append symbol c of d (both 1..16) with parity p (0..255). The printer encodes the
// symbol; in all two-dimensional symbols the data is sent quoted and as given (a double quote
// in it ends the printer's text). 0 or 2041 (position or null data).
function K_Bar2d_QR(x: Integer; y: Integer; model: Integer; scale: Integer; error: AnsiChar; dinput: AnsiChar; c: Integer; d: Integer; p: Integer; data: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Bar2d_QR';
// PDF417 at x, y (0 or more): w and v (0 or more) follow the "P", then the options s (0..8), c
// (0..1), x = px (2..9), y = py (4..99), r and l (0 or more), t (0..1) and o (0..3), each sent
// behind its letter. 0 or 2021.
function K_Bar2d_PDF417(x: Integer; y: Integer; w: Integer; v: Integer; s: Integer; c: Integer; px: Integer; py: Integer; r: Integer; l: Integer; t: Integer; o: Integer; data: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Bar2d_PDF417';
// PDF417 at x, y (0 or more) with w and h (0..999), then the printer's further options as text,
// sent as given (null for none). 0 or 2022.
function K_Bar2d_PDF417_N(x: Integer; y: Integer; w: Integer; h: Integer; pParameter: PAnsiChar; data: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Bar2d_PDF417_N';
// MaxiCode at x, y; cl, cc and pc (all 0 or more) are sent inside the quoted text, before the
// data. 0 or 2001.
function K_Bar2d_Maxi(x: Integer; y: Integer; cl: Integer; cc: Integer; pc: Integer; data: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Bar2d_Maxi';
// Data Matrix at x, y (0 or more): columns l and rows r (0..49), sent as "c" l and "r" r, h
// (1..40) as "h" h, and v 1 to add the "v" option (0 without). 0 or 2023.
function K_Bar2d_DataMatrix(x: Integer; y: Integer; r: Integer; l: Integer; h: Integer; v: Integer; data: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Bar2d_DataMatrix';
// A box from the corner x, y to the corner hor_dots, ver_dots (all 0 or more), its lines
// `thickness` dots wide (sent as given). 0 or 2121.
function K_Draw_Box(x: Integer; y: Integer; thickness: Integer; hor_dots: Integer; ver_dots: Integer): Integer; stdcall; external WinkovaDll name 'K_Draw_Box';
// A horizontal or vertical bar at x, y of hor_dots by ver_dots (all 0 or more), drawn in mode
// 'E' (exclusive or), 'O' (black) or 'W' (white), either case. 0, 2181 (numbers) or 2182
// (mode).
function K_Draw_Line(mode: AnsiChar; x: Integer; y: Integer; hor_dots: Integer; ver_dots: Integer): Integer; stdcall; external WinkovaDll name 'K_Draw_Line';
// The printer's date format for fields named TD: up to three items, each 0 (end of the list), 1
// "y2", 2 "y4", 3 "me", 4 "mn" or 5 "dd", the second behind separator1 (a space or above), the
// third behind separator2 (none when it is NUL). 0 or 2781.
function K_Define_Date(item1: Integer; separator1: AnsiChar; item2: Integer; separator2: AnsiChar; item3: Integer): Integer; stdcall; external WinkovaDll name 'K_Define_Date';
// The printer's time format for fields named TT: items 0 (end), 1 "h", 2 "m", 3 "s", separated
// as for K_Define_Date, with "+" added when plus is 1 (plus 0 or 1). 0 or 2791.
function K_Define_Time(item1: Integer; separator1: AnsiChar; item2: Integer; separator2: AnsiChar; item3: Integer; plus: Integer): Integer; stdcall; external WinkovaDll name 'K_Define_Time';
// A text element of a stored form (see K_Print_Form_Save), at a position and with multipliers
// as K_Prn_Text_A (0..25), mode 'N' or 'R'. While the form is being defined: with length above
// 0 the call defines a field of that width with the prompt data and feeds var_data as its first
// value: step 0 a form variable (V00 to V99), any other step a counter with that increment, its
// number written to *counter_no; the element refers to that field. With length 0 or less and
// var_data null it refers to the last form variable (step 0), the counter *counter_no (step
// above 0), the date (-1) or the time (-2); with var_data given it prints data, quoted byte for
// byte. Once the form is stored, a call that defines a field (length above 0) only feeds
// var_data for the next recall, and a plain element adds nothing. 0, 2421 (numbers, null data,
// no value for a definition, no field to refer to, a 101st form variable) or 2422 (mode).
function K_Prn_Text_Form(x: Integer; y: Integer; ori: Integer; font: Integer; hor_factor: Integer; ver_factor: Integer; mode: AnsiChar; data: PAnsiChar; step: Integer; length: Integer; var_data: PAnsiChar; counter_no: PInteger): Integer; stdcall; external WinkovaDll name 'K_Prn_Text_Form';
// A barcode element of a stored form, as K_Prn_Text_Form, with a position and widths as
// K_Prn_Barcode_A (narrow, width and height 1 or more) and human 'B' or 'N'. 0, 2361 (as 2421,
// and a null type) or 2362 (human flag).
function K_Prn_Barcode_Form(x: Integer; y: Integer; ori: Integer; Atype: PAnsiChar; narrow: Integer; width: Integer; height: Integer; human: AnsiChar; data: PAnsiChar; step: Integer; length: Integer; var_data: PAnsiChar; counter_no: PInteger): Integer; stdcall; external WinkovaDll name 'K_Prn_Barcode_Form';
// Reads the BMP file `filename`, downloads it under the file's name (after the last '\\' or
// '/', up to the last '.'; in a path without either, up to the first '.') and places it at (x,
// y). 0, 2221 (argument), 3040 to 3049 (the file), 3065 (no drawing surface).
function K_Get_Graphic_ColorBMP(x: Integer; y: Integer; filename: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Get_Graphic_ColorBMP';
// The same, stretched to nWidth x nHeight (0 keeps the picture's own), turned by rotate (0
// none, 1 a quarter turn clockwise, 2 a half turn, 3 a quarter turn counter-clockwise) and
// downloaded as id_name.
function K_Get_Graphic_ColorBMPEx(x: Integer; y: Integer; nWidth: Integer; nHeight: Integer; rotate: Integer; id_name: PAnsiChar; filename: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Get_Graphic_ColorBMPEx';
// The same for a bitmap the caller keeps: 0, 2221, 3042 (not a bitmap) or 3065.
function K_Get_Graphic_ColorBMP_HBitmap(x: Integer; y: Integer; nWidth: Integer; nHeight: Integer; rotate: Integer; id_name: PAnsiChar; bitmap: HBITMAP): Integer; stdcall; external WinkovaDll name 'K_Get_Graphic_ColorBMP_HBitmap';
// Switches the diagnostic 1-bit BMP copy of every encoded graphic (nSave 1 on, 0 off) to the
// file pstrBMPFName (copied). 0, or 2563 (nSave not 0 or 1, a null or empty name), which shows
// its box whatever the dialog switch.
function K_Set_BMPSave(nSave: Integer; pstrBMPFName: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Set_BMPSave';
// Downloads the file `filename` byte for byte under its name (the file name up to its first
// '.') and places it at (x, y). 0, 2261 (argument), 2262 (open) or 2263 (memory).
function K_Get_Pcx(x: Integer; y: Integer; filename: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Get_Pcx';
// Places the graphic pcxname stored in the printer at (x, y): 0 or 2301.
function K_Load_Pcx(x: Integer; y: Integer; pcxname: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Load_Pcx';
// Deletes the stored graphic pcxname (at the head of the next job): 0 or 2101.
function K_Del_Pcx(pcxname: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Del_Pcx';
// Draws the ellipse inscribed in width x height, its outline thickness dots wide inside it
// (fill 1: solid black), downloads it as id_name and places it at (x, y). 0, 2161, 3000, 3030
// (no surface of that size), 3031 or 3032.
function K_Draw_Ellipse(x: Integer; y: Integer; width: Integer; height: Integer; thickness: Integer; fill: Integer; id_name: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Draw_Ellipse';
// The same for a line of that thickness across width x height: direction 0 from the top-left to
// the bottom-right corner, 1 from the top-right to the bottom-left. 0, 2141, 3000, 3030, 3031
// or 3032.
function K_Draw_Diagonal(x: Integer; y: Integer; width: Integer; height: Integer; thickness: Integer; direction: Integer; id_name: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Draw_Diagonal';
// A packed bitmap in memory (information header, colour table, pixels), downloaded as id_name
// at nWidth x nHeight (0: its own) and placed at (x, y). Exported under its C++ name. 0, 2241
// (argument, or a header that describes no sane picture) or 3065.
{$IFDEF WIN64}
function K_Get_Graphic_ColorBMP_Mem(x: Integer; y: Integer; nWidth: Integer; nHeight: Integer; id_name: PAnsiChar; data: PByte): Integer; stdcall; external WinkovaDll name '?K_Get_Graphic_ColorBMP_Mem@@YAHHHHHPEBDPEAE@Z';
{$ELSE}
function K_Get_Graphic_ColorBMP_Mem(x: Integer; y: Integer; nWidth: Integer; nHeight: Integer; id_name: PAnsiChar; data: PByte): Integer; stdcall; external WinkovaDll name '?K_Get_Graphic_ColorBMP_Mem@@YGHHHHHPBDPAE@Z';
{$ENDIF}
// Renders `data` (8-bit text, lines cut at CR LF) in the host font FType (null: "Times New
// Roman") FSize dots high (above 0 the cell, below 0 the em, 0 a default), downloads it as the
// graphic `id_name` and places it at (x, y). Fspin 0 and 1 left to right, 2 reading downward, 3
// upside down, 4 reading upward; FWeight 0 to 900 (0: 400); FItalic, FUnline, FStrikeOut non-
// zero for on. 0, 2441 (argument, or empty text), 3020 (Fspin), 3021 (FWeight).
function K_Prn_Text_TrueType(x: Integer; y: Integer; FSize: Integer; FType: PAnsiChar; Fspin: Integer; FWeight: Integer; FItalic: Integer; FUnline: Integer; FStrikeOut: Integer; id_name: PAnsiChar; data: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Prn_Text_TrueType';
// The same with a separate height and average character width (FWidth 0: the face's own).
function K_Prn_Text_TrueType_W(x: Integer; y: Integer; FHeight: Integer; FWidth: Integer; FType: PAnsiChar; Fspin: Integer; FWeight: Integer; FItalic: Integer; FUnline: Integer; FStrikeOut: Integer; id_name: PAnsiChar; data: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Prn_Text_TrueType_W';
// The same for Unicode text: format 1 UTF-16 little-endian, 2 UTF-16 big-endian, 3 UTF-8, each
// ending in a 0 unit or byte; 0 by its byte-order mark (FF FE, FE FF, EF BB BF), which stays
// part of the text. 2441 also for a format outside 0 to 3, no mark, or bad UTF-8.
function K_Prn_Text_TrueType_Uni(x: Integer; y: Integer; FSize: Integer; FType: PAnsiChar; Fspin: Integer; FWeight: Integer; FItalic: Integer; FUnline: Integer; FStrikeOut: Integer; id_name: PAnsiChar; data: Pointer; format: Integer): Integer; stdcall; external WinkovaDll name 'K_Prn_Text_TrueType_Uni';
// K_Prn_Text_TrueType_Uni under its own name.
function K_Prn_Text_TrueType_UniB(x: Integer; y: Integer; FSize: Integer; FType: PAnsiChar; Fspin: Integer; FWeight: Integer; FItalic: Integer; FUnline: Integer; FStrikeOut: Integer; id_name: PAnsiChar; data: Pointer; format: Integer): Integer; stdcall; external WinkovaDll name 'K_Prn_Text_TrueType_UniB';
// Makes soft font `font_id` ('a' to 'z') from the host font *logfont for a printer of `dpi`
// (203 or 300) dots per inch (lfHeight scaled to lfHeight x dpi / 100 dots, lfWidth 0), with
// the glyphs 32 to 127 and every byte 128 to 255 of `data`; queues its download and places
// `data` in it as K_Prn_Text_SoftFont does. Sets logfont->lfEscapement to 0. 0, 2385
// (argument), 2386 (the font cannot be made), 2387 (51200 bytes or more).
function K_Make_SoftFont(x: Integer; y: Integer; ori: Integer; font_id: Integer; hor_factor: Integer; ver_factor: Integer; dpi: Integer; logfont: PLogFontA; data: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Make_SoftFont';
// Places `data` (null: empty; quotes and backslashes escaped) in soft font `font_id` that the
// printer holds: rotation `ori` 0 to 3, multipliers 0 to 25. 0, or 2383 (argument).
function K_Prn_Text_SoftFont(x: Integer; y: Integer; ori: Integer; font_id: Integer; hor_factor: Integer; ver_factor: Integer; data: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Prn_Text_SoftFont';
// Opens the seven Chinese bitmap font files (STDFONT1.15 ... SPCFSUPP.24) in directory `path`:
// 0, 2321 (no path) or 2322 to 2328 (that file cannot be opened; the ones before stay open).
function K_Open_ChineseFont(path: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Open_ChineseFont';
// Draws Big5 text `data` from the open Chinese font files, 15 dots high (fonttype 0) or 24
// (fonttype 1), downloads it as the graphic `id_name` and places it at (x, y). 0, 2401
// (argument, or empty text), 3010 (the seven font files are not all open).
function K_Prn_Text_Chinese(x: Integer; y: Integer; fonttype: Integer; id_name: PAnsiChar; data: PAnsiChar): Integer; stdcall; external WinkovaDll name 'K_Prn_Text_Chinese';
function PortConnectionCreate: PKovaPortConnection; stdcall; external KovaportDll name 'PortConnectionCreate';
function PortConnectionSelect(connection: PKovaPortConnection): PKovaPortConnection; stdcall; external KovaportDll name 'PortConnectionSelect';
procedure PortConnectionDestroy(connection: PKovaPortConnection); stdcall; external KovaportDll name 'PortConnectionDestroy';
function PortSetTimeouts(reserved_a: Integer; reserved_b: Integer; read_ms: Integer; connect_ms: Integer; write_stall_ms: Integer): Integer; stdcall; external KovaportDll name 'PortSetTimeouts';
function PortOpen(kind: Integer; name: PAnsiChar; reserved1: Integer; reserved2: Integer; reserved3: Integer; reserved4: Integer; reserved5: Integer; reserved6: Integer; reserved7: Integer; flags: Integer): Integer; stdcall; external KovaportDll name 'PortOpen';
function PortOpenNumber(port: Integer; reserved1: Integer; reserved2: Integer; reserved3: Integer; reserved4: Integer; reserved5: Integer; reserved6: Integer; reserved7: Integer; flags: Integer): Integer; stdcall; external KovaportDll name 'PortOpenNumber';
function PortClose: Integer; stdcall; external KovaportDll name 'PortClose';
function PortWrite(job: Word; count: Cardinal; bytes: Pointer; mode: Integer): Cardinal; stdcall; external KovaportDll name 'PortWrite';
function PortSetNetworkDelivery(mode: Integer): Integer; stdcall; external KovaportDll name 'PortSetNetworkDelivery';
function PortLastError: Integer; stdcall; external KovaportDll name 'PortLastError';
function PortRead(buffer: Pointer; max: Integer): Integer; stdcall; external KovaportDll name 'PortRead';
procedure PortErrorDialogOn; stdcall; external KovaportDll name 'PortErrorDialogOn';
procedure PortErrorDialogOff; stdcall; external KovaportDll name 'PortErrorDialogOff';
procedure PortProcessDialogOn; stdcall; external KovaportDll name 'PortProcessDialogOn';
procedure PortProcessDialogOff; stdcall; external KovaportDll name 'PortProcessDialogOff';
function PortSetSerial(baud_index: Integer; byte_size: Integer; parity: Integer; stop_bits: Integer; dsr: Integer; cts: Integer; xon_xoff: Integer): Integer; stdcall; external KovaportDll name 'PortSetSerial';
function PortUSBCount: Integer; stdcall; external KovaportDll name 'PortUSBCount';
function PortNetCount: Integer; stdcall; external KovaportDll name 'PortNetCount';
function PortUSBName(index: Integer; buffer: PAnsiChar; size: Integer): Integer; stdcall; external KovaportDll name 'PortUSBName';
function PortUSBPath(index: Integer; buffer: PAnsiChar; size: Integer): Integer; stdcall; external KovaportDll name 'PortUSBPath';
function PortNetName(index: Integer; buffer: PAnsiChar; size: Integer): Integer; stdcall; external KovaportDll name 'PortNetName';
function PortNetAddress(index: Integer; buffer: PAnsiChar; size: Integer): Integer; stdcall; external KovaportDll name 'PortNetAddress';
function PortUSBSerial(index: Integer; buffer: PAnsiChar; size: Integer): Integer; stdcall; external KovaportDll name 'PortUSBSerial';
function PortNetProblem(buffer: PAnsiChar; size: Integer): Integer; stdcall; external KovaportDll name 'PortNetProblem';
function PortQueueCount: Integer; stdcall; external KovaportDll name 'PortQueueCount';
function PortQueueName(index: Integer; buffer: PAnsiChar; size: Integer): Integer; stdcall; external KovaportDll name 'PortQueueName';
function PortQueueInfo(index: Integer; buffer: PAnsiChar; size: Integer): Integer; stdcall; external KovaportDll name 'PortQueueInfo';
function PortQueueDefault: Integer; stdcall; external KovaportDll name 'PortQueueDefault';
function PortQueueProblem(buffer: PAnsiChar; size: Integer): Integer; stdcall; external KovaportDll name 'PortQueueProblem';
function PortParseDestination(text: PAnsiChar; destination: PKovaPortDestination): Integer; stdcall; external KovaportDll name 'PortParseDestination';
function PortOpenDestination(text: PAnsiChar): Integer; stdcall; external KovaportDll name 'PortOpenDestination';
function PortErrorText(code: Integer): PAnsiChar; stdcall; external KovaportDll name 'PortErrorText';
procedure PortSetMessageBoxHandler(handler: TKovaPortMessageHandler; user: Pointer); stdcall; external KovaportDll name 'PortSetMessageBoxHandler';
procedure PortSetProgressHandler(handler: TKovaPortProgressHandler; user: Pointer); stdcall; external KovaportDll name 'PortSetProgressHandler';

implementation

end.
