Attribute VB_Name = "Winkova"
' The exports of winkova.dll and kovaport.dll for Visual Basic 6 and VBA: generated from include/winkova.h and portlib/include/kovaport.h by scripts/gen-api; do not edit.
'
' Import this module. Integers are Long; texts are String passed ByVal (8-bit, the ANSI
' code page); an output text is a String made long enough first (String$(n, vbNullChar)).
' A function that returns a text returns its address: read it with WinkovaText. VBA7
' (Office 2010 and later, 32- or 64-bit) declares PtrSafe with LongPtr; Visual Basic 6
' and older VBA take the #Else branch. The CDC of K_Set_PrinterDC must stay put while the
' library uses it: keep it in a module-level variable.
Option Explicit

Public Const KOVA_OK As Long = 0
Public Const KOVA_E_PORT_UNSUPPORTED_KIND As Long = 1
Public Const KOVA_E_PORT_NAME_REQUIRED As Long = 2
Public Const KOVA_E_PORT_BAD_NAME As Long = 3
Public Const KOVA_E_PORT_NOT_FOUND As Long = 4
Public Const KOVA_E_PORT_PERMISSION As Long = 5
Public Const KOVA_E_PORT_BUSY As Long = 6
Public Const KOVA_E_PORT_RESOLVE As Long = 7
Public Const KOVA_E_PORT_REFUSED As Long = 8
Public Const KOVA_E_PORT_TIMEOUT As Long = 9
Public Const KOVA_E_PORT_UNREACHABLE As Long = 10
Public Const KOVA_E_PORT_IO As Long = 11
Public Const KOVA_E_PORT_NOT_OPEN As Long = 12
Public Const KOVA_E_PORT_SERIAL_SETTINGS As Long = 13
Public Const KOVA_E_PORT_QUEUE As Long = 14
Public Const KOVA_E_PORT_LIBRARY As Long = 15
Public Const KOVA_E_PORT_UNCONFIRMED As Long = 16
Public Const KOVA_E_SHORT_WRITE As Long = 1000
Public Const KOVA_E_MAXI_ARGUMENT As Long = 2001
Public Const KOVA_E_PDF417_ARGUMENT As Long = 2021
Public Const KOVA_E_PDF417_N_ARGUMENT As Long = 2022
Public Const KOVA_E_DATAMATRIX_ARGUMENT As Long = 2023
Public Const KOVA_E_QR_ARGUMENT As Long = 2041
Public Const KOVA_E_SELECTION As Long = 2061
Public Const KOVA_E_OPEN_MEMORY As Long = 2065
Public Const KOVA_E_DEL_FORM_ARGUMENT As Long = 2081
Public Const KOVA_E_DEL_PCX_ARGUMENT As Long = 2101
Public Const KOVA_E_BOX_ARGUMENT As Long = 2121
Public Const KOVA_E_DIAGONAL_ARGUMENT As Long = 2141
Public Const KOVA_E_ELLIPSE_ARGUMENT As Long = 2161
Public Const KOVA_E_LINE_ARGUMENT As Long = 2181
Public Const KOVA_E_LINE_MODE As Long = 2182
Public Const KOVA_E_ERROR_REPORTING_OPTION As Long = 2201
Public Const KOVA_E_BMP_ARGUMENT As Long = 2221
Public Const KOVA_E_BMP_MEM_ARGUMENT As Long = 2241
Public Const KOVA_E_GET_PCX_ARGUMENT As Long = 2261
Public Const KOVA_E_GET_PCX_OPEN As Long = 2262
Public Const KOVA_E_GET_PCX_MEMORY As Long = 2263
Public Const KOVA_E_INITIAL_SETTING_ARGUMENT As Long = 2281
Public Const KOVA_E_INITIAL_SETTING_OPEN As Long = 2282
Public Const KOVA_E_INITIAL_SETTING_MEMORY As Long = 2284
Public Const KOVA_E_LOAD_PCX_ARGUMENT As Long = 2301
Public Const KOVA_E_CHINESE_FONT_PATH As Long = 2321
Public Const KOVA_E_CHINESE_FONT_FILE1 As Long = 2322
Public Const KOVA_E_CHINESE_FONT_FILE2 As Long = 2323
Public Const KOVA_E_CHINESE_FONT_FILE3 As Long = 2324
Public Const KOVA_E_CHINESE_FONT_FILE4 As Long = 2325
Public Const KOVA_E_CHINESE_FONT_FILE5 As Long = 2326
Public Const KOVA_E_CHINESE_FONT_FILE6 As Long = 2327
Public Const KOVA_E_CHINESE_FONT_FILE7 As Long = 2328
Public Const KOVA_E_BARCODE_ARGUMENT As Long = 2341
Public Const KOVA_E_BARCODE_HUMAN As Long = 2342
Public Const KOVA_E_BARCODE_FORM_ARGUMENT As Long = 2361
Public Const KOVA_E_BARCODE_FORM_HUMAN As Long = 2362
Public Const KOVA_E_TEXT_ARGUMENT As Long = 2381
Public Const KOVA_E_TEXT_MODE As Long = 2382
Public Const KOVA_E_SOFT_FONT_TEXT_ARGUMENT As Long = 2383
Public Const KOVA_E_SOFT_FONT_ARGUMENT As Long = 2385
Public Const KOVA_E_SOFT_FONT_FAILED As Long = 2386
Public Const KOVA_E_SOFT_FONT_TOO_LARGE As Long = 2387
Public Const KOVA_E_CHINESE_TEXT_ARGUMENT As Long = 2401
Public Const KOVA_E_TEXT_FORM_ARGUMENT As Long = 2421
Public Const KOVA_E_TEXT_FORM_MODE As Long = 2422
Public Const KOVA_E_TRUETYPE_ARGUMENT As Long = 2441
Public Const KOVA_E_PRINT_FORM_ARGUMENT As Long = 2461
Public Const KOVA_E_PRINT_FORM_COMMAS As Long = 2462
Public Const KOVA_E_EXECUTE_FORM_ARGUMENT As Long = 2463
Public Const KOVA_E_EXECUTE_FORM_COMMAS As Long = 2464
Public Const KOVA_E_PRINT_MCOPY_ARGUMENT As Long = 2481
Public Const KOVA_E_PRINT_OUT_ARGUMENT As Long = 2501
Public Const KOVA_E_OPTION_ARGUMENT As Long = 2521
Public Const KOVA_E_SYMBOL_ARGUMENT As Long = 2541
Public Const KOVA_E_BACKFEED_OPTION As Long = 2561
Public Const KOVA_E_BMP_SAVE_ARGUMENT As Long = 2563
Public Const KOVA_E_BACKFEED_OFFSET As Long = 2571
Public Const KOVA_E_CUT_PEEL_OFFSET As Long = 2572
Public Const KOVA_E_DARKNESS As Long = 2581
Public Const KOVA_E_DEBUG_DIALOG_VALUE As Long = 2583
Public Const KOVA_E_DIRECTION As Long = 2601
Public Const KOVA_E_FLASH_MEMORY As Long = 2621
Public Const KOVA_E_SET_FORM_OPEN As Long = 2641
Public Const KOVA_E_SET_FORM_MEMORY As Long = 2642
Public Const KOVA_E_LABGAP As Long = 2661
Public Const KOVA_E_LABWIDTH As Long = 2681
Public Const KOVA_E_ORIGINPOINT As Long = 2701
Public Const KOVA_E_PRNCOMPORT_BITS As Long = 2721
Public Const KOVA_E_PRNCOMPORT_PARITY As Long = 2722
Public Const KOVA_E_PRNCOMPORT_BAUD As Long = 2723
Public Const KOVA_E_PRNCOMPORT_PC_ARGUMENT As Long = 2741
Public Const KOVA_E_SPEED As Long = 2761
Public Const KOVA_E_WRITE_DATA_NULL As Long = 2770
Public Const KOVA_E_DATE_FORMAT As Long = 2781
Public Const KOVA_E_TIME_FORMAT As Long = 2791
Public Const KOVA_E_SMART_PRINT_ARGUMENT As Long = 2795
Public Const KOVA_E_NO_PRINTER_DC As Long = 3000
Public Const KOVA_E_PRINTER_DC_EXISTS As Long = 3002
Public Const KOVA_E_CHINESE_FONT_FILES As Long = 3010
Public Const KOVA_E_FONT_DIRECTION As Long = 3020
Public Const KOVA_E_FONT_WEIGHT As Long = 3021
Public Const KOVA_E_FONT_SIZE As Long = 3022
Public Const KOVA_E_PATTERN_ARGUMENT As Long = 3030
Public Const KOVA_E_BRUSH As Long = 3031
Public Const KOVA_E_PEN As Long = 3032
Public Const KOVA_E_BMP_OPEN As Long = 3040
Public Const KOVA_E_BMP_FILE_HEADER As Long = 3041
Public Const KOVA_E_BMP_FORMAT As Long = 3042
Public Const KOVA_E_BMP_HEADER_MEMORY As Long = 3043
Public Const KOVA_E_BMP_INFO_HEADER As Long = 3044
Public Const KOVA_E_BMP_OS2 As Long = 3045
Public Const KOVA_E_BMP_PIXEL_MEMORY As Long = 3046
Public Const KOVA_E_BMP_COLOUR_TABLE As Long = 3047
Public Const KOVA_E_BMP_OFFSET As Long = 3048
Public Const KOVA_E_BMP_PIXELS As Long = 3049
Public Const KOVA_E_DRAWING_CONTEXT As Long = 3065
Public Const KOVA_E_BUFFER_GROWTH As Long = 3070
Public Const KOVA_E_FONT_FILE_ARGUMENT As Long = 3080
Public Const KOVA_E_FONT_FILE_OPEN As Long = 3081
Public Const KOVA_E_FONT_FILE_FORMAT As Long = 3082
Public Const KOVA_E_FONT_FILE_NAME As Long = 3083
Public Const KOVA_E_TEXT_ENCODING_NAME As Long = 3085
Public Const KOVA_E_TEXT_CHARACTER As Long = 3086
Public Const KOVA_E_TEXT_NOT_UTF8 As Long = 3087
Public Const KOVA_E_CHECK_POSITION As Long = 3090
Public Const KOVA_E_CHECK_SIZE As Long = 3091
Public Const KOVA_E_CHECK_FONT As Long = 3092
Public Const KOVA_E_CHECK_THICKNESS As Long = 3093
Public Const KOVA_E_CHECK_BARCODE_TYPE As Long = 3094
Public Const KOVA_E_CHECK_BARCODE_DATA As Long = 3095
Public Const KOVA_E_CHECK_SYMBOL_OPTION As Long = 3096
Public Const KOVA_E_USB_LIST As Long = 4001
Public Const KOVA_E_USB_NUMBER As Long = 4002
Public Const KOVA_E_NET_LIST As Long = 4003
Public Const KOVA_E_NET_NUMBER As Long = 4004

