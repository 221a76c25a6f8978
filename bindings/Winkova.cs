// The exports of winkova.dll and kovaport.dll (libwinkova.so and libkovaport.so on Linux) for C#:
// generated from include/winkova.h and portlib/include/kovaport.h by scripts/gen-api; do not edit.
//
// Every export is WINAPI (__stdcall on x86) and takes 8-bit texts in the ANSI code page.
// A function that returns a text is declared returning IntPtr: the text belongs to the
// library, and a string return would make the marshaller free it (a crash). Texts reads
// each such text safely. Output buffers are StringBuilder (texts, their capacity the
// buffer's size) or byte[] (bytes). The library keeps the CDC* of K_Set_PrinterDC
// beyond the call: pass memory that stays put (Marshal.AllocHGlobal of a CDC), and keep
// a delegate handed to a Set...Handler function referenced while it is installed.
using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using System.Text;

namespace Winkova.Interop
{
    [UnmanagedFunctionPointer(CallingConvention.StdCall, CharSet = CharSet.Ansi)]
    public delegate void KovaMessageBoxHandler(IntPtr user, string title, string text, int kind);

    [UnmanagedFunctionPointer(CallingConvention.StdCall, CharSet = CharSet.Ansi)]
    public delegate int KovaJobHandler(IntPtr user, IntPtr bytes, uint length);

    [UnmanagedFunctionPointer(CallingConvention.Cdecl, CharSet = CharSet.Ansi)]
    public delegate void KovaPortMessageHandler(IntPtr user, string title, string text, int kind);

    [UnmanagedFunctionPointer(CallingConvention.Cdecl, CharSet = CharSet.Ansi)]
    public delegate void KovaPortProgressHandler(IntPtr user, ushort job, uint done, uint total);

    /// <summary>A font description for K_Make_SoftFont, as the system's LOGFONTA.</summary>
    [StructLayout(LayoutKind.Sequential, CharSet = CharSet.Ansi)]
    public struct LOGFONTA
    {
        public int lfHeight;
        public int lfWidth;
        public int lfEscapement;
        public int lfOrientation;
        public int lfWeight;
        public byte lfItalic;
        public byte lfUnderline;
        public byte lfStrikeOut;
        public byte lfCharSet;
        public byte lfOutPrecision;
        public byte lfClipPrecision;
        public byte lfQuality;
        public byte lfPitchAndFamily;
        [MarshalAs(UnmanagedType.ByValTStr, SizeConst = 32)]
        public string lfFaceName;
    }

    /// <summary>A device-context object of the window class library's layout, for
    /// K_Set_PrinterDC: its vtable pointer (never read), the HDC drawn to, the
    /// attribute HDC.</summary>
    [StructLayout(LayoutKind.Sequential)]
    public struct CDC
    {
        public IntPtr vtable;
        public IntPtr m_hDC;
        public IntPtr m_hAttribDC;
    }

    /// <summary>KovaPortDestination of the port library's header, filled by its calls.</summary>
    [StructLayout(LayoutKind.Sequential, CharSet = CharSet.Ansi)]
    public struct KovaPortDestination
    {
        public int scheme;
        public int kind;
        public int number;
        public int list;
        public int serial;
        public int baud_index;
        public int byte_size;
        public int parity;
        public int stop_bits;
        public int dsr;
        public int cts;
        public int xon_xoff;
        public int baud;
        public int delivery;
        [MarshalAs(UnmanagedType.ByValTStr, SizeConst = 4096)]
        public string name;
        [MarshalAs(UnmanagedType.ByValTStr, SizeConst = 512)]
        public string error;
    }

    /// <summary>The exports of winkova.dll (libwinkova.so).</summary>
    public static class NativeMethods
    {
        public const string Library = "winkova";

        // Installs the handler of every warning and version box, here and in the port library
        // (it may block, for a dialog); null restores the default: on Linux one line "<title>:
        // <text>" on standard error, on Windows the system's modal message box.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern void KovaSetMessageBoxHandler(KovaMessageBoxHandler handler, IntPtr user);

        // The screen's device context, for K_Set_PrinterDC (no display is needed).
        // Linux only (libwinkova.so): a stand-in of the Windows types.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern IntPtr KovaGetScreenDC();

        // Gives back a device context of KovaGetScreenDC: 1, or 0 for null.
        // Linux only (libwinkova.so): a stand-in of the Windows types.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int KovaReleaseDC(IntPtr dc);

        // A bitmap of width x height dots copied from the caller's pixels, rows top to bottom
        // with no row padding: 1 bit per pixel (ceil(width / 8) bytes a row, leftmost dot in
        // bit 7, 1 white and 0 black), 24 (blue, green, red a dot) or 32 (blue, green, red,
        // unused). Null for another depth, a size below 1 or above 65535 a side (268435456 dots
        // in all), null bits or no memory.
        // Linux only (libwinkova.so): a stand-in of the Windows types.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern IntPtr KovaCreateBitmap(int width, int height, int bits_per_pixel, byte[] bits);

        // Frees a bitmap of KovaCreateBitmap: 1, or 0 when the handle is not a live bitmap.
        // Linux only (libwinkova.so): a stand-in of the Windows types.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int KovaDeleteBitmap(IntPtr bitmap);

        // Makes the faces of the TrueType or OpenType font file `path` (.ttf, .otf, or a .ttc
        // collection) available to this process's host-font text beside the installed fonts,
        // until it ends, and writes the family name of its first face (the face name that FType
        // and lfFaceName take), in the locale's character set with its terminator, into
        // `family` of `family_size` bytes (32 hold any; null and 0 when not wanted). Adding a
        // file again is harmless. 0, 3080 (null or empty path, family_size below 0, too small,
        // or null with a size), 3081 (the file cannot be opened or read), 3082 (not such a
        // font, or cut short) or 3083 (a family name no face name can hold); on failure nothing
        // is added and `family` is untouched.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int KovaAddFontFile(string path, StringBuilder family, int family_size);

        // Resets the library state and opens a connection of the port library's kind
        // `selection` (0..6, 10..13) named `filename`. 0, 2061 (selection), 2065 (memory) or
        // the port's code.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_CreatePrn(int selection, string filename);

        // Closes the connection and releases the buffers, font files and library-made device
        // context.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern void K_ClosePrn();

        // Uses the caller's device context for rendering (never released by the library); 1, or
        // 0 for null.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Set_PrinterDC(IntPtr pDC);

        // Stores the read timeout and the write timeout (ms) handed to the port at the next
        // open.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern void K_Set_CommTimeout(int first, int second);

        // Reads the two timeouts; either pointer may be null.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern void K_Get_CommTimeout(ref int first, ref int second);

        // A new printer, not connected; null when out of memory.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern IntPtr KovaPrinterCreate();

        // Makes `printer` the calling thread's printer (null: the process's default one);
        // returns the thread's previous one (null for the default).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern IntPtr KovaPrinterSelect(IntPtr printer);

        // Closes the printer's connection and frees it; a thread that had it selected must
        // select another before its next call. Null does nothing: the default printer stays.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern void KovaPrinterDestroy(IntPtr printer);

        // Starts afresh as K_CreatePrn does, with `handler` as the connection instead of a
        // port: no port is opened, any open one is closed. The connection lasts until
        // K_ClosePrn or the next open. 0, 2061 (null handler: nothing opened or closed) or 2065
        // (memory).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int KovaCreateMemoryPrn(KovaJobHandler handler, IntPtr user);

