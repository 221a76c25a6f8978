"""The codes the library returns, by name, with what each means.

    if error.code == winkova.codes.E_PRINT_OUT_ARGUMENT: ...

Generated from include/winkova.h by scripts/gen-api; do not edit.
"""
import enum


class Code(enum.IntEnum):
    """A return code of the library (0 success), or a small positive code of the port library."""

    OK = 0
    E_PORT_UNSUPPORTED_KIND = 1
    E_PORT_NAME_REQUIRED = 2
    E_PORT_BAD_NAME = 3
    E_PORT_NOT_FOUND = 4
    E_PORT_PERMISSION = 5
    E_PORT_BUSY = 6
    E_PORT_RESOLVE = 7
    E_PORT_REFUSED = 8
    E_PORT_TIMEOUT = 9
    E_PORT_UNREACHABLE = 10
    E_PORT_IO = 11
    E_PORT_NOT_OPEN = 12
    E_PORT_SERIAL_SETTINGS = 13
    E_PORT_QUEUE = 14
    E_PORT_LIBRARY = 15
    E_PORT_UNCONFIRMED = 16
    E_SHORT_WRITE = 1000
    E_MAXI_ARGUMENT = 2001
    E_PDF417_ARGUMENT = 2021
    E_PDF417_N_ARGUMENT = 2022
    E_DATAMATRIX_ARGUMENT = 2023
    E_QR_ARGUMENT = 2041
    E_SELECTION = 2061
    E_OPEN_MEMORY = 2065
    E_DEL_FORM_ARGUMENT = 2081
    E_DEL_PCX_ARGUMENT = 2101
    E_BOX_ARGUMENT = 2121
    E_DIAGONAL_ARGUMENT = 2141
    E_ELLIPSE_ARGUMENT = 2161
    E_LINE_ARGUMENT = 2181
    E_LINE_MODE = 2182
    E_ERROR_REPORTING_OPTION = 2201
    E_BMP_ARGUMENT = 2221
    E_BMP_MEM_ARGUMENT = 2241
    E_GET_PCX_ARGUMENT = 2261
    E_GET_PCX_OPEN = 2262
    E_GET_PCX_MEMORY = 2263
    E_INITIAL_SETTING_ARGUMENT = 2281
    E_INITIAL_SETTING_OPEN = 2282
    E_INITIAL_SETTING_MEMORY = 2284
    E_LOAD_PCX_ARGUMENT = 2301
    E_CHINESE_FONT_PATH = 2321
    E_CHINESE_FONT_FILE1 = 2322
    E_CHINESE_FONT_FILE2 = 2323
    E_CHINESE_FONT_FILE3 = 2324
    E_CHINESE_FONT_FILE4 = 2325
    E_CHINESE_FONT_FILE5 = 2326
    E_CHINESE_FONT_FILE6 = 2327
    E_CHINESE_FONT_FILE7 = 2328
    E_BARCODE_ARGUMENT = 2341
    E_BARCODE_HUMAN = 2342
    E_BARCODE_FORM_ARGUMENT = 2361
    E_BARCODE_FORM_HUMAN = 2362
    E_TEXT_ARGUMENT = 2381
    E_TEXT_MODE = 2382
    E_SOFT_FONT_TEXT_ARGUMENT = 2383
    E_SOFT_FONT_ARGUMENT = 2385
    E_SOFT_FONT_FAILED = 2386
    E_SOFT_FONT_TOO_LARGE = 2387
    E_CHINESE_TEXT_ARGUMENT = 2401
    E_TEXT_FORM_ARGUMENT = 2421
    E_TEXT_FORM_MODE = 2422
    E_TRUETYPE_ARGUMENT = 2441
    E_PRINT_FORM_ARGUMENT = 2461
    E_PRINT_FORM_COMMAS = 2462
    E_EXECUTE_FORM_ARGUMENT = 2463
    E_EXECUTE_FORM_COMMAS = 2464
    E_PRINT_MCOPY_ARGUMENT = 2481
    E_PRINT_OUT_ARGUMENT = 2501
    E_OPTION_ARGUMENT = 2521
    E_SYMBOL_ARGUMENT = 2541
    E_BACKFEED_OPTION = 2561
    E_BMP_SAVE_ARGUMENT = 2563
    E_BACKFEED_OFFSET = 2571
    E_CUT_PEEL_OFFSET = 2572
    E_DARKNESS = 2581
    E_DEBUG_DIALOG_VALUE = 2583
    E_DIRECTION = 2601
    E_FLASH_MEMORY = 2621
    E_SET_FORM_OPEN = 2641
    E_SET_FORM_MEMORY = 2642
    E_LABGAP = 2661
    E_LABWIDTH = 2681
    E_ORIGINPOINT = 2701
    E_PRNCOMPORT_BITS = 2721
    E_PRNCOMPORT_PARITY = 2722
    E_PRNCOMPORT_BAUD = 2723
    E_PRNCOMPORT_PC_ARGUMENT = 2741
    E_SPEED = 2761
    E_WRITE_DATA_NULL = 2770
    E_DATE_FORMAT = 2781
    E_TIME_FORMAT = 2791
    E_SMART_PRINT_ARGUMENT = 2795
    E_NO_PRINTER_DC = 3000
    E_PRINTER_DC_EXISTS = 3002
    E_CHINESE_FONT_FILES = 3010
    E_FONT_DIRECTION = 3020
    E_FONT_WEIGHT = 3021
    E_FONT_SIZE = 3022
    E_PATTERN_ARGUMENT = 3030
    E_BRUSH = 3031
    E_PEN = 3032
    E_BMP_OPEN = 3040
    E_BMP_FILE_HEADER = 3041
    E_BMP_FORMAT = 3042
    E_BMP_HEADER_MEMORY = 3043
    E_BMP_INFO_HEADER = 3044
    E_BMP_OS2 = 3045
    E_BMP_PIXEL_MEMORY = 3046
    E_BMP_COLOUR_TABLE = 3047
    E_BMP_OFFSET = 3048
    E_BMP_PIXELS = 3049
    E_DRAWING_CONTEXT = 3065
    E_BUFFER_GROWTH = 3070
    E_FONT_FILE_ARGUMENT = 3080
    E_FONT_FILE_OPEN = 3081
    E_FONT_FILE_FORMAT = 3082
    E_FONT_FILE_NAME = 3083
    E_TEXT_ENCODING_NAME = 3085
    E_TEXT_CHARACTER = 3086
    E_TEXT_NOT_UTF8 = 3087
    E_CHECK_POSITION = 3090
    E_CHECK_SIZE = 3091
    E_CHECK_FONT = 3092
    E_CHECK_THICKNESS = 3093
    E_CHECK_BARCODE_TYPE = 3094
    E_CHECK_BARCODE_DATA = 3095
    E_CHECK_SYMBOL_OPTION = 3096
    E_USB_LIST = 4001
    E_USB_NUMBER = 4002
    E_NET_LIST = 4003
    E_NET_NUMBER = 4004