Public Type LOGFONTA
    lfHeight As Long
    lfWidth As Long
    lfEscapement As Long
    lfOrientation As Long
    lfWeight As Long
    lfItalic As Byte
    lfUnderline As Byte
    lfStrikeOut As Byte
    lfCharSet As Byte
    lfOutPrecision As Byte
    lfClipPrecision As Byte
    lfQuality As Byte
    lfPitchAndFamily As Byte
    lfFaceName As String * 32
End Type

Public Type KovaPortDestination
    scheme As Long
    kind As Long
    number As Long
    list As Long
    serial As Long
    baud_index As Long
    byte_size As Long
    parity As Long
    stop_bits As Long
    dsr As Long
    cts As Long
    xon_xoff As Long
    baud As Long
    delivery As Long
    nName As String * 4096
    nError As String * 512
End Type


#If VBA7 Then
Public Type CDC
    vtable As LongPtr
    m_hDC As LongPtr
    m_hAttribDC As LongPtr
End Type
#Else
Public Type CDC
    vtable As Long
    m_hDC As Long
    m_hAttribDC As Long
End Type
#End If

#If VBA7 Then
Public Declare PtrSafe Sub KovaSetMessageBoxHandler Lib "winkova.dll" (ByVal handler As LongPtr, ByVal user As LongPtr)
Public Declare PtrSafe Function KovaAddFontFile Lib "winkova.dll" (ByVal path As String, ByVal family As String, ByVal family_size As Long) As Long
Public Declare PtrSafe Function K_CreatePrn Lib "winkova.dll" (ByVal selection As Long, ByVal filename As String) As Long
Public Declare PtrSafe Sub K_ClosePrn Lib "winkova.dll" ()
Public Declare PtrSafe Function K_Set_PrinterDC Lib "winkova.dll" (ByRef pDC As CDC) As Long
Public Declare PtrSafe Sub K_Set_CommTimeout Lib "winkova.dll" (ByVal first As Long, ByVal second As Long)
Public Declare PtrSafe Sub K_Get_CommTimeout Lib "winkova.dll" (ByRef first As Long, ByRef second As Long)
Public Declare PtrSafe Function KovaPrinterCreate Lib "winkova.dll" () As LongPtr
Public Declare PtrSafe Function KovaPrinterSelect Lib "winkova.dll" (ByVal printer As LongPtr) As LongPtr
Public Declare PtrSafe Sub KovaPrinterDestroy Lib "winkova.dll" (ByVal printer As LongPtr)
Public Declare PtrSafe Function KovaCreateMemoryPrn Lib "winkova.dll" (ByVal handler As LongPtr, ByVal user As LongPtr) As Long
Public Declare PtrSafe Function KovaSetNetworkDelivery Lib "winkova.dll" (ByVal mode As Long) As Long
Public Declare PtrSafe Function K_Print_Out Lib "winkova.dll" (ByVal labset As Long) As Long
Public Declare PtrSafe Function K_Print_MCopy Lib "winkova.dll" (ByVal labset As Long, ByVal copies As Long) As Long
Public Declare PtrSafe Function K_Set_DebugDialog Lib "winkova.dll" (ByVal nEnable As Long) As Long
Public Declare PtrSafe Function K_Set_ErrorDlg Lib "winkova.dll" (ByVal nShow As Long) As Long
Public Declare PtrSafe Function K_Set_ProcessDlg Lib "winkova.dll" (ByVal nShow As Long) As Long
Public Declare PtrSafe Function K_Get_DLL_Version Lib "winkova.dll" (ByVal nShowMessage As Long) As LongPtr
Public Declare PtrSafe Function K_Get_DLL_VersionA Lib "winkova.dll" (ByVal nShowMessage As Long) As Long
Public Declare PtrSafe Function KovaErrorText Lib "winkova.dll" (ByVal code As Long) As LongPtr
Public Declare PtrSafe Function K_CreatePort Lib "winkova.dll" (ByVal nPortType As Long, ByVal nPort As Long, ByVal filename As String) As Long
Public Declare PtrSafe Function K_CreateUSBPort Lib "winkova.dll" (ByVal nPort As Long) As Long
Public Declare PtrSafe Function K_CreateNetPort Lib "winkova.dll" (ByVal nPort As Long) As Long
Public Declare PtrSafe Function K_GetUSBBufferLen Lib "winkova.dll" () As Long
Public Declare PtrSafe Function K_EnumUSB Lib "winkova.dll" (ByVal pbuf As String) As Long
Public Declare PtrSafe Function K_GetUSBDeviceInfo Lib "winkova.dll" (ByVal nPort As Long, ByVal pDeviceName As String, ByRef pDeviceNameLen As Long, ByVal pDevicePath As String, ByRef pDevicePathLen As Long) As Long
Public Declare PtrSafe Function K_GetNetPrinterBufferLen Lib "winkova.dll" () As Long
Public Declare PtrSafe Function K_EnumNetPrinter Lib "winkova.dll" (ByVal pbuf As String) As Long
Public Declare PtrSafe Function K_Set_Prncomport_PC Lib "winkova.dll" (ByVal nBaudRate As Long, ByVal nByteSize As Long, ByVal nParity As Long, ByVal nStopBits As Long, ByVal nDsr As Long, ByVal nCts As Long, ByVal nXonXoff As Long) As Long
Public Declare PtrSafe Function K_Set_Prncomport Lib "winkova.dll" (ByVal baud As Long, ByVal parity As Byte, ByVal data As Long, ByVal nStop As Long) As Long
Public Declare PtrSafe Function K_WriteData Lib "winkova.dll" (ByVal IsImmediate As Long, ByRef pbuf As Any, ByVal length As Long) As Long
Public Declare PtrSafe Function K_ReadData Lib "winkova.dll" (ByRef pbuf As Any, ByVal length As Long, ByVal dwTimeoutms As Long) As Long
Public Declare PtrSafe Function K_GetPrinterResponse Lib "winkova.dll" (ByRef pbuf As Any, ByVal nMax As Long) As Long
Public Declare PtrSafe Function K_ResetPrinter Lib "winkova.dll" () As Long
Public Declare PtrSafe Function K_TFeedMode Lib "winkova.dll" (ByVal nMode As Long) As Long
Public Declare PtrSafe Function K_TFeedTest Lib "winkova.dll" () As Long
Public Declare PtrSafe Function K_Error_Reporting Lib "winkova.dll" (ByVal nOption As Byte) As Long
Public Declare PtrSafe Function K_Set_Labgap Lib "winkova.dll" (ByVal lablength As Long, ByVal gaplength As Long) As Long
Public Declare PtrSafe Function K_Set_Labwidth Lib "winkova.dll" (ByVal labwidth As Long) As Long
Public Declare PtrSafe Function K_Set_Originpoint Lib "winkova.dll" (ByVal hor As Long, ByVal ver As Long) As Long
Public Declare PtrSafe Function K_Set_Direction Lib "winkova.dll" (ByVal direction As Byte) As Long
Public Declare PtrSafe Function K_Set_Darkness Lib "winkova.dll" (ByVal darkness As Long) As Long
Public Declare PtrSafe Function K_Set_Speed Lib "winkova.dll" (ByVal speed As Long) As Long
Public Declare PtrSafe Function K_Set_Backfeed Lib "winkova.dll" (ByVal nOption As Byte) As Long
Public Declare PtrSafe Function K_Set_Backfeed_Offset Lib "winkova.dll" (ByVal offset As Long) As Long
Public Declare PtrSafe Function K_Set_CutPeel_Offset Lib "winkova.dll" (ByVal offset As Long) As Long
Public Declare PtrSafe Function K_Select_Option Lib "winkova.dll" (ByVal nObject As Long) As Long
Public Declare PtrSafe Function K_Select_Option2 Lib "winkova.dll" (ByVal nObject As Long, ByVal p As Long) As Long
Public Declare PtrSafe Function K_Select_Symbol Lib "winkova.dll" (ByVal num_bit As Long, ByVal symbol As Long, ByVal country As Long) As Long
Public Declare PtrSafe Function K_Select_Symbol2 Lib "winkova.dll" (ByVal num_bit As Long, ByVal Symbol As String, ByVal KDUcountry As Long) As Long
Public Declare PtrSafe Function KovaSetTextEncoding Lib "winkova.dll" (ByVal encoding As String) As Long
Public Declare PtrSafe Function KovaSetValidation Lib "winkova.dll" (ByVal nOn As Long) As Long
Public Declare PtrSafe Sub K_Prn_Configuration Lib "winkova.dll" ()
Public Declare PtrSafe Function K_Set_FlashMemory Lib "winkova.dll" (ByVal flash_memory As Long) As Long
Public Declare PtrSafe Function K_Set_LabelForSmartPrint Lib "winkova.dll" (ByVal lablength As Long, ByVal gaplength As Long) As Long
Public Declare PtrSafe Function K_Initial_Setting Lib "winkova.dll" (ByVal nType As Long, ByVal Source As String) As Long
Public Declare PtrSafe Function K_Set_Form Lib "winkova.dll" (ByVal formfile As String) As Long
Public Declare PtrSafe Sub K_Set_Form_New Lib "winkova.dll" (ByVal nName As String)
Public Declare PtrSafe Function K_Del_Form Lib "winkova.dll" (ByVal formname As String) As Long
Public Declare PtrSafe Function K_Execute_Form Lib "winkova.dll" (ByVal form_out As String, ByVal var As String) As Long
Public Declare PtrSafe Function K_Print_Form Lib "winkova.dll" (ByVal labset As Long, ByVal copies As Long, ByVal form_out As String, ByVal var As String) As Long
Public Declare PtrSafe Function K_Print_Form_Save Lib "winkova.dll" (ByVal labset As Long, ByVal copies As Long) As Long
Public Declare PtrSafe Function K_Prn_Text Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal ori As Long, ByVal font As Long, ByVal hor_factor As Long, ByVal ver_factor As Long, ByVal mode As Byte, ByVal data As String) As Long
Public Declare PtrSafe Function K_Prn_Text_A Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal ori As Long, ByVal font As Long, ByVal hor_factor As Long, ByVal ver_factor As Long, ByVal mode As Byte, ByVal data As String) As Long
Public Declare PtrSafe Function K_Prn_Barcode Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal ori As Long, ByVal nType As String, ByVal narrow As Long, ByVal width As Long, ByVal height As Long, ByVal human As Byte, ByVal data As String) As Long
Public Declare PtrSafe Function K_Prn_Barcode_A Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal ori As Long, ByVal nType As String, ByVal narrow As Long, ByVal width As Long, ByVal height As Long, ByVal human As Byte, ByVal data As String) As Long
Public Declare PtrSafe Function K_Bar2d_QR Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal model As Long, ByVal scale As Long, ByVal nError As Byte, ByVal dinput As Byte, ByVal c As Long, ByVal d As Long, ByVal p As Long, ByVal data As String) As Long
Public Declare PtrSafe Function K_Bar2d_PDF417 Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal w As Long, ByVal v As Long, ByVal s As Long, ByVal c As Long, ByVal px As Long, ByVal py As Long, ByVal r As Long, ByVal l As Long, ByVal t As Long, ByVal o As Long, ByVal data As String) As Long
Public Declare PtrSafe Function K_Bar2d_PDF417_N Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal w As Long, ByVal h As Long, ByVal pParameter As String, ByVal data As String) As Long
Public Declare PtrSafe Function K_Bar2d_Maxi Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal cl As Long, ByVal cc As Long, ByVal pc As Long, ByVal data As String) As Long
Public Declare PtrSafe Function K_Bar2d_DataMatrix Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal r As Long, ByVal l As Long, ByVal h As Long, ByVal v As Long, ByVal data As String) As Long
Public Declare PtrSafe Function K_Draw_Box Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal thickness As Long, ByVal hor_dots As Long, ByVal ver_dots As Long) As Long
Public Declare PtrSafe Function K_Draw_Line Lib "winkova.dll" (ByVal mode As Byte, ByVal x As Long, ByVal y As Long, ByVal hor_dots As Long, ByVal ver_dots As Long) As Long
Public Declare PtrSafe Function K_Define_Date Lib "winkova.dll" (ByVal item1 As Long, ByVal separator1 As Byte, ByVal item2 As Long, ByVal separator2 As Byte, ByVal item3 As Long) As Long
Public Declare PtrSafe Function K_Define_Time Lib "winkova.dll" (ByVal item1 As Long, ByVal separator1 As Byte, ByVal item2 As Long, ByVal separator2 As Byte, ByVal item3 As Long, ByVal plus As Long) As Long
Public Declare PtrSafe Function K_Prn_Text_Form Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal ori As Long, ByVal font As Long, ByVal hor_factor As Long, ByVal ver_factor As Long, ByVal mode As Byte, ByVal data As String, ByVal nStep As Long, ByVal length As Long, ByVal var_data As String, ByRef counter_no As Long) As Long
Public Declare PtrSafe Function K_Prn_Barcode_Form Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal ori As Long, ByVal nType As String, ByVal narrow As Long, ByVal width As Long, ByVal height As Long, ByVal human As Byte, ByVal data As String, ByVal nStep As Long, ByVal length As Long, ByVal var_data As String, ByRef counter_no As Long) As Long
Public Declare PtrSafe Function K_Get_Graphic_ColorBMP Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal filename As String) As Long
Public Declare PtrSafe Function K_Get_Graphic_ColorBMPEx Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal nWidth As Long, ByVal nHeight As Long, ByVal rotate As Long, ByVal id_name As String, ByVal filename As String) As Long
Public Declare PtrSafe Function K_Get_Graphic_ColorBMP_HBitmap Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal nWidth As Long, ByVal nHeight As Long, ByVal rotate As Long, ByVal id_name As String, ByVal bitmap As LongPtr) As Long
Public Declare PtrSafe Function K_Set_BMPSave Lib "winkova.dll" (ByVal nSave As Long, ByVal pstrBMPFName As String) As Long
Public Declare PtrSafe Function K_Get_Pcx Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal filename As String) As Long
Public Declare PtrSafe Function K_Load_Pcx Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal pcxname As String) As Long
Public Declare PtrSafe Function K_Del_Pcx Lib "winkova.dll" (ByVal pcxname As String) As Long
Public Declare PtrSafe Function K_Draw_Ellipse Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal width As Long, ByVal height As Long, ByVal thickness As Long, ByVal fill As Long, ByVal id_name As String) As Long
Public Declare PtrSafe Function K_Draw_Diagonal Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal width As Long, ByVal height As Long, ByVal thickness As Long, ByVal direction As Long, ByVal id_name As String) As Long
#If Win64 Then
    Public Declare PtrSafe Function K_Get_Graphic_ColorBMP_Mem Lib "winkova.dll" Alias "?K_Get_Graphic_ColorBMP_Mem@@YAHHHHHPEBDPEAE@Z" (ByVal x As Long, ByVal y As Long, ByVal nWidth As Long, ByVal nHeight As Long, ByVal id_name As String, ByRef data As Byte) As Long