        // Network delivery (kind 13) of the calling thread's printer, from its next print on,
        // kept across K_CreatePrn: when a print counts as done. KOVA_DELIVERY_ACKNOWLEDGED (the
        // default): over a connection kept open, once the printer's system acknowledged every
        // byte; a reset found later is reported and nothing is sent twice.
        // KOVA_DELIVERY_CONFIRMED: over a connection of its own per job, once the printer
        // closed it having read everything; otherwise the print fails (1000) and the next one
        // sends the job again whole. Returns the mode before, or -1 for another value (nothing
        // changed).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int KovaSetNetworkDelivery(int mode);

        // Prints the label `labset` times: 0, 2501 (labset below 1), 1000 (the port took less:
        // the job stays queued whole and goes first with the next print call, while the label
        // is finished; a print call with nothing composed since sends the queued job alone), 12
        // (no connection is open: the job stays queued as for 1000) or 3070 (out of memory:
        // nothing sent, the label as it was).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Print_Out(int labset);

        // Prints `labset` label sets of `copies` copies each: 0, 2481, or 1000, 12 and 3070 as
        // K_Print_Out.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Print_MCopy(int labset, int copies);

        // Switches the library's warning boxes (1 on, 0 off): 0, or 2583 for any other value.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Set_DebugDialog(int nEnable);

        // Switches the port library's error dialogs (non-zero on); returns 0.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Set_ErrorDlg(int nShow);

        // Switches the port library's progress display (non-zero on), now and at every open;
        // returns 0.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Set_ProcessDlg(int nShow);

        // "Version: 4.12 BW" (shown in a box when nShowMessage is 1), or null for a value not 0
        // or 1. The text belongs to the library and is overwritten by the next call.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern IntPtr K_Get_DLL_Version(int nShowMessage);

        // 412 (shown in a box when nShowMessage is 1), or 0 for a value not 0 or 1.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Get_DLL_VersionA(int nShowMessage);

        // What return code `code` means, in English, as the return codes' page says: the
        // function and the argument or step that failed ("K_Draw_Box: a position or corner
        // below 0"), the port library's reason for its codes 1 to 15; "success" for 0, an empty
        // text for a number that is no code. The text is the library's and is never freed.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern IntPtr KovaErrorText(int code);

        // Resets the library state and opens a connection by port type: 0 an existing device or
        // file, 1 parallel port nPort, 2 the port library's kind nPort, 3 a file, 4 a USB
        // printer by number, 5 a network printer by address, 6 a print queue (null: the
        // default). 0, 2065 (memory) or the port's code; a type outside 0..6 opens nothing and
        // gives the port's "unsupported kind".
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_CreatePort(int nPortType, int nPort, string filename);

        // Opens USB printer nPort (1-based) of the last K_GetUSBBufferLen: 0, 4002 or as
        // K_CreatePort.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_CreateUSBPort(int nPort);

        // Opens network printer nPort (1-based) of the last K_GetNetPrinterBufferLen: 0, 4004
        // or as K_CreatePort.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_CreateNetPort(int nPort);

        // Counts the USB printers afresh; the length of their name list (names separated by
        // line feeds) without its terminator, 0 when there are none. K_EnumUSB needs that
        // length + 1.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_GetUSBBufferLen();

        // Writes the USB name list and its terminator into pbuf, which must hold
        // K_GetUSBBufferLen() + 1 bytes: 0, or 4001 for an empty list or a null pbuf.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_EnumUSB(StringBuilder pbuf);

        // Name and device path of USB printer nPort. Each text is written, and its length
        // stored in *pDeviceNameLen / *pDevicePathLen, only when it fits that many bytes with
        // its terminator; otherwise the buffer and the length stay as they are. Null length
        // pointers skip a text. 0, or 4002 for a number outside the last count.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_GetUSBDeviceInfo(int nPort, StringBuilder pDeviceName, ref int pDeviceNameLen, StringBuilder pDevicePath, ref int pDevicePathLen);

        // As K_GetUSBBufferLen, for the network printers.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_GetNetPrinterBufferLen();

        // As K_EnumUSB, for the network printers (pbuf of K_GetNetPrinterBufferLen() + 1
        // bytes): 0 or 4003.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_EnumNetPrinter(StringBuilder pbuf);

        // Host serial settings through the port library: baud index 0..15, byte size 0/7/8,
        // parity 0..2, stop bits 0..2, DSR, CTS and XON/XOFF 0 or 1. The port's result, or
        // 2741.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Set_Prncomport_PC(int nBaudRate, int nByteSize, int nParity, int nStopBits, int nDsr, int nCts, int nXonXoff);

        // The printer's serial settings, sent with the next job: baud 11, 19, 24, 38, 48, 57 or
        // 96, parity 'E', 'N' or 'O', data 7 or 8, stop 1 or 2. 0, 2721 (data, stop), 2723
        // (baud) or 2722.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Set_Prncomport(int baud, byte parity, int data, int stop);

        // Raw bytes: written at once as job 1 when IsImmediate is non-zero (0, or 1000 when the
        // port took fewer, 12 when no connection is open), else queued ahead of the next job
        // (0). 2770 for a null pbuf.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_WriteData(int IsImmediate, byte[] pbuf, uint length);

        // Reads up to length bytes, polling for at most dwTimeoutms milliseconds (at least one
        // read); the number read. Bytes beyond it are untouched. 0 for a null pbuf.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern uint K_ReadData(byte[] pbuf, uint length, uint dwTimeoutms);

        // One read of at most nMax bytes, without waiting beyond the port's read timeout: the
        // port's count (0 for a null pbuf).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_GetPrinterResponse(byte[] pbuf, int nMax);

        // Queues the printer reset "^@" in the label; returns 0.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_ResetPrinter();

        // Switches the printer's feed mode at once (nMode non-zero on): 0, or 1000.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_TFeedMode(int nMode);

        // Runs the printer's feed test at once: 0, or 1000.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_TFeedTest();

        // Sets the printer's error reporting with the label: option 'N' or 'S' (any case); 0 or
        // 2201.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Error_Reporting(byte option);

        // Label length and gap, in dots, both 0 or more: "Q" lablength "," gaplength. 0 or
        // 2661.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Set_Labgap(int lablength, int gaplength);

        // Label width in dots, 0 or more: "q" labwidth. 0 or 2681.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Set_Labwidth(int labwidth);

        // Origin of the coordinates in dots, both 0 or more: "R" hor "," ver. 0 or 2701.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Set_Originpoint(int hor, int ver);

        // Print direction 'B' or 'T', either case: "Z" direction. 0 or 2601.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Set_Direction(byte direction);

        // Darkness 0 to 15: "D" darkness. 0 or 2581.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Set_Darkness(int darkness);

        // Print speed 0 to 8: "S" speed. 0 or 2761.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Set_Speed(int speed);

        // Back-feed mode 'B' or 'F', either case: "J" option. 0 or 2561.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Set_Backfeed(byte option);

        // Back-feed offset -127 to 127: ESC "KIZZQ" offset. 0 or 2571.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Set_Backfeed_Offset(int offset);

        // Cut or peel position offset -128 to 127: ESC "KI;" offset. 0 or 2572.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Set_CutPeel_Offset(int offset);

        // Printer option `object` 1..6 ("O", "OD", "OD,C1", "OD,N", "OC1", "ON") in the label
        // body. 0 or 2521.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Select_Option(int @object);