MEANINGS = {
    0: 'success',
    1: 'the connection kind is not known or not built',
    2: 'the kind needs a name and none (or an empty one) was given',
    3: 'the name cannot be understood (address, number, port; a folder)',
    4: 'no such device, file, printer or queue',
    5: "the system refused access (see the code's text)",
    6: 'the device is in use',
    7: 'the host name could not be resolved',
    8: 'the printer refused the connection',
    9: 'no connection within the connect timeout',
    10: 'the network or host cannot be reached',
    11: 'any other failure of the system, a write stall included; the dialog names its reason',
    12: 'no connection is open',
    13: 'the serial line settings are out of range or not accepted',
    14: 'the print service refused the job or cannot be reached',
    15: 'a system library the kind needs is not installed (libcups, the Avahi client)',
    16: 'the printer reset the connection after jobs it acknowledged; whether it read them is unknown',
    1000: 'the port accepted fewer bytes than the job or write held',
    2001: 'K_Bar2d_Maxi: x, y, cl, cc or pc below 0, or no data',
    2021: 'K_Bar2d_PDF417: an argument outside its range',
    2022: 'K_Bar2d_PDF417_N: an argument outside its range',
    2023: 'K_Bar2d_DataMatrix: an argument outside its range',
    2041: 'K_Bar2d_QR: x or y below 0, or no data',
    2061: 'K_CreatePrn: selection outside 0..6 and 10..13; KovaCreateMemoryPrn: no handler',
    2065: 'K_CreatePrn, K_CreatePort: no memory for the form header',
    2081: 'K_Del_Form: no form name',
    2101: 'K_Del_Pcx: no graphic name',
    2121: 'K_Draw_Box: a position or corner below 0',
    2141: 'K_Draw_Diagonal: an argument outside its range',
    2161: 'K_Draw_Ellipse: an argument outside its range',
    2181: 'K_Draw_Line: a position or size below 0',
    2182: 'K_Draw_Line: mode not E, O or W',
    2201: 'K_Error_Reporting: option not N or S',
    2221: 'K_Get_Graphic_ColorBMP...: an argument outside its range',
    2241: 'K_Get_Graphic_ColorBMP_Mem: argument, or no sane picture',
    2261: 'K_Get_Pcx: a position below 0 or no file name',
    2262: 'K_Get_Pcx: the file cannot be opened or read',
    2263: 'K_Get_Pcx: no memory for the file',
    2281: 'K_Initial_Setting: type not 0 or 1, or no source',
    2282: 'K_Initial_Setting: the file cannot be opened or read',
    2284: 'K_Initial_Setting: no memory for the file',
    2301: 'K_Load_Pcx: a position below 0 or no name',
    2321: 'K_Open_ChineseFont: no directory',
    2322: 'K_Open_ChineseFont: STDFONT1.15 cannot be opened',
    2323: 'K_Open_ChineseFont: the second font file cannot be opened',
    2324: 'K_Open_ChineseFont: the third font file cannot be opened',
    2325: 'K_Open_ChineseFont: the fourth font file cannot be opened',
    2326: 'K_Open_ChineseFont: the fifth font file cannot be opened',
    2327: 'K_Open_ChineseFont: the sixth font file cannot be opened',
    2328: 'K_Open_ChineseFont: SPCFSUPP.24 cannot be opened',
    2341: 'K_Prn_Barcode(_A): position, rotation, widths, type or data',
    2342: 'K_Prn_Barcode(_A): human-readable flag not B or N',
    2361: 'K_Prn_Barcode_Form: numbers, type, data or field',
    2362: 'K_Prn_Barcode_Form: human-readable flag not B or N',
    2381: 'K_Prn_Text(_A): position, rotation, multiplier or data',
    2382: 'K_Prn_Text(_A): mode not N or R',
    2383: 'K_Prn_Text_SoftFont: an argument outside its range',
    2385: 'K_Make_SoftFont: an argument outside its range',
    2386: 'K_Make_SoftFont: the font cannot be made',
    2387: 'K_Make_SoftFont: the font data is 51200 bytes or more',
    2401: 'K_Prn_Text_Chinese: an argument, or empty text',
    2421: 'K_Prn_Text_Form: numbers, data or field',
    2422: 'K_Prn_Text_Form: mode not N or R',
    2441: 'K_Prn_Text_TrueType...: argument, empty text or bad Unicode',
    2461: 'K_Print_Form: labset or copies below 1, or no name',
    2462: 'K_Print_Form: two adjacent commas in the values',
    2463: 'K_Execute_Form: no form name',
    2464: 'K_Execute_Form: two adjacent commas in the values',
    2481: 'K_Print_MCopy: labset or copies below 1',
    2501: 'K_Print_Out: labset below 1',
    2521: 'K_Select_Option(2): object or value outside its range',
    2541: 'K_Select_Symbol(2): bits, set or country outside its range',
    2561: 'K_Set_Backfeed: option not B or F',
    2563: 'K_Set_BMPSave: nSave not 0 or 1, or no file name',
    2571: 'K_Set_Backfeed_Offset: offset outside -127..127',
    2572: 'K_Set_CutPeel_Offset: offset outside -128..127',
    2581: 'K_Set_Darkness: darkness outside 0..15',
    2583: 'K_Set_DebugDialog: value not 0 or 1',
    2601: 'K_Set_Direction: direction not B or T',
    2621: 'K_Set_FlashMemory: selection outside 0..10',
    2641: 'K_Set_Form: the form file cannot be opened or read',
    2642: 'K_Set_Form: no memory for the form file',
    2661: 'K_Set_Labgap: length or gap below 0',
    2681: 'K_Set_Labwidth: width below 0',
    2701: 'K_Set_Originpoint: hor or ver below 0',
    2721: 'K_Set_Prncomport: data bits not 7 or 8, stop bits not 1 or 2',
    2722: 'K_Set_Prncomport: parity not E, N or O',
    2723: 'K_Set_Prncomport: baud not 11, 19, 24, 38, 48, 57 or 96',
    2741: 'K_Set_Prncomport_PC: an argument outside its range',
    2761: 'K_Set_Speed: speed outside 0..8',
    2770: 'K_WriteData: no data pointer',
    2781: 'K_Define_Date: an item or separator outside its range',
    2791: 'K_Define_Time: an item, separator or plus outside its range',
    2795: 'K_Set_LabelForSmartPrint: length or gap below 0',
    3000: 'On_CreatePrinterDC: no rendering device context can be made',
    3002: 'On_CreatePrinterDC: a rendering device context exists already',
    3010: 'On_DrawEtFont: the seven Chinese font files are not all open',
    3020: 'On_FontToGraphic: direction outside 0..4',
    3021: 'On_FontToGraphic: weight outside 0..900',
    3022: 'On_FontToGraphic: no font can be made at that size',
    3030: 'On_Get_Pattern: no drawing surface of that size',
    3031: 'On_Get_Pattern: the brush cannot be made',
    3032: 'On_Get_Pattern: the pen cannot be made',
    3040: 'On_ReadBMPFile: the BMP file cannot be opened',
    3041: 'On_ReadBMPFile: the file header is cut short',
    3042: 'On_ReadBMPFile, On_ConvertHBitmapToMonoBmp: not a BMP picture',
    3043: 'On_ReadBMPFile: no memory for the headers',
    3044: 'On_ReadBMPFile: the information header is cut short',
    3045: 'On_ReadBMPFile: an OS/2 style BMP',
    3046: 'On_ReadBMPFile: no memory for the pixels',
    3047: 'On_ReadBMPFile: the colour table is cut short',
    3048: "On_ReadBMPFile: the pixels' offset lies beyond the file",
    3049: 'On_ReadBMPFile: the pixels are cut short',
    3065: 'On_ConvertToMonoBmp...: no drawing surface can be made',
    3070: 'On_WriteToBuffer: a buffer cannot grow',
    3080: 'KovaAddFontFile: a null or empty path, or no room for the family name',
    3081: 'KovaAddFontFile: the font file cannot be opened or read',
    3082: 'KovaAddFontFile: not a TrueType or OpenType font, or one cut short',
    3083: "KovaAddFontFile: the font's family name is longer than 31 bytes or not in the locale's character set, so no face name selects it",
    3085: 'KovaSetTextEncoding: an encoding other than bytes, UTF-8 or system',
    3086: "text fields: a character of the text that the printer's symbol set cannot print",
    3087: 'text fields: text that is not UTF-8 under the UTF-8 text encoding',
    3090: "validation: an element's position lies beyond the label, or its rotation turns it off",
    3091: "validation: an element reaches beyond the label's width or length, or has no size",
    3092: 'validation: text in a font the printer lacks (resident fonts 1 to 5)',
    3093: 'validation: a box whose lines draw nothing or leave it no inside',
    3094: 'validation: a barcode type the printer does not know',
    3095: "validation: barcode data its type cannot hold (the box gives libzint's reason)",
    3096: "validation: a two-dimensional symbol's option outside its values (the box names it)",
    4001: 'K_EnumUSB: no USB printer listed, or no buffer',
    4002: 'K_CreateUSBPort, K_GetUSBDeviceInfo: no USB printer of that number',
    4003: 'K_EnumNetPrinter: no network printer listed, or no buffer',
    4004: 'K_CreateNetPort: no network printer of that number',
}
"""What each code means: the check or step that failed."""