#Else
    Public Declare PtrSafe Function K_Get_Graphic_ColorBMP_Mem Lib "winkova.dll" Alias "?K_Get_Graphic_ColorBMP_Mem@@YGHHHHHPBDPAE@Z" (ByVal x As Long, ByVal y As Long, ByVal nWidth As Long, ByVal nHeight As Long, ByVal id_name As String, ByRef data As Byte) As Long
#End If
Public Declare PtrSafe Function K_Prn_Text_TrueType Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal FSize As Long, ByVal FType As String, ByVal Fspin As Long, ByVal FWeight As Long, ByVal FItalic As Long, ByVal FUnline As Long, ByVal FStrikeOut As Long, ByVal id_name As String, ByVal data As String) As Long
Public Declare PtrSafe Function K_Prn_Text_TrueType_W Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal FHeight As Long, ByVal FWidth As Long, ByVal FType As String, ByVal Fspin As Long, ByVal FWeight As Long, ByVal FItalic As Long, ByVal FUnline As Long, ByVal FStrikeOut As Long, ByVal id_name As String, ByVal data As String) As Long
Public Declare PtrSafe Function K_Prn_Text_TrueType_Uni Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal FSize As Long, ByVal FType As String, ByVal Fspin As Long, ByVal FWeight As Long, ByVal FItalic As Long, ByVal FUnline As Long, ByVal FStrikeOut As Long, ByVal id_name As String, ByRef data As Any, ByVal format As Long) As Long
Public Declare PtrSafe Function K_Prn_Text_TrueType_UniB Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal FSize As Long, ByVal FType As String, ByVal Fspin As Long, ByVal FWeight As Long, ByVal FItalic As Long, ByVal FUnline As Long, ByVal FStrikeOut As Long, ByVal id_name As String, ByRef data As Any, ByVal format As Long) As Long
Public Declare PtrSafe Function K_Make_SoftFont Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal ori As Long, ByVal font_id As Long, ByVal hor_factor As Long, ByVal ver_factor As Long, ByVal dpi As Long, ByRef logfont As LOGFONTA, ByVal data As String) As Long
Public Declare PtrSafe Function K_Prn_Text_SoftFont Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal ori As Long, ByVal font_id As Long, ByVal hor_factor As Long, ByVal ver_factor As Long, ByVal data As String) As Long
Public Declare PtrSafe Function K_Open_ChineseFont Lib "winkova.dll" (ByVal path As String) As Long
Public Declare PtrSafe Function K_Prn_Text_Chinese Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal fonttype As Long, ByVal id_name As String, ByVal data As String) As Long
Public Declare PtrSafe Function PortConnectionCreate Lib "kovaport.dll" () As LongPtr
Public Declare PtrSafe Function PortConnectionSelect Lib "kovaport.dll" (ByVal connection As LongPtr) As LongPtr
Public Declare PtrSafe Sub PortConnectionDestroy Lib "kovaport.dll" (ByVal connection As LongPtr)
Public Declare PtrSafe Function PortSetTimeouts Lib "kovaport.dll" (ByVal reserved_a As Long, ByVal reserved_b As Long, ByVal read_ms As Long, ByVal connect_ms As Long, ByVal write_stall_ms As Long) As Long
Public Declare PtrSafe Function PortOpen Lib "kovaport.dll" (ByVal kind As Long, ByVal nName As String, ByVal reserved1 As Long, ByVal reserved2 As Long, ByVal reserved3 As Long, ByVal reserved4 As Long, ByVal reserved5 As Long, ByVal reserved6 As Long, ByVal reserved7 As Long, ByVal flags As Long) As Long
Public Declare PtrSafe Function PortOpenNumber Lib "kovaport.dll" (ByVal port As Long, ByVal reserved1 As Long, ByVal reserved2 As Long, ByVal reserved3 As Long, ByVal reserved4 As Long, ByVal reserved5 As Long, ByVal reserved6 As Long, ByVal reserved7 As Long, ByVal flags As Long) As Long
Public Declare PtrSafe Function PortClose Lib "kovaport.dll" () As Long
Public Declare PtrSafe Function PortWrite Lib "kovaport.dll" (ByVal job As Integer, ByVal count As Long, ByRef bytes As Any, ByVal mode As Long) As Long
Public Declare PtrSafe Function PortSetNetworkDelivery Lib "kovaport.dll" (ByVal mode As Long) As Long
Public Declare PtrSafe Function PortLastError Lib "kovaport.dll" () As Long
Public Declare PtrSafe Function PortRead Lib "kovaport.dll" (ByRef buffer As Any, ByVal max As Long) As Long
Public Declare PtrSafe Sub PortErrorDialogOn Lib "kovaport.dll" ()
Public Declare PtrSafe Sub PortErrorDialogOff Lib "kovaport.dll" ()
Public Declare PtrSafe Sub PortProcessDialogOn Lib "kovaport.dll" ()
Public Declare PtrSafe Sub PortProcessDialogOff Lib "kovaport.dll" ()
Public Declare PtrSafe Function PortSetSerial Lib "kovaport.dll" (ByVal baud_index As Long, ByVal byte_size As Long, ByVal parity As Long, ByVal stop_bits As Long, ByVal dsr As Long, ByVal cts As Long, ByVal xon_xoff As Long) As Long
Public Declare PtrSafe Function PortUSBCount Lib "kovaport.dll" () As Long
Public Declare PtrSafe Function PortNetCount Lib "kovaport.dll" () As Long
Public Declare PtrSafe Function PortUSBName Lib "kovaport.dll" (ByVal index As Long, ByVal buffer As String, ByVal size As Long) As Long
Public Declare PtrSafe Function PortUSBPath Lib "kovaport.dll" (ByVal index As Long, ByVal buffer As String, ByVal size As Long) As Long
Public Declare PtrSafe Function PortNetName Lib "kovaport.dll" (ByVal index As Long, ByVal buffer As String, ByVal size As Long) As Long
Public Declare PtrSafe Function PortNetAddress Lib "kovaport.dll" (ByVal index As Long, ByVal buffer As String, ByVal size As Long) As Long
Public Declare PtrSafe Function PortUSBSerial Lib "kovaport.dll" (ByVal index As Long, ByVal buffer As String, ByVal size As Long) As Long
Public Declare PtrSafe Function PortNetProblem Lib "kovaport.dll" (ByVal buffer As String, ByVal size As Long) As Long
Public Declare PtrSafe Function PortQueueCount Lib "kovaport.dll" () As Long
Public Declare PtrSafe Function PortQueueName Lib "kovaport.dll" (ByVal index As Long, ByVal buffer As String, ByVal size As Long) As Long
Public Declare PtrSafe Function PortQueueInfo Lib "kovaport.dll" (ByVal index As Long, ByVal buffer As String, ByVal size As Long) As Long
Public Declare PtrSafe Function PortQueueDefault Lib "kovaport.dll" () As Long
Public Declare PtrSafe Function PortQueueProblem Lib "kovaport.dll" (ByVal buffer As String, ByVal size As Long) As Long
Public Declare PtrSafe Function PortParseDestination Lib "kovaport.dll" (ByVal text As String, ByRef destination As KovaPortDestination) As Long
Public Declare PtrSafe Function PortOpenDestination Lib "kovaport.dll" (ByVal text As String) As Long
Public Declare PtrSafe Function PortErrorText Lib "kovaport.dll" (ByVal code As Long) As LongPtr
' The handler is called cdecl, which Visual Basic cannot give: use KovaSetMessageBoxHandler.
Public Declare PtrSafe Sub PortSetMessageBoxHandler Lib "kovaport.dll" (ByVal handler As LongPtr, ByVal user As LongPtr)
' The handler is called cdecl, which Visual Basic cannot give: use KovaSetMessageBoxHandler.
Public Declare PtrSafe Sub PortSetProgressHandler Lib "kovaport.dll" (ByVal handler As LongPtr, ByVal user As LongPtr)
Private Declare PtrSafe Function lstrlenA Lib "kernel32" (ByVal text As LongPtr) As Long
Private Declare PtrSafe Sub CopyMemory Lib "kernel32" Alias "RtlMoveMemory" (ByRef destination As Any, ByVal source As LongPtr, ByVal length As LongPtr)
#Else
Public Declare Sub KovaSetMessageBoxHandler Lib "winkova.dll" (ByVal handler As Long, ByVal user As Long)
Public Declare Function KovaAddFontFile Lib "winkova.dll" (ByVal path As String, ByVal family As String, ByVal family_size As Long) As Long
Public Declare Function K_CreatePrn Lib "winkova.dll" (ByVal selection As Long, ByVal filename As String) As Long
Public Declare Sub K_ClosePrn Lib "winkova.dll" ()
Public Declare Function K_Set_PrinterDC Lib "winkova.dll" (ByRef pDC As CDC) As Long
Public Declare Sub K_Set_CommTimeout Lib "winkova.dll" (ByVal first As Long, ByVal second As Long)
Public Declare Sub K_Get_CommTimeout Lib "winkova.dll" (ByRef first As Long, ByRef second As Long)
Public Declare Function KovaPrinterCreate Lib "winkova.dll" () As Long
Public Declare Function KovaPrinterSelect Lib "winkova.dll" (ByVal printer As Long) As Long
Public Declare Sub KovaPrinterDestroy Lib "winkova.dll" (ByVal printer As Long)
Public Declare Function KovaCreateMemoryPrn Lib "winkova.dll" (ByVal handler As Long, ByVal user As Long) As Long
Public Declare Function KovaSetNetworkDelivery Lib "winkova.dll" (ByVal mode As Long) As Long
Public Declare Function K_Print_Out Lib "winkova.dll" (ByVal labset As Long) As Long
Public Declare Function K_Print_MCopy Lib "winkova.dll" (ByVal labset As Long, ByVal copies As Long) As Long
Public Declare Function K_Set_DebugDialog Lib "winkova.dll" (ByVal nEnable As Long) As Long
Public Declare Function K_Set_ErrorDlg Lib "winkova.dll" (ByVal nShow As Long) As Long
Public Declare Function K_Set_ProcessDlg Lib "winkova.dll" (ByVal nShow As Long) As Long
Public Declare Function K_Get_DLL_Version Lib "winkova.dll" (ByVal nShowMessage As Long) As Long
Public Declare Function K_Get_DLL_VersionA Lib "winkova.dll" (ByVal nShowMessage As Long) As Long
Public Declare Function KovaErrorText Lib "winkova.dll" (ByVal code As Long) As Long
Public Declare Function K_CreatePort Lib "winkova.dll" (ByVal nPortType As Long, ByVal nPort As Long, ByVal filename As String) As Long
Public Declare Function K_CreateUSBPort Lib "winkova.dll" (ByVal nPort As Long) As Long
Public Declare Function K_CreateNetPort Lib "winkova.dll" (ByVal nPort As Long) As Long
Public Declare Function K_GetUSBBufferLen Lib "winkova.dll" () As Long
Public Declare Function K_EnumUSB Lib "winkova.dll" (ByVal pbuf As String) As Long
Public Declare Function K_GetUSBDeviceInfo Lib "winkova.dll" (ByVal nPort As Long, ByVal pDeviceName As String, ByRef pDeviceNameLen As Long, ByVal pDevicePath As String, ByRef pDevicePathLen As Long) As Long
Public Declare Function K_GetNetPrinterBufferLen Lib "winkova.dll" () As Long
Public Declare Function K_EnumNetPrinter Lib "winkova.dll" (ByVal pbuf As String) As Long
Public Declare Function K_Set_Prncomport_PC Lib "winkova.dll" (ByVal nBaudRate As Long, ByVal nByteSize As Long, ByVal nParity As Long, ByVal nStopBits As Long, ByVal nDsr As Long, ByVal nCts As Long, ByVal nXonXoff As Long) As Long
Public Declare Function K_Set_Prncomport Lib "winkova.dll" (ByVal baud As Long, ByVal parity As Byte, ByVal data As Long, ByVal nStop As Long) As Long
Public Declare Function K_WriteData Lib "winkova.dll" (ByVal IsImmediate As Long, ByRef pbuf As Any, ByVal length As Long) As Long
Public Declare Function K_ReadData Lib "winkova.dll" (ByRef pbuf As Any, ByVal length As Long, ByVal dwTimeoutms As Long) As Long
Public Declare Function K_GetPrinterResponse Lib "winkova.dll" (ByRef pbuf As Any, ByVal nMax As Long) As Long
Public Declare Function K_ResetPrinter Lib "winkova.dll" () As Long
Public Declare Function K_TFeedMode Lib "winkova.dll" (ByVal nMode As Long) As Long
Public Declare Function K_TFeedTest Lib "winkova.dll" () As Long
Public Declare Function K_Error_Reporting Lib "winkova.dll" (ByVal nOption As Byte) As Long
Public Declare Function K_Set_Labgap Lib "winkova.dll" (ByVal lablength As Long, ByVal gaplength As Long) As Long
Public Declare Function K_Set_Labwidth Lib "winkova.dll" (ByVal labwidth As Long) As Long
Public Declare Function K_Set_Originpoint Lib "winkova.dll" (ByVal hor As Long, ByVal ver As Long) As Long
Public Declare Function K_Set_Direction Lib "winkova.dll" (ByVal direction As Byte) As Long
Public Declare Function K_Set_Darkness Lib "winkova.dll" (ByVal darkness As Long) As Long
Public Declare Function K_Set_Speed Lib "winkova.dll" (ByVal speed As Long) As Long
Public Declare Function K_Set_Backfeed Lib "winkova.dll" (ByVal nOption As Byte) As Long
Public Declare Function K_Set_Backfeed_Offset Lib "winkova.dll" (ByVal offset As Long) As Long
Public Declare Function K_Set_CutPeel_Offset Lib "winkova.dll" (ByVal offset As Long) As Long
Public Declare Function K_Select_Option Lib "winkova.dll" (ByVal nObject As Long) As Long
Public Declare Function K_Select_Option2 Lib "winkova.dll" (ByVal nObject As Long, ByVal p As Long) As Long
Public Declare Function K_Select_Symbol Lib "winkova.dll" (ByVal num_bit As Long, ByVal symbol As Long, ByVal country As Long) As Long
Public Declare Function K_Select_Symbol2 Lib "winkova.dll" (ByVal num_bit As Long, ByVal Symbol As String, ByVal KDUcountry As Long) As Long
Public Declare Function KovaSetTextEncoding Lib "winkova.dll" (ByVal encoding As String) As Long
Public Declare Function KovaSetValidation Lib "winkova.dll" (ByVal nOn As Long) As Long
Public Declare Sub K_Prn_Configuration Lib "winkova.dll" ()
Public Declare Function K_Set_FlashMemory Lib "winkova.dll" (ByVal flash_memory As Long) As Long
Public Declare Function K_Set_LabelForSmartPrint Lib "winkova.dll" (ByVal lablength As Long, ByVal gaplength As Long) As Long
Public Declare Function K_Initial_Setting Lib "winkova.dll" (ByVal nType As Long, ByVal Source As String) As Long
Public Declare Function K_Set_Form Lib "winkova.dll" (ByVal formfile As String) As Long
Public Declare Sub K_Set_Form_New Lib "winkova.dll" (ByVal nName As String)
Public Declare Function K_Del_Form Lib "winkova.dll" (ByVal formname As String) As Long
Public Declare Function K_Execute_Form Lib "winkova.dll" (ByVal form_out As String, ByVal var As String) As Long
Public Declare Function K_Print_Form Lib "winkova.dll" (ByVal labset As Long, ByVal copies As Long, ByVal form_out As String, ByVal var As String) As Long
Public Declare Function K_Print_Form_Save Lib "winkova.dll" (ByVal labset As Long, ByVal copies As Long) As Long
Public Declare Function K_Prn_Text Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal ori As Long, ByVal font As Long, ByVal hor_factor As Long, ByVal ver_factor As Long, ByVal mode As Byte, ByVal data As String) As Long
Public Declare Function K_Prn_Text_A Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal ori As Long, ByVal font As Long, ByVal hor_factor As Long, ByVal ver_factor As Long, ByVal mode As Byte, ByVal data As String) As Long
Public Declare Function K_Prn_Barcode Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal ori As Long, ByVal nType As String, ByVal narrow As Long, ByVal width As Long, ByVal height As Long, ByVal human As Byte, ByVal data As String) As Long
Public Declare Function K_Prn_Barcode_A Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal ori As Long, ByVal nType As String, ByVal narrow As Long, ByVal width As Long, ByVal height As Long, ByVal human As Byte, ByVal data As String) As Long
Public Declare Function K_Bar2d_QR Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal model As Long, ByVal scale As Long, ByVal nError As Byte, ByVal dinput As Byte, ByVal c As Long, ByVal d As Long, ByVal p As Long, ByVal data As String) As Long
Public Declare Function K_Bar2d_PDF417 Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal w As Long, ByVal v As Long, ByVal s As Long, ByVal c As Long, ByVal px As Long, ByVal py As Long, ByVal r As Long, ByVal l As Long, ByVal t As Long, ByVal o As Long, ByVal data As String) As Long
Public Declare Function K_Bar2d_PDF417_N Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal w As Long, ByVal h As Long, ByVal pParameter As String, ByVal data As String) As Long
Public Declare Function K_Bar2d_Maxi Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal cl As Long, ByVal cc As Long, ByVal pc As Long, ByVal data As String) As Long
Public Declare Function K_Bar2d_DataMatrix Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal r As Long, ByVal l As Long, ByVal h As Long, ByVal v As Long, ByVal data As String) As Long
Public Declare Function K_Draw_Box Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal thickness As Long, ByVal hor_dots As Long, ByVal ver_dots As Long) As Long
Public Declare Function K_Draw_Line Lib "winkova.dll" (ByVal mode As Byte, ByVal x As Long, ByVal y As Long, ByVal hor_dots As Long, ByVal ver_dots As Long) As Long
Public Declare Function K_Define_Date Lib "winkova.dll" (ByVal item1 As Long, ByVal separator1 As Byte, ByVal item2 As Long, ByVal separator2 As Byte, ByVal item3 As Long) As Long
Public Declare Function K_Define_Time Lib "winkova.dll" (ByVal item1 As Long, ByVal separator1 As Byte, ByVal item2 As Long, ByVal separator2 As Byte, ByVal item3 As Long, ByVal plus As Long) As Long
Public Declare Function K_Prn_Text_Form Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal ori As Long, ByVal font As Long, ByVal hor_factor As Long, ByVal ver_factor As Long, ByVal mode As Byte, ByVal data As String, ByVal nStep As Long, ByVal length As Long, ByVal var_data As String, ByRef counter_no As Long) As Long
Public Declare Function K_Prn_Barcode_Form Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal ori As Long, ByVal nType As String, ByVal narrow As Long, ByVal width As Long, ByVal height As Long, ByVal human As Byte, ByVal data As String, ByVal nStep As Long, ByVal length As Long, ByVal var_data As String, ByRef counter_no As Long) As Long
Public Declare Function K_Get_Graphic_ColorBMP Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal filename As String) As Long
Public Declare Function K_Get_Graphic_ColorBMPEx Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal nWidth As Long, ByVal nHeight As Long, ByVal rotate As Long, ByVal id_name As String, ByVal filename As String) As Long
Public Declare Function K_Get_Graphic_ColorBMP_HBitmap Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal nWidth As Long, ByVal nHeight As Long, ByVal rotate As Long, ByVal id_name As String, ByVal bitmap As Long) As Long
Public Declare Function K_Set_BMPSave Lib "winkova.dll" (ByVal nSave As Long, ByVal pstrBMPFName As String) As Long
Public Declare Function K_Get_Pcx Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal filename As String) As Long
Public Declare Function K_Load_Pcx Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal pcxname As String) As Long
Public Declare Function K_Del_Pcx Lib "winkova.dll" (ByVal pcxname As String) As Long
Public Declare Function K_Draw_Ellipse Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal width As Long, ByVal height As Long, ByVal thickness As Long, ByVal fill As Long, ByVal id_name As String) As Long
Public Declare Function K_Draw_Diagonal Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal width As Long, ByVal height As Long, ByVal thickness As Long, ByVal direction As Long, ByVal id_name As String) As Long
Public Declare Function K_Get_Graphic_ColorBMP_Mem Lib "winkova.dll" Alias "?K_Get_Graphic_ColorBMP_Mem@@YGHHHHHPBDPAE@Z" (ByVal x As Long, ByVal y As Long, ByVal nWidth As Long, ByVal nHeight As Long, ByVal id_name As String, ByRef data As Byte) As Long
Public Declare Function K_Prn_Text_TrueType Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal FSize As Long, ByVal FType As String, ByVal Fspin As Long, ByVal FWeight As Long, ByVal FItalic As Long, ByVal FUnline As Long, ByVal FStrikeOut As Long, ByVal id_name As String, ByVal data As String) As Long
Public Declare Function K_Prn_Text_TrueType_W Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal FHeight As Long, ByVal FWidth As Long, ByVal FType As String, ByVal Fspin As Long, ByVal FWeight As Long, ByVal FItalic As Long, ByVal FUnline As Long, ByVal FStrikeOut As Long, ByVal id_name As String, ByVal data As String) As Long
Public Declare Function K_Prn_Text_TrueType_Uni Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal FSize As Long, ByVal FType As String, ByVal Fspin As Long, ByVal FWeight As Long, ByVal FItalic As Long, ByVal FUnline As Long, ByVal FStrikeOut As Long, ByVal id_name As String, ByRef data As Any, ByVal format As Long) As Long
Public Declare Function K_Prn_Text_TrueType_UniB Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal FSize As Long, ByVal FType As String, ByVal Fspin As Long, ByVal FWeight As Long, ByVal FItalic As Long, ByVal FUnline As Long, ByVal FStrikeOut As Long, ByVal id_name As String, ByRef data As Any, ByVal format As Long) As Long
Public Declare Function K_Make_SoftFont Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal ori As Long, ByVal font_id As Long, ByVal hor_factor As Long, ByVal ver_factor As Long, ByVal dpi As Long, ByRef logfont As LOGFONTA, ByVal data As String) As Long
Public Declare Function K_Prn_Text_SoftFont Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal ori As Long, ByVal font_id As Long, ByVal hor_factor As Long, ByVal ver_factor As Long, ByVal data As String) As Long
Public Declare Function K_Open_ChineseFont Lib "winkova.dll" (ByVal path As String) As Long
Public Declare Function K_Prn_Text_Chinese Lib "winkova.dll" (ByVal x As Long, ByVal y As Long, ByVal fonttype As Long, ByVal id_name As String, ByVal data As String) As Long
Public Declare Function PortConnectionCreate Lib "kovaport.dll" () As Long
Public Declare Function PortConnectionSelect Lib "kovaport.dll" (ByVal connection As Long) As Long
Public Declare Sub PortConnectionDestroy Lib "kovaport.dll" (ByVal connection As Long)
Public Declare Function PortSetTimeouts Lib "kovaport.dll" (ByVal reserved_a As Long, ByVal reserved_b As Long, ByVal read_ms As Long, ByVal connect_ms As Long, ByVal write_stall_ms As Long) As Long
Public Declare Function PortOpen Lib "kovaport.dll" (ByVal kind As Long, ByVal nName As String, ByVal reserved1 As Long, ByVal reserved2 As Long, ByVal reserved3 As Long, ByVal reserved4 As Long, ByVal reserved5 As Long, ByVal reserved6 As Long, ByVal reserved7 As Long, ByVal flags As Long) As Long
Public Declare Function PortOpenNumber Lib "kovaport.dll" (ByVal port As Long, ByVal reserved1 As Long, ByVal reserved2 As Long, ByVal reserved3 As Long, ByVal reserved4 As Long, ByVal reserved5 As Long, ByVal reserved6 As Long, ByVal reserved7 As Long, ByVal flags As Long) As Long
Public Declare Function PortClose Lib "kovaport.dll" () As Long
Public Declare Function PortWrite Lib "kovaport.dll" (ByVal job As Integer, ByVal count As Long, ByRef bytes As Any, ByVal mode As Long) As Long
Public Declare Function PortSetNetworkDelivery Lib "kovaport.dll" (ByVal mode As Long) As Long
Public Declare Function PortLastError Lib "kovaport.dll" () As Long
Public Declare Function PortRead Lib "kovaport.dll" (ByRef buffer As Any, ByVal max As Long) As Long
Public Declare Sub PortErrorDialogOn Lib "kovaport.dll" ()
Public Declare Sub PortErrorDialogOff Lib "kovaport.dll" ()
Public Declare Sub PortProcessDialogOn Lib "kovaport.dll" ()
Public Declare Sub PortProcessDialogOff Lib "kovaport.dll" ()
Public Declare Function PortSetSerial Lib "kovaport.dll" (ByVal baud_index As Long, ByVal byte_size As Long, ByVal parity As Long, ByVal stop_bits As Long, ByVal dsr As Long, ByVal cts As Long, ByVal xon_xoff As Long) As Long
Public Declare Function PortUSBCount Lib "kovaport.dll" () As Long
Public Declare Function PortNetCount Lib "kovaport.dll" () As Long
Public Declare Function PortUSBName Lib "kovaport.dll" (ByVal index As Long, ByVal buffer As String, ByVal size As Long) As Long
Public Declare Function PortUSBPath Lib "kovaport.dll" (ByVal index As Long, ByVal buffer As String, ByVal size As Long) As Long
Public Declare Function PortNetName Lib "kovaport.dll" (ByVal index As Long, ByVal buffer As String, ByVal size As Long) As Long
Public Declare Function PortNetAddress Lib "kovaport.dll" (ByVal index As Long, ByVal buffer As String, ByVal size As Long) As Long
Public Declare Function PortUSBSerial Lib "kovaport.dll" (ByVal index As Long, ByVal buffer As String, ByVal size As Long) As Long
Public Declare Function PortNetProblem Lib "kovaport.dll" (ByVal buffer As String, ByVal size As Long) As Long
Public Declare Function PortQueueCount Lib "kovaport.dll" () As Long
Public Declare Function PortQueueName Lib "kovaport.dll" (ByVal index As Long, ByVal buffer As String, ByVal size As Long) As Long
Public Declare Function PortQueueInfo Lib "kovaport.dll" (ByVal index As Long, ByVal buffer As String, ByVal size As Long) As Long
Public Declare Function PortQueueDefault Lib "kovaport.dll" () As Long
Public Declare Function PortQueueProblem Lib "kovaport.dll" (ByVal buffer As String, ByVal size As Long) As Long
Public Declare Function PortParseDestination Lib "kovaport.dll" (ByVal text As String, ByRef destination As KovaPortDestination) As Long
Public Declare Function PortOpenDestination Lib "kovaport.dll" (ByVal text As String) As Long
Public Declare Function PortErrorText Lib "kovaport.dll" (ByVal code As Long) As Long
' The handler is called cdecl, which Visual Basic cannot give: use KovaSetMessageBoxHandler.
Public Declare Sub PortSetMessageBoxHandler Lib "kovaport.dll" (ByVal handler As Long, ByVal user As Long)
' The handler is called cdecl, which Visual Basic cannot give: use KovaSetMessageBoxHandler.
Public Declare Sub PortSetProgressHandler Lib "kovaport.dll" (ByVal handler As Long, ByVal user As Long)
Private Declare Function lstrlenA Lib "kernel32" (ByVal text As Long) As Long
Private Declare Sub CopyMemory Lib "kernel32" Alias "RtlMoveMemory" (ByRef destination As Any, ByVal source As Long, ByVal length As Long)
#End If

' The text at an address a function returned (an empty text for 0), copied: the text
' itself belongs to the library.
#If VBA7 Then
Public Function WinkovaText(ByVal address As LongPtr) As String
#Else
Public Function WinkovaText(ByVal address As Long) As String
#End If
    Dim length As Long
    Dim bytes() As Byte
    If address = 0 Then Exit Function
    length = lstrlenA(address)
    If length = 0 Then Exit Function
    ReDim bytes(0 To length - 1)
    CopyMemory bytes(0), address, length
    WinkovaText = StrConv(bytes, vbUnicode)
End Function