        // As K_Select_Option with the value p 1..255 for objects 3 and 5 (checked for all). 0
        // or 2521.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Select_Option2(int @object, int p);

        // Symbol set: "I" num_bit (7 or 8) "," symbol (0..8 for 7 bits, 0..5 for 8) "," country
        // in three digits. 0 or 2541.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Select_Symbol(int num_bit, int symbol, int country);

        // As K_Select_Symbol with the set named by the first two characters of Symbol (not
        // null). 0 or 2541.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Select_Symbol2(int num_bit, string Symbol, int KDUcountry);

        // The character set of the calling thread's printer's text: "bytes" (or null: the
        // default), the bytes as given; "UTF-8"; "system", the program's own (the ANSI code
        // page on Windows, the locale's on Linux). Under UTF-8 and system, the text of
        // K_Prn_Text, K_Prn_Text_A and K_Prn_Text_Form is converted to the symbol set the
        // printer was last told (K_Select_Symbol, code page 437 after an open), a character it
        // cannot print failing the call with 3086 and a box, text that is not UTF-8 with 3087.
        // Kept across opens. 0 or 3085 (another name).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int KovaSetTextEncoding(string encoding);

        // Validation of the calling thread's printer's elements, 1 on and 0 off (the default),
        // kept across opens: while on, each text, barcode, symbol, box and line is checked
        // before it is composed against the label's width, length and origin as set
        // (K_Set_Labwidth, K_Set_Labgap, K_Set_Originpoint; nothing is checked against one not
        // set), the printer's fonts, box lines, barcode types and symbol options, and, where
        // libzint is installed (not on Windows), the barcode's data as libzint encodes it. An
        // element the printer would not take adds nothing and fails its call with a code 3090
        // to 3096 and a box naming the argument and why. Returns the setting before, or -1 for
        // another value (nothing changed).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int KovaSetValidation(int on);

        // Asks the printer to print its configuration ("U") with the label.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern void K_Prn_Configuration();

        // Printer memory selection 0..10: its commands go ahead of the next job; 4 to 7 also
        // close the next stored form with the other memory. 0 or 2621.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Set_FlashMemory(int flash_memory);

        // Label length and gap (both 0 or more) in the escape-framed block of text commands, in
        // the label body. 0 or 2795.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Set_LabelForSmartPrint(int lablength, int gaplength);

        // Commands sent once ahead of the next job: Type 0 the text Source and CR LF, Type 1
        // the file named Source, whole and unchanged. 0, 2281 (arguments), 2282 (file cannot be
        // opened or read) or 2284 (memory).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Initial_Setting(int Type, string Source);

        // Sends the form file formfile, whole and unchanged, ahead of the next job. 0, 2641
        // (the file cannot be opened or read) or 2642 (memory).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Set_Form(string formfile);

        // Names the form the label is stored as by K_Print_Form_Save (READER and TEMP are
        // stored and printed in their own ways); replaces the form header with its store lines.
        // Null: no change. Out of memory: no change, and K_Print_Form_Save returns 3070 until a
        // K_Set_Form_New succeeds.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern void K_Set_Form_New(string name);

        // Deletes the stored form formname with the next job ("FK"). 0 or 2081 (null or empty
        // name).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Del_Form(string formname);

        // Recalls form form_out with the values of var (comma-separated, ";," for a comma in a
        // value; null is an empty list) as part of the label; the next print call prints it. 0,
        // 2463 (no name) or 2464 (two adjacent commas in var).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Execute_Form(string form_out, string var);

        // Sends the label body, then recalls form form_out with the values of var and prints
        // labset sets of copies copies at once. 0, 1000 (the port took less: queued as with
        // K_Print_Out; the same recall again with nothing composed since is its retry and sends
        // the queued job alone), 2461 (labset or copies below 1, no name) or 2462 (two adjacent
        // commas in var).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Print_Form(int labset, int copies, string form_out, string var);

        // Stores the label as the form named by K_Set_Form_New (TEMP: and prints it); once
        // stored, prints it again with the values fed since. 0, 1000 (the port took less: the
        // job stays queued whole and the form counts as stored, by whichever print call sends
        // the queue) or 3070 (out of memory, or the last K_Set_Form_New ran out of it).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Print_Form_Save(int labset, int copies);

        // Text in printer font `font` at x, y (0 or more), rotation ori 0..3, multipliers
        // 1..24, mode 'N' or 'R' (either case). Data ending in a counter suffix such as
        // "0001<+1>" becomes a printer-side counter with that start value and step. The data is
        // sent byte for byte: a double quote in it ends the printer's text early; use
        // K_Prn_Text_A for text that is not the program's own. 0, 2381 (position, rotation,
        // multiplier or null data) or 2382 (mode).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Text(int x, int y, int ori, int font, int hor_factor, int ver_factor, byte mode, string data);

        // As K_Prn_Text, without a log entry, with multipliers 0..25, and with a backslash sent
        // before every double quote and backslash of the data: the form for any text.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Text_A(int x, int y, int ori, int font, int hor_factor, int ver_factor, byte mode, string data);

        // A barcode of symbology `type` (sent as given, e.g. "1", "3", "E30") at x, y (0 or
        // more), rotation ori 0..3, narrow and wide element widths and bar height in dots,
        // human-readable line 'B' or 'N' (either case). Width rules: narrow at most width and
        // none of the three 0; types "2" "2C" "2D" "2G" "2M" "3" "3C" "K" also need narrow
        // unequal to width; types "R14" "RL" "RS" "RT" "RSO" "REX" need only narrow at most 10
        // (and "REX" an even width up to 22). Data ending in a counter suffix such as
        // "0001<+1>" becomes a printer-side counter. The data is sent byte for byte; use
        // K_Prn_Barcode_A for data that is not the program's own. 0, 2341 (position, rotation,
        // a width rule, null type or data) or 2342 (human flag).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Barcode(int x, int y, int ori, string type, int narrow, int width, int height, byte human, string data);

        // As K_Prn_Barcode, without a log entry, with only narrow, width and height 1 or more
        // checked, and with a backslash sent before every double quote and backslash of the
        // data.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Barcode_A(int x, int y, int ori, string type, int narrow, int width, int height, byte human, string data);

        // QR Code at x, y (0 or more). Options left out when outside their values: model 1 or
        // 2, scale 1..99, error level 'L' 'M' 'Q' 'H', data input 'A' or 'M' (letters in either
        // case), and structured append symbol c of d (both 1..16) with parity p (0..255). The
        // printer encodes the symbol; in all two-dimensional symbols the data is sent quoted
        // and as given (a double quote in it ends the printer's text). 0 or 2041 (position or
        // null data).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Bar2d_QR(int x, int y, int model, int scale, byte error, byte dinput, int c, int d, int p, string data);

        // PDF417 at x, y (0 or more): w and v (0 or more) follow the "P", then the options s
        // (0..8), c (0..1), x = px (2..9), y = py (4..99), r and l (0 or more), t (0..1) and o
        // (0..3), each sent behind its letter. 0 or 2021.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Bar2d_PDF417(int x, int y, int w, int v, int s, int c, int px, int py, int r, int l, int t, int o, string data);

        // PDF417 at x, y (0 or more) with w and h (0..999), then the printer's further options
        // as text, sent as given (null for none). 0 or 2022.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Bar2d_PDF417_N(int x, int y, int w, int h, string pParameter, string data);

        // MaxiCode at x, y; cl, cc and pc (all 0 or more) are sent inside the quoted text,
        // before the data. 0 or 2001.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Bar2d_Maxi(int x, int y, int cl, int cc, int pc, string data);