OK = Code.OK
E_PORT_UNSUPPORTED_KIND = Code.E_PORT_UNSUPPORTED_KIND
E_PORT_NAME_REQUIRED = Code.E_PORT_NAME_REQUIRED
E_PORT_BAD_NAME = Code.E_PORT_BAD_NAME
E_PORT_NOT_FOUND = Code.E_PORT_NOT_FOUND
E_PORT_PERMISSION = Code.E_PORT_PERMISSION
E_PORT_BUSY = Code.E_PORT_BUSY
E_PORT_RESOLVE = Code.E_PORT_RESOLVE
E_PORT_REFUSED = Code.E_PORT_REFUSED
E_PORT_TIMEOUT = Code.E_PORT_TIMEOUT
E_PORT_UNREACHABLE = Code.E_PORT_UNREACHABLE
E_PORT_IO = Code.E_PORT_IO
E_PORT_NOT_OPEN = Code.E_PORT_NOT_OPEN
E_PORT_SERIAL_SETTINGS = Code.E_PORT_SERIAL_SETTINGS
E_PORT_QUEUE = Code.E_PORT_QUEUE
E_PORT_LIBRARY = Code.E_PORT_LIBRARY
E_PORT_UNCONFIRMED = Code.E_PORT_UNCONFIRMED
E_SHORT_WRITE = Code.E_SHORT_WRITE
E_MAXI_ARGUMENT = Code.E_MAXI_ARGUMENT
E_PDF417_ARGUMENT = Code.E_PDF417_ARGUMENT
E_PDF417_N_ARGUMENT = Code.E_PDF417_N_ARGUMENT
E_DATAMATRIX_ARGUMENT = Code.E_DATAMATRIX_ARGUMENT
E_QR_ARGUMENT = Code.E_QR_ARGUMENT
E_SELECTION = Code.E_SELECTION
E_OPEN_MEMORY = Code.E_OPEN_MEMORY
E_DEL_FORM_ARGUMENT = Code.E_DEL_FORM_ARGUMENT
E_DEL_PCX_ARGUMENT = Code.E_DEL_PCX_ARGUMENT
E_BOX_ARGUMENT = Code.E_BOX_ARGUMENT
E_DIAGONAL_ARGUMENT = Code.E_DIAGONAL_ARGUMENT
E_ELLIPSE_ARGUMENT = Code.E_ELLIPSE_ARGUMENT
E_LINE_ARGUMENT = Code.E_LINE_ARGUMENT
E_LINE_MODE = Code.E_LINE_MODE
E_ERROR_REPORTING_OPTION = Code.E_ERROR_REPORTING_OPTION
E_BMP_ARGUMENT = Code.E_BMP_ARGUMENT
E_BMP_MEM_ARGUMENT = Code.E_BMP_MEM_ARGUMENT
E_GET_PCX_ARGUMENT = Code.E_GET_PCX_ARGUMENT
E_GET_PCX_OPEN = Code.E_GET_PCX_OPEN
E_GET_PCX_MEMORY = Code.E_GET_PCX_MEMORY
E_INITIAL_SETTING_ARGUMENT = Code.E_INITIAL_SETTING_ARGUMENT
E_INITIAL_SETTING_OPEN = Code.E_INITIAL_SETTING_OPEN
E_INITIAL_SETTING_MEMORY = Code.E_INITIAL_SETTING_MEMORY
E_LOAD_PCX_ARGUMENT = Code.E_LOAD_PCX_ARGUMENT
E_CHINESE_FONT_PATH = Code.E_CHINESE_FONT_PATH
E_CHINESE_FONT_FILE1 = Code.E_CHINESE_FONT_FILE1
E_CHINESE_FONT_FILE2 = Code.E_CHINESE_FONT_FILE2
E_CHINESE_FONT_FILE3 = Code.E_CHINESE_FONT_FILE3
E_CHINESE_FONT_FILE4 = Code.E_CHINESE_FONT_FILE4
E_CHINESE_FONT_FILE5 = Code.E_CHINESE_FONT_FILE5
E_CHINESE_FONT_FILE6 = Code.E_CHINESE_FONT_FILE6
E_CHINESE_FONT_FILE7 = Code.E_CHINESE_FONT_FILE7
E_BARCODE_ARGUMENT = Code.E_BARCODE_ARGUMENT
E_BARCODE_HUMAN = Code.E_BARCODE_HUMAN
E_BARCODE_FORM_ARGUMENT = Code.E_BARCODE_FORM_ARGUMENT
E_BARCODE_FORM_HUMAN = Code.E_BARCODE_FORM_HUMAN
E_TEXT_ARGUMENT = Code.E_TEXT_ARGUMENT
E_TEXT_MODE = Code.E_TEXT_MODE
E_SOFT_FONT_TEXT_ARGUMENT = Code.E_SOFT_FONT_TEXT_ARGUMENT
E_SOFT_FONT_ARGUMENT = Code.E_SOFT_FONT_ARGUMENT
E_SOFT_FONT_FAILED = Code.E_SOFT_FONT_FAILED
E_SOFT_FONT_TOO_LARGE = Code.E_SOFT_FONT_TOO_LARGE
E_CHINESE_TEXT_ARGUMENT = Code.E_CHINESE_TEXT_ARGUMENT
E_TEXT_FORM_ARGUMENT = Code.E_TEXT_FORM_ARGUMENT
E_TEXT_FORM_MODE = Code.E_TEXT_FORM_MODE
E_TRUETYPE_ARGUMENT = Code.E_TRUETYPE_ARGUMENT
E_PRINT_FORM_ARGUMENT = Code.E_PRINT_FORM_ARGUMENT
E_PRINT_FORM_COMMAS = Code.E_PRINT_FORM_COMMAS
E_EXECUTE_FORM_ARGUMENT = Code.E_EXECUTE_FORM_ARGUMENT
E_EXECUTE_FORM_COMMAS = Code.E_EXECUTE_FORM_COMMAS
E_PRINT_MCOPY_ARGUMENT = Code.E_PRINT_MCOPY_ARGUMENT
E_PRINT_OUT_ARGUMENT = Code.E_PRINT_OUT_ARGUMENT
E_OPTION_ARGUMENT = Code.E_OPTION_ARGUMENT
E_SYMBOL_ARGUMENT = Code.E_SYMBOL_ARGUMENT
E_BACKFEED_OPTION = Code.E_BACKFEED_OPTION
E_BMP_SAVE_ARGUMENT = Code.E_BMP_SAVE_ARGUMENT
E_BACKFEED_OFFSET = Code.E_BACKFEED_OFFSET
E_CUT_PEEL_OFFSET = Code.E_CUT_PEEL_OFFSET
E_DARKNESS = Code.E_DARKNESS
E_DEBUG_DIALOG_VALUE = Code.E_DEBUG_DIALOG_VALUE
E_DIRECTION = Code.E_DIRECTION
E_FLASH_MEMORY = Code.E_FLASH_MEMORY
E_SET_FORM_OPEN = Code.E_SET_FORM_OPEN
E_SET_FORM_MEMORY = Code.E_SET_FORM_MEMORY
E_LABGAP = Code.E_LABGAP
E_LABWIDTH = Code.E_LABWIDTH
E_ORIGINPOINT = Code.E_ORIGINPOINT
E_PRNCOMPORT_BITS = Code.E_PRNCOMPORT_BITS
E_PRNCOMPORT_PARITY = Code.E_PRNCOMPORT_PARITY
E_PRNCOMPORT_BAUD = Code.E_PRNCOMPORT_BAUD
E_PRNCOMPORT_PC_ARGUMENT = Code.E_PRNCOMPORT_PC_ARGUMENT
E_SPEED = Code.E_SPEED
E_WRITE_DATA_NULL = Code.E_WRITE_DATA_NULL
E_DATE_FORMAT = Code.E_DATE_FORMAT
E_TIME_FORMAT = Code.E_TIME_FORMAT
E_SMART_PRINT_ARGUMENT = Code.E_SMART_PRINT_ARGUMENT
E_NO_PRINTER_DC = Code.E_NO_PRINTER_DC
E_PRINTER_DC_EXISTS = Code.E_PRINTER_DC_EXISTS
E_CHINESE_FONT_FILES = Code.E_CHINESE_FONT_FILES
E_FONT_DIRECTION = Code.E_FONT_DIRECTION
E_FONT_WEIGHT = Code.E_FONT_WEIGHT
E_FONT_SIZE = Code.E_FONT_SIZE
E_PATTERN_ARGUMENT = Code.E_PATTERN_ARGUMENT
E_BRUSH = Code.E_BRUSH
E_PEN = Code.E_PEN
E_BMP_OPEN = Code.E_BMP_OPEN
E_BMP_FILE_HEADER = Code.E_BMP_FILE_HEADER
E_BMP_FORMAT = Code.E_BMP_FORMAT
E_BMP_HEADER_MEMORY = Code.E_BMP_HEADER_MEMORY
E_BMP_INFO_HEADER = Code.E_BMP_INFO_HEADER
E_BMP_OS2 = Code.E_BMP_OS2
E_BMP_PIXEL_MEMORY = Code.E_BMP_PIXEL_MEMORY
E_BMP_COLOUR_TABLE = Code.E_BMP_COLOUR_TABLE
E_BMP_OFFSET = Code.E_BMP_OFFSET
E_BMP_PIXELS = Code.E_BMP_PIXELS
E_DRAWING_CONTEXT = Code.E_DRAWING_CONTEXT
E_BUFFER_GROWTH = Code.E_BUFFER_GROWTH
E_FONT_FILE_ARGUMENT = Code.E_FONT_FILE_ARGUMENT
E_FONT_FILE_OPEN = Code.E_FONT_FILE_OPEN
E_FONT_FILE_FORMAT = Code.E_FONT_FILE_FORMAT
E_FONT_FILE_NAME = Code.E_FONT_FILE_NAME
E_TEXT_ENCODING_NAME = Code.E_TEXT_ENCODING_NAME
E_TEXT_CHARACTER = Code.E_TEXT_CHARACTER
E_TEXT_NOT_UTF8 = Code.E_TEXT_NOT_UTF8
E_CHECK_POSITION = Code.E_CHECK_POSITION
E_CHECK_SIZE = Code.E_CHECK_SIZE
E_CHECK_FONT = Code.E_CHECK_FONT
E_CHECK_THICKNESS = Code.E_CHECK_THICKNESS
E_CHECK_BARCODE_TYPE = Code.E_CHECK_BARCODE_TYPE
E_CHECK_BARCODE_DATA = Code.E_CHECK_BARCODE_DATA
E_CHECK_SYMBOL_OPTION = Code.E_CHECK_SYMBOL_OPTION
E_USB_LIST = Code.E_USB_LIST
E_USB_NUMBER = Code.E_USB_NUMBER
E_NET_LIST = Code.E_NET_LIST
E_NET_NUMBER = Code.E_NET_NUMBER