        // Data Matrix at x, y (0 or more): columns l and rows r (0..49), sent as "c" l and "r"
        // r, h (1..40) as "h" h, and v 1 to add the "v" option (0 without). 0 or 2023.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Bar2d_DataMatrix(int x, int y, int r, int l, int h, int v, string data);

        // A box from the corner x, y to the corner hor_dots, ver_dots (all 0 or more), its
        // lines `thickness` dots wide (sent as given). 0 or 2121.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Draw_Box(int x, int y, int thickness, int hor_dots, int ver_dots);

        // A horizontal or vertical bar at x, y of hor_dots by ver_dots (all 0 or more), drawn
        // in mode 'E' (exclusive or), 'O' (black) or 'W' (white), either case. 0, 2181
        // (numbers) or 2182 (mode).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Draw_Line(byte mode, int x, int y, int hor_dots, int ver_dots);

        // The printer's date format for fields named TD: up to three items, each 0 (end of the
        // list), 1 "y2", 2 "y4", 3 "me", 4 "mn" or 5 "dd", the second behind separator1 (a
        // space or above), the third behind separator2 (none when it is NUL). 0 or 2781.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Define_Date(int item1, byte separator1, int item2, byte separator2, int item3);

        // The printer's time format for fields named TT: items 0 (end), 1 "h", 2 "m", 3 "s",
        // separated as for K_Define_Date, with "+" added when plus is 1 (plus 0 or 1). 0 or
        // 2791.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Define_Time(int item1, byte separator1, int item2, byte separator2, int item3, int plus);

        // A text element of a stored form (see K_Print_Form_Save), at a position and with
        // multipliers as K_Prn_Text_A (0..25), mode 'N' or 'R'. While the form is being
        // defined: with length above 0 the call defines a field of that width with the prompt
        // data and feeds var_data as its first value: step 0 a form variable (V00 to V99), any
        // other step a counter with that increment, its number written to *counter_no; the
        // element refers to that field. With length 0 or less and var_data null it refers to
        // the last form variable (step 0), the counter *counter_no (step above 0), the date
        // (-1) or the time (-2); with var_data given it prints data, quoted byte for byte. Once
        // the form is stored, a call that defines a field (length above 0) only feeds var_data
        // for the next recall, and a plain element adds nothing. 0, 2421 (numbers, null data,
        // no value for a definition, no field to refer to, a 101st form variable) or 2422
        // (mode).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Text_Form(int x, int y, int ori, int font, int hor_factor, int ver_factor, byte mode, string data, int step, int length, string var_data, ref int counter_no);

        // A barcode element of a stored form, as K_Prn_Text_Form, with a position and widths as
        // K_Prn_Barcode_A (narrow, width and height 1 or more) and human 'B' or 'N'. 0, 2361
        // (as 2421, and a null type) or 2362 (human flag).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Barcode_Form(int x, int y, int ori, string type, int narrow, int width, int height, byte human, string data, int step, int length, string var_data, ref int counter_no);

        // Reads the BMP file `filename`, downloads it under the file's name (after the last
        // '\\' or '/', up to the last '.'; in a path without either, up to the first '.') and
        // places it at (x, y). 0, 2221 (argument), 3040 to 3049 (the file), 3065 (no drawing
        // surface).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Get_Graphic_ColorBMP(int x, int y, string filename);

        // The same, stretched to nWidth x nHeight (0 keeps the picture's own), turned by rotate
        // (0 none, 1 a quarter turn clockwise, 2 a half turn, 3 a quarter turn counter-
        // clockwise) and downloaded as id_name.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Get_Graphic_ColorBMPEx(int x, int y, int nWidth, int nHeight, int rotate, string id_name, string filename);

        // The same for a bitmap the caller keeps: 0, 2221, 3042 (not a bitmap) or 3065.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Get_Graphic_ColorBMP_HBitmap(int x, int y, int nWidth, int nHeight, int rotate, string id_name, IntPtr bitmap);

        // Switches the diagnostic 1-bit BMP copy of every encoded graphic (nSave 1 on, 0 off)
        // to the file pstrBMPFName (copied). 0, or 2563 (nSave not 0 or 1, a null or empty
        // name), which shows its box whatever the dialog switch.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Set_BMPSave(int nSave, string pstrBMPFName);

        // Downloads the file `filename` byte for byte under its name (the file name up to its
        // first '.') and places it at (x, y). 0, 2261 (argument), 2262 (open) or 2263 (memory).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Get_Pcx(int x, int y, string filename);

        // Places the graphic pcxname stored in the printer at (x, y): 0 or 2301.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Load_Pcx(int x, int y, string pcxname);

        // Deletes the stored graphic pcxname (at the head of the next job): 0 or 2101.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Del_Pcx(string pcxname);

        // Draws the ellipse inscribed in width x height, its outline thickness dots wide inside
        // it (fill 1: solid black), downloads it as id_name and places it at (x, y). 0, 2161,
        // 3000, 3030 (no surface of that size), 3031 or 3032.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Draw_Ellipse(int x, int y, int width, int height, int thickness, int fill, string id_name);

        // The same for a line of that thickness across width x height: direction 0 from the
        // top-left to the bottom-right corner, 1 from the top-right to the bottom-left. 0,
        // 2141, 3000, 3030, 3031 or 3032.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Draw_Diagonal(int x, int y, int width, int height, int thickness, int direction, string id_name);

        // A packed bitmap in memory (information header, colour table, pixels), downloaded as
        // id_name at nWidth x nHeight (0: its own) and placed at (x, y). Exported under its C++
        // name. 0, 2241 (argument, or a header that describes no sane picture) or 3065.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   EntryPoint = "?K_Get_Graphic_ColorBMP_Mem@@YGHHHHHPBDPAE@Z",
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        private static extern int K_Get_Graphic_ColorBMP_Mem_x86(int x, int y, int nWidth, int nHeight, string id_name, byte[] data);
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   EntryPoint = "?K_Get_Graphic_ColorBMP_Mem@@YAHHHHHPEBDPEAE@Z",
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        private static extern int K_Get_Graphic_ColorBMP_Mem_x64(int x, int y, int nWidth, int nHeight, string id_name, byte[] data);
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   EntryPoint = "_Z26K_Get_Graphic_ColorBMP_MemiiiiPKcPh",
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        private static extern int K_Get_Graphic_ColorBMP_Mem_linux(int x, int y, int nWidth, int nHeight, string id_name, byte[] data);
        // Exported under its C++ name, which differs by platform.
        public static int K_Get_Graphic_ColorBMP_Mem(int x, int y, int nWidth, int nHeight, string id_name, byte[] data)
        {
            if (Environment.OSVersion.Platform != PlatformID.Win32NT)
                return K_Get_Graphic_ColorBMP_Mem_linux(x, y, nWidth, nHeight, id_name, data);
            return IntPtr.Size == 4 ? K_Get_Graphic_ColorBMP_Mem_x86(x, y, nWidth, nHeight, id_name, data) : K_Get_Graphic_ColorBMP_Mem_x64(x, y, nWidth, nHeight, id_name, data);
        }

        // Renders `data` (8-bit text, lines cut at CR LF) in the host font FType (null: "Times
        // New Roman") FSize dots high (above 0 the cell, below 0 the em, 0 a default),
        // downloads it as the graphic `id_name` and places it at (x, y). Fspin 0 and 1 left to
        // right, 2 reading downward, 3 upside down, 4 reading upward; FWeight 0 to 900 (0:
        // 400); FItalic, FUnline, FStrikeOut non-zero for on. 0, 2441 (argument, or empty
        // text), 3020 (Fspin), 3021 (FWeight).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Text_TrueType(int x, int y, int FSize, string FType, int Fspin, int FWeight, int FItalic, int FUnline, int FStrikeOut, string id_name, string data);

        // The same with a separate height and average character width (FWidth 0: the face's
        // own).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Text_TrueType_W(int x, int y, int FHeight, int FWidth, string FType, int Fspin, int FWeight, int FItalic, int FUnline, int FStrikeOut, string id_name, string data);

        // The same for Unicode text: format 1 UTF-16 little-endian, 2 UTF-16 big-endian, 3
        // UTF-8, each ending in a 0 unit or byte; 0 by its byte-order mark (FF FE, FE FF, EF BB
        // BF), which stays part of the text. 2441 also for a format outside 0 to 3, no mark, or
        // bad UTF-8.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Text_TrueType_Uni(int x, int y, int FSize, string FType, int Fspin, int FWeight, int FItalic, int FUnline, int FStrikeOut, string id_name, byte[] data, int format);

        // K_Prn_Text_TrueType_Uni under its own name.
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Text_TrueType_UniB(int x, int y, int FSize, string FType, int Fspin, int FWeight, int FItalic, int FUnline, int FStrikeOut, string id_name, byte[] data, int format);

        // Makes soft font `font_id` ('a' to 'z') from the host font *logfont for a printer of
        // `dpi` (203 or 300) dots per inch (lfHeight scaled to lfHeight x dpi / 100 dots,
        // lfWidth 0), with the glyphs 32 to 127 and every byte 128 to 255 of `data`; queues its
        // download and places `data` in it as K_Prn_Text_SoftFont does. Sets
        // logfont->lfEscapement to 0. 0, 2385 (argument), 2386 (the font cannot be made), 2387
        // (51200 bytes or more).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Make_SoftFont(int x, int y, int ori, int font_id, int hor_factor, int ver_factor, int dpi, ref LOGFONTA logfont, string data);

        // Places `data` (null: empty; quotes and backslashes escaped) in soft font `font_id`
        // that the printer holds: rotation `ori` 0 to 3, multipliers 0 to 25. 0, or 2383
        // (argument).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Text_SoftFont(int x, int y, int ori, int font_id, int hor_factor, int ver_factor, string data);

        // Opens the seven Chinese bitmap font files (STDFONT1.15 ... SPCFSUPP.24) in directory
        // `path`: 0, 2321 (no path) or 2322 to 2328 (that file cannot be opened; the ones
        // before stay open).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Open_ChineseFont(string path);

        // Draws Big5 text `data` from the open Chinese font files, 15 dots high (fonttype 0) or
        // 24 (fonttype 1), downloads it as the graphic `id_name` and places it at (x, y). 0,
        // 2401 (argument, or empty text), 3010 (the seven font files are not all open).
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Text_Chinese(int x, int y, int fonttype, string id_name, string data);
    }

    /// <summary>The exports that take a text, with every text given as bytes, each ending in a 0
    /// byte: text for the printer in its character set, passed as it is. The others
    /// are declared once, in NativeMethods.</summary>
    public static class NativeBytes
    {
        public const string Library = "winkova";

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int KovaAddFontFile(byte[] path, StringBuilder family, int family_size);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_CreatePrn(int selection, byte[] filename);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_CreatePort(int nPortType, int nPort, byte[] filename);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Select_Symbol2(int num_bit, byte[] Symbol, int KDUcountry);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int KovaSetTextEncoding(byte[] encoding);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Initial_Setting(int Type, byte[] Source);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Set_Form(byte[] formfile);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern void K_Set_Form_New(byte[] name);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Del_Form(byte[] formname);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Execute_Form(byte[] form_out, byte[] var);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Print_Form(int labset, int copies, byte[] form_out, byte[] var);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Text(int x, int y, int ori, int font, int hor_factor, int ver_factor, byte mode, byte[] data);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Text_A(int x, int y, int ori, int font, int hor_factor, int ver_factor, byte mode, byte[] data);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Barcode(int x, int y, int ori, byte[] type, int narrow, int width, int height, byte human, byte[] data);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Barcode_A(int x, int y, int ori, byte[] type, int narrow, int width, int height, byte human, byte[] data);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Bar2d_QR(int x, int y, int model, int scale, byte error, byte dinput, int c, int d, int p, byte[] data);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Bar2d_PDF417(int x, int y, int w, int v, int s, int c, int px, int py, int r, int l, int t, int o, byte[] data);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Bar2d_PDF417_N(int x, int y, int w, int h, byte[] pParameter, byte[] data);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Bar2d_Maxi(int x, int y, int cl, int cc, int pc, byte[] data);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Bar2d_DataMatrix(int x, int y, int r, int l, int h, int v, byte[] data);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Text_Form(int x, int y, int ori, int font, int hor_factor, int ver_factor, byte mode, byte[] data, int step, int length, byte[] var_data, ref int counter_no);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Barcode_Form(int x, int y, int ori, byte[] type, int narrow, int width, int height, byte human, byte[] data, int step, int length, byte[] var_data, ref int counter_no);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Get_Graphic_ColorBMP(int x, int y, byte[] filename);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Get_Graphic_ColorBMPEx(int x, int y, int nWidth, int nHeight, int rotate, byte[] id_name, byte[] filename);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Get_Graphic_ColorBMP_HBitmap(int x, int y, int nWidth, int nHeight, int rotate, byte[] id_name, IntPtr bitmap);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Set_BMPSave(int nSave, byte[] pstrBMPFName);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Get_Pcx(int x, int y, byte[] filename);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Load_Pcx(int x, int y, byte[] pcxname);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Del_Pcx(byte[] pcxname);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Draw_Ellipse(int x, int y, int width, int height, int thickness, int fill, byte[] id_name);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Draw_Diagonal(int x, int y, int width, int height, int thickness, int direction, byte[] id_name);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   EntryPoint = "?K_Get_Graphic_ColorBMP_Mem@@YGHHHHHPBDPAE@Z",
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        private static extern int K_Get_Graphic_ColorBMP_Mem_x86(int x, int y, int nWidth, int nHeight, byte[] id_name, byte[] data);
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   EntryPoint = "?K_Get_Graphic_ColorBMP_Mem@@YAHHHHHPEBDPEAE@Z",
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        private static extern int K_Get_Graphic_ColorBMP_Mem_x64(int x, int y, int nWidth, int nHeight, byte[] id_name, byte[] data);
        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   EntryPoint = "_Z26K_Get_Graphic_ColorBMP_MemiiiiPKcPh",
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        private static extern int K_Get_Graphic_ColorBMP_Mem_linux(int x, int y, int nWidth, int nHeight, byte[] id_name, byte[] data);
        // Exported under its C++ name, which differs by platform.
        public static int K_Get_Graphic_ColorBMP_Mem(int x, int y, int nWidth, int nHeight, byte[] id_name, byte[] data)
        {
            if (Environment.OSVersion.Platform != PlatformID.Win32NT)
                return K_Get_Graphic_ColorBMP_Mem_linux(x, y, nWidth, nHeight, id_name, data);
            return IntPtr.Size == 4 ? K_Get_Graphic_ColorBMP_Mem_x86(x, y, nWidth, nHeight, id_name, data) : K_Get_Graphic_ColorBMP_Mem_x64(x, y, nWidth, nHeight, id_name, data);
        }

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Text_TrueType(int x, int y, int FSize, byte[] FType, int Fspin, int FWeight, int FItalic, int FUnline, int FStrikeOut, byte[] id_name, byte[] data);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Text_TrueType_W(int x, int y, int FHeight, int FWidth, byte[] FType, int Fspin, int FWeight, int FItalic, int FUnline, int FStrikeOut, byte[] id_name, byte[] data);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Text_TrueType_Uni(int x, int y, int FSize, byte[] FType, int Fspin, int FWeight, int FItalic, int FUnline, int FStrikeOut, byte[] id_name, byte[] data, int format);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Text_TrueType_UniB(int x, int y, int FSize, byte[] FType, int Fspin, int FWeight, int FItalic, int FUnline, int FStrikeOut, byte[] id_name, byte[] data, int format);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Make_SoftFont(int x, int y, int ori, int font_id, int hor_factor, int ver_factor, int dpi, ref LOGFONTA logfont, byte[] data);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Text_SoftFont(int x, int y, int ori, int font_id, int hor_factor, int ver_factor, byte[] data);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Open_ChineseFont(byte[] path);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int K_Prn_Text_Chinese(int x, int y, int fonttype, byte[] id_name, byte[] data);
    }

    /// <summary>The exports of kovaport.dll (libkovaport.so).</summary>
    public static class PortMethods
    {
        public const string Library = "kovaport";

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern IntPtr PortConnectionCreate();

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern IntPtr PortConnectionSelect(IntPtr connection);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern void PortConnectionDestroy(IntPtr connection);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortSetTimeouts(int reserved_a, int reserved_b, int read_ms, int connect_ms, int write_stall_ms);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortOpen(int kind, string name, int reserved1, int reserved2, int reserved3, int reserved4, int reserved5, int reserved6, int reserved7, int flags);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortOpenNumber(int port, int reserved1, int reserved2, int reserved3, int reserved4, int reserved5, int reserved6, int reserved7, int flags);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortClose();

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern uint PortWrite(ushort job, uint count, byte[] bytes, int mode);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortSetNetworkDelivery(int mode);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortLastError();

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortRead(byte[] buffer, int max);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern void PortErrorDialogOn();

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern void PortErrorDialogOff();

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern void PortProcessDialogOn();

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern void PortProcessDialogOff();

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortSetSerial(int baud_index, int byte_size, int parity, int stop_bits, int dsr, int cts, int xon_xoff);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortUSBCount();

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortNetCount();

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortUSBName(int index, StringBuilder buffer, int size);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortUSBPath(int index, StringBuilder buffer, int size);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortNetName(int index, StringBuilder buffer, int size);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortNetAddress(int index, StringBuilder buffer, int size);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortUSBSerial(int index, StringBuilder buffer, int size);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortNetProblem(StringBuilder buffer, int size);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortQueueCount();

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortQueueName(int index, StringBuilder buffer, int size);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortQueueInfo(int index, StringBuilder buffer, int size);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortQueueDefault();

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortQueueProblem(StringBuilder buffer, int size);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortParseDestination(string text, ref KovaPortDestination destination);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern int PortOpenDestination(string text);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern IntPtr PortErrorText(int code);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern void PortSetMessageBoxHandler(KovaPortMessageHandler handler, IntPtr user);

        [DllImport(Library, CallingConvention = CallingConvention.StdCall,
                   CharSet = CharSet.Ansi, ExactSpelling = true)]
        public static extern void PortSetProgressHandler(KovaPortProgressHandler handler, IntPtr user);
    }

    /// <summary>The texts that functions return, read from the library's memory without
    /// freeing it (null stays null).</summary>
    public static class Texts
    {
        public static string K_Get_DLL_Version(int nShowMessage)
        {
            return Marshal.PtrToStringAnsi(NativeMethods.K_Get_DLL_Version(nShowMessage));
        }
        public static string KovaErrorText(int code)
        {
            return Marshal.PtrToStringAnsi(NativeMethods.KovaErrorText(code));
        }
        public static string PortErrorText(int code)
        {
            return Marshal.PtrToStringAnsi(PortMethods.PortErrorText(code));
        }
    }

    /// <summary>The codes the library returns, by name, with what each means.</summary>
    public static class Codes
    {
        public const int OK = 0;
        public const int E_PORT_UNSUPPORTED_KIND = 1;
        public const int E_PORT_NAME_REQUIRED = 2;
        public const int E_PORT_BAD_NAME = 3;
        public const int E_PORT_NOT_FOUND = 4;
        public const int E_PORT_PERMISSION = 5;
        public const int E_PORT_BUSY = 6;
        public const int E_PORT_RESOLVE = 7;
        public const int E_PORT_REFUSED = 8;
        public const int E_PORT_TIMEOUT = 9;
        public const int E_PORT_UNREACHABLE = 10;
        public const int E_PORT_IO = 11;
        public const int E_PORT_NOT_OPEN = 12;
        public const int E_PORT_SERIAL_SETTINGS = 13;
        public const int E_PORT_QUEUE = 14;
        public const int E_PORT_LIBRARY = 15;
        public const int E_PORT_UNCONFIRMED = 16;
        public const int E_SHORT_WRITE = 1000;
        public const int E_MAXI_ARGUMENT = 2001;
        public const int E_PDF417_ARGUMENT = 2021;
        public const int E_PDF417_N_ARGUMENT = 2022;
        public const int E_DATAMATRIX_ARGUMENT = 2023;
        public const int E_QR_ARGUMENT = 2041;
        public const int E_SELECTION = 2061;
        public const int E_OPEN_MEMORY = 2065;
        public const int E_DEL_FORM_ARGUMENT = 2081;
        public const int E_DEL_PCX_ARGUMENT = 2101;
        public const int E_BOX_ARGUMENT = 2121;
        public const int E_DIAGONAL_ARGUMENT = 2141;
        public const int E_ELLIPSE_ARGUMENT = 2161;
        public const int E_LINE_ARGUMENT = 2181;
        public const int E_LINE_MODE = 2182;
        public const int E_ERROR_REPORTING_OPTION = 2201;
        public const int E_BMP_ARGUMENT = 2221;
        public const int E_BMP_MEM_ARGUMENT = 2241;
        public const int E_GET_PCX_ARGUMENT = 2261;
        public const int E_GET_PCX_OPEN = 2262;
        public const int E_GET_PCX_MEMORY = 2263;
        public const int E_INITIAL_SETTING_ARGUMENT = 2281;
        public const int E_INITIAL_SETTING_OPEN = 2282;
        public const int E_INITIAL_SETTING_MEMORY = 2284;
        public const int E_LOAD_PCX_ARGUMENT = 2301;
        public const int E_CHINESE_FONT_PATH = 2321;
        public const int E_CHINESE_FONT_FILE1 = 2322;
        public const int E_CHINESE_FONT_FILE2 = 2323;
        public const int E_CHINESE_FONT_FILE3 = 2324;
        public const int E_CHINESE_FONT_FILE4 = 2325;
        public const int E_CHINESE_FONT_FILE5 = 2326;
        public const int E_CHINESE_FONT_FILE6 = 2327;
        public const int E_CHINESE_FONT_FILE7 = 2328;
        public const int E_BARCODE_ARGUMENT = 2341;
        public const int E_BARCODE_HUMAN = 2342;
        public const int E_BARCODE_FORM_ARGUMENT = 2361;
        public const int E_BARCODE_FORM_HUMAN = 2362;
        public const int E_TEXT_ARGUMENT = 2381;
        public const int E_TEXT_MODE = 2382;
        public const int E_SOFT_FONT_TEXT_ARGUMENT = 2383;
        public const int E_SOFT_FONT_ARGUMENT = 2385;
        public const int E_SOFT_FONT_FAILED = 2386;
        public const int E_SOFT_FONT_TOO_LARGE = 2387;
        public const int E_CHINESE_TEXT_ARGUMENT = 2401;
        public const int E_TEXT_FORM_ARGUMENT = 2421;
        public const int E_TEXT_FORM_MODE = 2422;
        public const int E_TRUETYPE_ARGUMENT = 2441;
        public const int E_PRINT_FORM_ARGUMENT = 2461;
        public const int E_PRINT_FORM_COMMAS = 2462;
        public const int E_EXECUTE_FORM_ARGUMENT = 2463;
        public const int E_EXECUTE_FORM_COMMAS = 2464;
        public const int E_PRINT_MCOPY_ARGUMENT = 2481;
        public const int E_PRINT_OUT_ARGUMENT = 2501;
        public const int E_OPTION_ARGUMENT = 2521;
        public const int E_SYMBOL_ARGUMENT = 2541;
        public const int E_BACKFEED_OPTION = 2561;
        public const int E_BMP_SAVE_ARGUMENT = 2563;
        public const int E_BACKFEED_OFFSET = 2571;
        public const int E_CUT_PEEL_OFFSET = 2572;
        public const int E_DARKNESS = 2581;
        public const int E_DEBUG_DIALOG_VALUE = 2583;
        public const int E_DIRECTION = 2601;
        public const int E_FLASH_MEMORY = 2621;
        public const int E_SET_FORM_OPEN = 2641;
        public const int E_SET_FORM_MEMORY = 2642;
        public const int E_LABGAP = 2661;
        public const int E_LABWIDTH = 2681;
        public const int E_ORIGINPOINT = 2701;
        public const int E_PRNCOMPORT_BITS = 2721;
        public const int E_PRNCOMPORT_PARITY = 2722;
        public const int E_PRNCOMPORT_BAUD = 2723;
        public const int E_PRNCOMPORT_PC_ARGUMENT = 2741;
        public const int E_SPEED = 2761;
        public const int E_WRITE_DATA_NULL = 2770;
        public const int E_DATE_FORMAT = 2781;
        public const int E_TIME_FORMAT = 2791;
        public const int E_SMART_PRINT_ARGUMENT = 2795;
        public const int E_NO_PRINTER_DC = 3000;
        public const int E_PRINTER_DC_EXISTS = 3002;
        public const int E_CHINESE_FONT_FILES = 3010;
        public const int E_FONT_DIRECTION = 3020;
        public const int E_FONT_WEIGHT = 3021;
        public const int E_FONT_SIZE = 3022;
        public const int E_PATTERN_ARGUMENT = 3030;
        public const int E_BRUSH = 3031;
        public const int E_PEN = 3032;
        public const int E_BMP_OPEN = 3040;
        public const int E_BMP_FILE_HEADER = 3041;
        public const int E_BMP_FORMAT = 3042;
        public const int E_BMP_HEADER_MEMORY = 3043;
        public const int E_BMP_INFO_HEADER = 3044;
        public const int E_BMP_OS2 = 3045;
        public const int E_BMP_PIXEL_MEMORY = 3046;
        public const int E_BMP_COLOUR_TABLE = 3047;
        public const int E_BMP_OFFSET = 3048;
        public const int E_BMP_PIXELS = 3049;
        public const int E_DRAWING_CONTEXT = 3065;
        public const int E_BUFFER_GROWTH = 3070;
        public const int E_FONT_FILE_ARGUMENT = 3080;
        public const int E_FONT_FILE_OPEN = 3081;
        public const int E_FONT_FILE_FORMAT = 3082;
        public const int E_FONT_FILE_NAME = 3083;
        public const int E_TEXT_ENCODING_NAME = 3085;
        public const int E_TEXT_CHARACTER = 3086;
        public const int E_TEXT_NOT_UTF8 = 3087;
        public const int E_CHECK_POSITION = 3090;
        public const int E_CHECK_SIZE = 3091;
        public const int E_CHECK_FONT = 3092;
        public const int E_CHECK_THICKNESS = 3093;
        public const int E_CHECK_BARCODE_TYPE = 3094;
        public const int E_CHECK_BARCODE_DATA = 3095;
        public const int E_CHECK_SYMBOL_OPTION = 3096;
        public const int E_USB_LIST = 4001;
        public const int E_USB_NUMBER = 4002;
        public const int E_NET_LIST = 4003;
        public const int E_NET_NUMBER = 4004;

        public static readonly IDictionary<int, string> Meanings = new Dictionary<int, string>
        {
            { 0, "success" },
            { 1, "the connection kind is not known or not built" },
            { 2, "the kind needs a name and none (or an empty one) was given" },
            { 3, "the name cannot be understood (address, number, port; a folder)" },
            { 4, "no such device, file, printer or queue" },
            { 5, "the system refused access (see the code's text)" },
            { 6, "the device is in use" },
            { 7, "the host name could not be resolved" },
            { 8, "the printer refused the connection" },
            { 9, "no connection within the connect timeout" },
            { 10, "the network or host cannot be reached" },
            { 11, "any other failure of the system, a write stall included; the dialog names its reason" },
            { 12, "no connection is open" },
            { 13, "the serial line settings are out of range or not accepted" },
            { 14, "the print service refused the job or cannot be reached" },
            { 15, "a system library the kind needs is not installed (libcups, the Avahi client)" },
            { 16, "the printer reset the connection after jobs it acknowledged; whether it read them is unknown" },
            { 1000, "the port accepted fewer bytes than the job or write held" },
            { 2001, "K_Bar2d_Maxi: x, y, cl, cc or pc below 0, or no data" },
            { 2021, "K_Bar2d_PDF417: an argument outside its range" },
            { 2022, "K_Bar2d_PDF417_N: an argument outside its range" },
            { 2023, "K_Bar2d_DataMatrix: an argument outside its range" },
            { 2041, "K_Bar2d_QR: x or y below 0, or no data" },
            { 2061, "K_CreatePrn: selection outside 0..6 and 10..13; KovaCreateMemoryPrn: no handler" },
            { 2065, "K_CreatePrn, K_CreatePort: no memory for the form header" },
            { 2081, "K_Del_Form: no form name" },
            { 2101, "K_Del_Pcx: no graphic name" },
            { 2121, "K_Draw_Box: a position or corner below 0" },
            { 2141, "K_Draw_Diagonal: an argument outside its range" },
            { 2161, "K_Draw_Ellipse: an argument outside its range" },
            { 2181, "K_Draw_Line: a position or size below 0" },
            { 2182, "K_Draw_Line: mode not E, O or W" },
            { 2201, "K_Error_Reporting: option not N or S" },
            { 2221, "K_Get_Graphic_ColorBMP...: an argument outside its range" },
            { 2241, "K_Get_Graphic_ColorBMP_Mem: argument, or no sane picture" },
            { 2261, "K_Get_Pcx: a position below 0 or no file name" },
            { 2262, "K_Get_Pcx: the file cannot be opened or read" },
            { 2263, "K_Get_Pcx: no memory for the file" },
            { 2281, "K_Initial_Setting: type not 0 or 1, or no source" },
            { 2282, "K_Initial_Setting: the file cannot be opened or read" },
            { 2284, "K_Initial_Setting: no memory for the file" },
            { 2301, "K_Load_Pcx: a position below 0 or no name" },
            { 2321, "K_Open_ChineseFont: no directory" },
            { 2322, "K_Open_ChineseFont: STDFONT1.15 cannot be opened" },
            { 2323, "K_Open_ChineseFont: the second font file cannot be opened" },
            { 2324, "K_Open_ChineseFont: the third font file cannot be opened" },
            { 2325, "K_Open_ChineseFont: the fourth font file cannot be opened" },
            { 2326, "K_Open_ChineseFont: the fifth font file cannot be opened" },
            { 2327, "K_Open_ChineseFont: the sixth font file cannot be opened" },
            { 2328, "K_Open_ChineseFont: SPCFSUPP.24 cannot be opened" },
            { 2341, "K_Prn_Barcode(_A): position, rotation, widths, type or data" },
            { 2342, "K_Prn_Barcode(_A): human-readable flag not B or N" },
            { 2361, "K_Prn_Barcode_Form: numbers, type, data or field" },
            { 2362, "K_Prn_Barcode_Form: human-readable flag not B or N" },
            { 2381, "K_Prn_Text(_A): position, rotation, multiplier or data" },
            { 2382, "K_Prn_Text(_A): mode not N or R" },
            { 2383, "K_Prn_Text_SoftFont: an argument outside its range" },
            { 2385, "K_Make_SoftFont: an argument outside its range" },
            { 2386, "K_Make_SoftFont: the font cannot be made" },
            { 2387, "K_Make_SoftFont: the font data is 51200 bytes or more" },
            { 2401, "K_Prn_Text_Chinese: an argument, or empty text" },
            { 2421, "K_Prn_Text_Form: numbers, data or field" },
            { 2422, "K_Prn_Text_Form: mode not N or R" },
            { 2441, "K_Prn_Text_TrueType...: argument, empty text or bad Unicode" },
            { 2461, "K_Print_Form: labset or copies below 1, or no name" },
            { 2462, "K_Print_Form: two adjacent commas in the values" },
            { 2463, "K_Execute_Form: no form name" },
            { 2464, "K_Execute_Form: two adjacent commas in the values" },
            { 2481, "K_Print_MCopy: labset or copies below 1" },
            { 2501, "K_Print_Out: labset below 1" },
            { 2521, "K_Select_Option(2): object or value outside its range" },
            { 2541, "K_Select_Symbol(2): bits, set or country outside its range" },
            { 2561, "K_Set_Backfeed: option not B or F" },
            { 2563, "K_Set_BMPSave: nSave not 0 or 1, or no file name" },
            { 2571, "K_Set_Backfeed_Offset: offset outside -127..127" },
            { 2572, "K_Set_CutPeel_Offset: offset outside -128..127" },
            { 2581, "K_Set_Darkness: darkness outside 0..15" },
            { 2583, "K_Set_DebugDialog: value not 0 or 1" },
            { 2601, "K_Set_Direction: direction not B or T" },
            { 2621, "K_Set_FlashMemory: selection outside 0..10" },
            { 2641, "K_Set_Form: the form file cannot be opened or read" },
            { 2642, "K_Set_Form: no memory for the form file" },
            { 2661, "K_Set_Labgap: length or gap below 0" },
            { 2681, "K_Set_Labwidth: width below 0" },
            { 2701, "K_Set_Originpoint: hor or ver below 0" },
            { 2721, "K_Set_Prncomport: data bits not 7 or 8, stop bits not 1 or 2" },
            { 2722, "K_Set_Prncomport: parity not E, N or O" },
            { 2723, "K_Set_Prncomport: baud not 11, 19, 24, 38, 48, 57 or 96" },
            { 2741, "K_Set_Prncomport_PC: an argument outside its range" },
            { 2761, "K_Set_Speed: speed outside 0..8" },
            { 2770, "K_WriteData: no data pointer" },
            { 2781, "K_Define_Date: an item or separator outside its range" },
            { 2791, "K_Define_Time: an item, separator or plus outside its range" },
            { 2795, "K_Set_LabelForSmartPrint: length or gap below 0" },
            { 3000, "On_CreatePrinterDC: no rendering device context can be made" },
            { 3002, "On_CreatePrinterDC: a rendering device context exists already" },
            { 3010, "On_DrawEtFont: the seven Chinese font files are not all open" },
            { 3020, "On_FontToGraphic: direction outside 0..4" },
            { 3021, "On_FontToGraphic: weight outside 0..900" },
            { 3022, "On_FontToGraphic: no font can be made at that size" },
            { 3030, "On_Get_Pattern: no drawing surface of that size" },
            { 3031, "On_Get_Pattern: the brush cannot be made" },
            { 3032, "On_Get_Pattern: the pen cannot be made" },
            { 3040, "On_ReadBMPFile: the BMP file cannot be opened" },
            { 3041, "On_ReadBMPFile: the file header is cut short" },
            { 3042, "On_ReadBMPFile, On_ConvertHBitmapToMonoBmp: not a BMP picture" },
            { 3043, "On_ReadBMPFile: no memory for the headers" },
            { 3044, "On_ReadBMPFile: the information header is cut short" },
            { 3045, "On_ReadBMPFile: an OS/2 style BMP" },
            { 3046, "On_ReadBMPFile: no memory for the pixels" },
            { 3047, "On_ReadBMPFile: the colour table is cut short" },
            { 3048, "On_ReadBMPFile: the pixels' offset lies beyond the file" },
            { 3049, "On_ReadBMPFile: the pixels are cut short" },
            { 3065, "On_ConvertToMonoBmp...: no drawing surface can be made" },
            { 3070, "On_WriteToBuffer: a buffer cannot grow" },
            { 3080, "KovaAddFontFile: a null or empty path, or no room for the family name" },
            { 3081, "KovaAddFontFile: the font file cannot be opened or read" },
            { 3082, "KovaAddFontFile: not a TrueType or OpenType font, or one cut short" },
            { 3083, "KovaAddFontFile: the font's family name is longer than 31 bytes or not in the locale's character set, so no face name selects it" },
            { 3085, "KovaSetTextEncoding: an encoding other than bytes, UTF-8 or system" },
            { 3086, "text fields: a character of the text that the printer's symbol set cannot print" },
            { 3087, "text fields: text that is not UTF-8 under the UTF-8 text encoding" },
            { 3090, "validation: an element's position lies beyond the label, or its rotation turns it off" },
            { 3091, "validation: an element reaches beyond the label's width or length, or has no size" },
            { 3092, "validation: text in a font the printer lacks (resident fonts 1 to 5)" },
            { 3093, "validation: a box whose lines draw nothing or leave it no inside" },
            { 3094, "validation: a barcode type the printer does not know" },
            { 3095, "validation: barcode data its type cannot hold (the box gives libzint's reason)" },
            { 3096, "validation: a two-dimensional symbol's option outside its values (the box names it)" },
            { 4001, "K_EnumUSB: no USB printer listed, or no buffer" },
            { 4002, "K_CreateUSBPort, K_GetUSBDeviceInfo: no USB printer of that number" },
            { 4003, "K_EnumNetPrinter: no network printer listed, or no buffer" },
            { 4004, "K_CreateNetPort: no network printer of that number" },
        };
    }
}
