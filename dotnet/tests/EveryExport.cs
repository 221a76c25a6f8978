// Every export of both libraries called at least once through the generated declarations
// (bindings/Winkova.cs): the list of exports is read from the declarations, which gen-api
// writes from the headers, so an export added to a header and not to a row here fails.
// The composing rows print a label to a file, whose bytes must equal the job of the same calls
// made in C++ (composition_twin.cpp); the other rows check what each call returns.
//     mono Winkova.Net.Tests.exe DIR       (the fixtures and the C# job are written into DIR)
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.InteropServices;
using System.Text;
using Winkova.Interop;
using N = Winkova.Interop.NativeMethods;
using P = Winkova.Interop.PortMethods;

namespace Winkova.Tests
{
    internal static class EveryExport
    {
        private static string dir;
        private static string In(string name) => Path.Combine(dir, name);
        private static readonly List<string> Failures = new List<string>();

        private static void Expect(bool condition, string what)
        {
            if (!condition) Failures.Add(what);
        }

        private static byte[] Z(string ascii) => Encoding.ASCII.GetBytes(ascii + "\0");

        // The composing rows, in the order of composition_twin.cpp, each named by the exports it
        // calls. An export may come back.
        private static IEnumerable<Tuple<string, Action>> Composition()
        {
            IntPtr dc = IntPtr.Zero, cdc = IntPtr.Zero;
            Func<string, Action, Tuple<string, Action>> row = Tuple.Create;
            yield return row("K_CreatePrn", () => Expect(N.K_CreatePrn(10, In("job-cs.prn")) == 0, "K_CreatePrn"));
            yield return row("KovaGetScreenDC", () => Expect((dc = N.KovaGetScreenDC()) != IntPtr.Zero, "KovaGetScreenDC"));
            yield return row("K_Set_PrinterDC", () =>
            {
                cdc = Marshal.AllocHGlobal(Marshal.SizeOf(typeof(CDC)));
                Marshal.StructureToPtr(new CDC { m_hDC = dc, m_hAttribDC = dc }, cdc, false);
                Expect(N.K_Set_PrinterDC(cdc) == 1, "K_Set_PrinterDC takes a CDC");
            });
            yield return row("K_Set_DebugDialog", () => Expect(N.K_Set_DebugDialog(0) == 0, "K_Set_DebugDialog"));
            yield return row("K_Set_ErrorDlg", () => N.K_Set_ErrorDlg(0));
            yield return row("K_Set_ProcessDlg", () => N.K_Set_ProcessDlg(0));
            yield return row("K_Set_Labgap", () => N.K_Set_Labgap(1218, 24));
            yield return row("K_Set_Labwidth", () => N.K_Set_Labwidth(812));
            yield return row("K_Set_Originpoint", () => N.K_Set_Originpoint(10, 10));
            yield return row("K_Set_Direction", () => N.K_Set_Direction((byte)'T'));
            yield return row("K_Set_Darkness", () => N.K_Set_Darkness(8));
            yield return row("K_Set_Speed", () => N.K_Set_Speed(4));
            yield return row("K_Set_Backfeed", () => N.K_Set_Backfeed((byte)'B'));
            yield return row("K_Set_Backfeed_Offset", () => N.K_Set_Backfeed_Offset(10));
            yield return row("K_Set_CutPeel_Offset", () => N.K_Set_CutPeel_Offset(-5));
            yield return row("K_Select_Option", () => N.K_Select_Option(1));
            yield return row("K_Select_Option2", () => N.K_Select_Option2(3, 5));
            yield return row("K_Select_Symbol", () => N.K_Select_Symbol(8, 0, 1));
            yield return row("K_Select_Symbol2", () => N.K_Select_Symbol2(8, "A", 1));
            yield return row("K_Prn_Configuration", () => N.K_Prn_Configuration());
            yield return row("K_Set_FlashMemory", () => N.K_Set_FlashMemory(0));
            yield return row("K_Set_LabelForSmartPrint", () => N.K_Set_LabelForSmartPrint(100, 20));
            yield return row("K_Initial_Setting", () => N.K_Initial_Setting(0, "N"));
            yield return row("K_Initial_Setting", () => N.K_Initial_Setting(1, In("commands.txt")));
            yield return row("K_Set_Form", () => Expect(N.K_Set_Form(In("form.txt")) == 0, "K_Set_Form reads its file"));
            yield return row("K_Error_Reporting", () => N.K_Error_Reporting((byte)'N'));
            yield return row("K_Set_Prncomport", () => N.K_Set_Prncomport(96, (byte)'N', 8, 1));
            yield return row("K_Define_Date", () => N.K_Define_Date(1, (byte)'/', 3, (byte)'/', 5));
            yield return row("K_Define_Time", () => N.K_Define_Time(1, (byte)':', 2, 0, 0, 0));
            yield return row("K_Prn_Text", () => N.K_Prn_Text(40, 40, 0, 3, 1, 1, (byte)'N', "Text"));
            yield return row("K_Prn_Text_A", () => NativeBytes.K_Prn_Text_A(40, 80, 1, 2, 2, 2, (byte)'R',
                Encoding.GetEncoding(1252).GetBytes("Quote \" back \\ caf\u00e9\0")));
            yield return row("K_Prn_Barcode", () => N.K_Prn_Barcode(60, 100, 0, "1", 2, 4, 80, (byte)'B', "123456"));
            yield return row("K_Prn_Barcode_A", () => N.K_Prn_Barcode_A(60, 200, 0, "3", 2, 5, 60, (byte)'N', "ABC\"1"));
            yield return row("K_Bar2d_QR", () => N.K_Bar2d_QR(300, 300, 2, 4, (byte)'M', (byte)'A', 0, 0, 0, "https://example.test/1"));
            yield return row("K_Bar2d_PDF417", () => N.K_Bar2d_PDF417(10, 400, 0, 0, 1, 0, 2, 4, 0, 0, 0, 0, "PDF"));
            yield return row("K_Bar2d_PDF417_N", () => N.K_Bar2d_PDF417_N(10, 500, 400, 200, null, "PDF-N"));
            yield return row("K_Bar2d_Maxi", () => N.K_Bar2d_Maxi(10, 600, 2, 840, 1, "MAXI"));
            yield return row("K_Bar2d_DataMatrix", () => N.K_Bar2d_DataMatrix(10, 700, 0, 0, 4, 0, "DM"));
            yield return row("K_Draw_Box", () => N.K_Draw_Box(10, 10, 2, 100, 100));
            yield return row("K_Draw_Line", () => N.K_Draw_Line((byte)'O', 10, 10, 100, 4));
            yield return row("K_Draw_Ellipse", () => N.K_Draw_Ellipse(10, 10, 40, 20, 2, 0, "ELL"));
            yield return row("K_Draw_Diagonal", () => N.K_Draw_Diagonal(10, 10, 40, 20, 2, 1, "DIA"));
            yield return row("K_Get_Graphic_ColorBMP", () => Expect(N.K_Get_Graphic_ColorBMP(10, 10, In("fixture.bmp")) == 0, "K_Get_Graphic_ColorBMP"));
            yield return row("K_Get_Graphic_ColorBMPEx", () => N.K_Get_Graphic_ColorBMPEx(10, 10, 32, 16, 1, "LOGO2", In("fixture.bmp")));
            yield return row("K_Get_Graphic_ColorBMP_Mem", () => Expect(N.K_Get_Graphic_ColorBMP_Mem(10, 10, 0, 0, "MEM",
                File.ReadAllBytes(In("fixture.bmp")).Skip(14).ToArray()) == 0, "K_Get_Graphic_ColorBMP_Mem through its C++ name"));
            yield return row("KovaCreateBitmap K_Get_Graphic_ColorBMP_HBitmap KovaDeleteBitmap", () =>
            {
                var bitmap = N.KovaCreateBitmap(16, 2, 1, new byte[] { 0x0F, 0xFF, 0xF0, 0xFF });
                Expect(bitmap != IntPtr.Zero, "KovaCreateBitmap");
                Expect(N.K_Get_Graphic_ColorBMP_HBitmap(10, 10, 0, 0, 0, "HBM", bitmap) == 0, "K_Get_Graphic_ColorBMP_HBitmap");
                Expect(N.KovaDeleteBitmap(bitmap) == 1, "KovaDeleteBitmap");
            });
            yield return row("K_Get_Pcx", () => N.K_Get_Pcx(10, 10, In("fixture.pcx")));
            yield return row("K_Load_Pcx", () => N.K_Load_Pcx(10, 10, "LOGO"));
            yield return row("K_Del_Pcx", () => N.K_Del_Pcx("OLD"));
            yield return row("K_Prn_Text_TrueType", () => Expect(N.K_Prn_Text_TrueType(10, 800, 24, "DejaVu Sans", 1, 400, 0, 0, 0, "TT1", "Hi") == 0, "K_Prn_Text_TrueType"));
            yield return row("K_Prn_Text_TrueType_W", () => N.K_Prn_Text_TrueType_W(10, 850, 24, 10, "DejaVu Sans", 2, 700, 1, 0, 0, "TT2", "Hi"));
            yield return row("K_Prn_Text_TrueType_Uni", () => N.K_Prn_Text_TrueType_Uni(10, 900, 24, "DejaVu Sans", 1, 400, 0, 1, 0, "TT3", Encoding.Unicode.GetBytes("Hi\0"), 1));
            yield return row("K_Prn_Text_TrueType_UniB", () => N.K_Prn_Text_TrueType_UniB(10, 950, 24, "DejaVu Sans", 1, 400, 0, 0, 1, "TT4", Encoding.Unicode.GetBytes("Hi\0"), 1));
            yield return row("K_Make_SoftFont", () =>
            {
                var font = new LOGFONTA { lfHeight = 12, lfWeight = 400, lfFaceName = "DejaVu Sans", lfEscapement = 7 };
                Expect(N.K_Make_SoftFont(10, 1000, 0, 'a', 1, 1, 203, ref font, "Soft") == 0, "K_Make_SoftFont");
                Expect(font.lfEscapement == 0, "K_Make_SoftFont sets lfEscapement through the ref LOGFONTA");
            });
            yield return row("K_Prn_Text_SoftFont", () => N.K_Prn_Text_SoftFont(10, 1050, 0, 'a', 1, 1, "Soft"));
            yield return row("K_Del_Form", () => N.K_Del_Form("OLDFORM"));
            yield return row("K_WriteData", () => N.K_WriteData(0, Encoding.ASCII.GetBytes("RAW\r\n"), 5));
            yield return row("K_ResetPrinter", () => N.K_ResetPrinter());
            yield return row("K_Print_Out", () => Expect(N.K_Print_Out(1) == 0, "K_Print_Out"));
            yield return row("K_Print_MCopy", () => N.K_Print_MCopy(1, 2));
            yield return row("K_Set_Form_New", () => N.K_Set_Form_New("FORM1"));
            yield return row("K_Prn_Text_Form", () =>
            {
                var counter = 0;
                Expect(N.K_Prn_Text_Form(10, 10, 0, 3, 1, 1, (byte)'N', "Fixed", 0, 0, "Fixed", ref counter) == 0, "K_Prn_Text_Form");
            });
            yield return row("K_Prn_Barcode_Form", () =>
            {
                var counter = 0;
                N.K_Prn_Barcode_Form(10, 60, 0, "1", 2, 4, 40, (byte)'B', "123", 0, 0, "123", ref counter);
            });
            yield return row("K_Print_Form_Save", () => N.K_Print_Form_Save(1, 1));
            yield return row("K_Execute_Form", () => N.K_Execute_Form("FORM1", "a,b"));
            yield return row("K_Print_Out", () => N.K_Print_Out(1));
            yield return row("K_Print_Form", () => N.K_Print_Form(1, 1, "FORM1", "x"));
            yield return row("K_Set_BMPSave", () => N.K_Set_BMPSave(1, In("saved.bmp")));
            yield return row("K_Draw_Ellipse", () => N.K_Draw_Ellipse(10, 10, 16, 8, 1, 1, "SAVED"));
            yield return row("K_Set_BMPSave", () => N.K_Set_BMPSave(0, "-"));
            yield return row("K_Print_Out", () => N.K_Print_Out(1));
            yield return row("K_TFeedMode", () => N.K_TFeedMode(1));
            yield return row("K_TFeedTest", () => N.K_TFeedTest());
            yield return row("K_ClosePrn", () => N.K_ClosePrn());
            yield return row("KovaReleaseDC", () =>
            {
                Expect(N.KovaReleaseDC(dc) == 1, "KovaReleaseDC");
                Marshal.FreeHGlobal(cdc);
            });
        }

        private static readonly List<Box> Shown = new List<Box>();
        private static readonly KovaMessageBoxHandler Keep = (user, title, text, kind) => Shown.Add(new Box(title, text, kind));
        private static readonly KovaPortMessageHandler PortKeep = (user, title, text, kind) => Shown.Add(new Box(title, text, kind));
        private static readonly KovaPortProgressHandler Progress = (user, job, done, total) => { };

        // The other rows: each checks what its call returns.
        private static readonly Dictionary<string, Action> Others = new Dictionary<string, Action>
        {
            { "KovaSetMessageBoxHandler", () =>
                {
                    N.KovaSetMessageBoxHandler(Keep, IntPtr.Zero);
                    N.K_Get_DLL_VersionA(1);
                    N.KovaSetMessageBoxHandler(null, IntPtr.Zero);
                    Expect(Shown.Any(b => b.Text.Contains("412") || b.Text.Contains("4.12")),
                           "the version box reaches the StdCall delegate: " + string.Join("; ", Shown));
                } },
            { "KovaReleaseDC", () => Expect(N.KovaReleaseDC(IntPtr.Zero) == 0, "KovaReleaseDC(null)") },
            { "KovaDeleteBitmap", () => Expect(N.KovaDeleteBitmap(IntPtr.Zero) == 0, "KovaDeleteBitmap(null)") },
            { "KovaAddFontFile", () =>
                {
                    var family = new StringBuilder(32);
                    Expect(N.KovaAddFontFile(In("missing.ttf"), family, family.Capacity) == 3081, "KovaAddFontFile of no file");
                } },
            { "KovaCreateMemoryPrn", () =>
                {
                    var received = new List<byte>();
                    KovaJobHandler handler = (user, bytes, length) =>
                    {
                        var copy = new byte[length];
                        Marshal.Copy(bytes, copy, 0, (int)length);
                        received.AddRange(copy);
                        return 1;
                    };
                    var printer = N.KovaPrinterCreate();
                    var before = N.KovaPrinterSelect(printer);
                    Expect(N.KovaCreateMemoryPrn(handler, IntPtr.Zero) == 0, "KovaCreateMemoryPrn");
                    N.K_Prn_Text(10, 10, 0, 3, 1, 1, (byte)'N', "in memory");
                    Expect(N.K_Print_Out(1) == 0, "a print to memory");
                    N.K_ClosePrn();
                    N.KovaPrinterSelect(before);
                    N.KovaPrinterDestroy(printer);
                    GC.KeepAlive(handler);
                    Expect(Encoding.ASCII.GetString(received.ToArray()).Contains("\"in memory\""),
                           "the job reaches the StdCall KovaJobHandler delegate");
                    Expect(N.KovaCreateMemoryPrn(null, IntPtr.Zero) == 2061, "KovaCreateMemoryPrn(null)");
                } },
            { "K_Set_CommTimeout", () =>
                {
                    N.K_Set_CommTimeout(123, 456);
                    int first = 0, second = 0;
                    N.K_Get_CommTimeout(ref first, ref second);
                    Expect(first == 123 && second == 456, "K_Get_CommTimeout gives back what K_Set_CommTimeout stored");
                } },
            { "K_Get_CommTimeout", () => { int a = 0, b = 0; N.K_Get_CommTimeout(ref a, ref b); } },
            { "KovaPrinterCreate", () =>
                {
                    var printer = N.KovaPrinterCreate();
                    Expect(printer != IntPtr.Zero, "KovaPrinterCreate");
                    var before = N.KovaPrinterSelect(printer);
                    Expect(N.KovaPrinterSelect(before) == printer, "KovaPrinterSelect gives back the one selected");
                    N.KovaPrinterDestroy(printer);
                } },
            { "KovaPrinterSelect", () => N.KovaPrinterSelect(N.KovaPrinterSelect(IntPtr.Zero)) },
            { "KovaPrinterDestroy", () => N.KovaPrinterDestroy(IntPtr.Zero) },
            { "K_Get_DLL_Version", () =>
                {
                    Expect(Texts.K_Get_DLL_Version(0) == "Version: 4.12 BW", "K_Get_DLL_Version read without freeing");
                    Expect(N.K_Get_DLL_Version(5) == IntPtr.Zero, "K_Get_DLL_Version(5) is null");
                } },
            { "K_Get_DLL_VersionA", () => Expect(N.K_Get_DLL_VersionA(0) == 412, "K_Get_DLL_VersionA") },
            { "KovaErrorText", () =>
                {
                    Expect(Texts.KovaErrorText(12) == "no connection is open", "KovaErrorText(12): " + Texts.KovaErrorText(12));
                    Expect(Texts.KovaErrorText(-1) == "", "KovaErrorText of no code is empty");
                } },
            { "KovaSetTextEncoding", () =>
                {
                    Expect(N.KovaSetTextEncoding("latin-9") == 3085, "KovaSetTextEncoding of an unknown name");
                    Expect(N.KovaSetTextEncoding("bytes") == 0, "KovaSetTextEncoding(bytes)");
                } },
            { "KovaSetValidation", () =>
                {
                    Expect(N.KovaSetValidation(1) == 0, "KovaSetValidation is off until set");
                    Expect(N.KovaSetValidation(5) == -1, "KovaSetValidation of another value changes nothing");
                    Expect(N.KovaSetValidation(0) == 1, "KovaSetValidation gives the setting before");
                } },
            { "KovaSetNetworkDelivery", () =>
                {
                    var before = N.KovaSetNetworkDelivery(1);
                    Expect(N.KovaSetNetworkDelivery(before) == 1, "KovaSetNetworkDelivery gives the mode in force before");
                    Expect(N.KovaSetNetworkDelivery(7) == -1, "KovaSetNetworkDelivery of no mode changes nothing");
                } },
            { "K_CreatePort", () =>
                {
                    Expect(N.K_CreatePort(3, 0, In("port.prn")) == 0, "K_CreatePort to a file");
                    var buffer = new byte[16];
                    Expect(N.K_ReadData(buffer, 16, 10) == 0, "K_ReadData from a file reads nothing");
                    Expect(N.K_GetPrinterResponse(buffer, 16) <= 0, "K_GetPrinterResponse from a file");
                    N.K_ClosePrn();
                } },
            { "K_ReadData", () => Expect(N.K_ReadData(null, 4, 0) == 0, "K_ReadData(null)") },
            { "K_GetPrinterResponse", () => Expect(N.K_GetPrinterResponse(null, 4) == 0, "K_GetPrinterResponse(null)") },
            { "K_CreateUSBPort", () => Expect(N.K_CreateUSBPort(999) == 4002, "K_CreateUSBPort(999)") },
            { "K_CreateNetPort", () => Expect(N.K_CreateNetPort(999) == 4004, "K_CreateNetPort(999)") },
            { "K_GetUSBBufferLen", () =>
                {
                    var length = N.K_GetUSBBufferLen();
                    var names = new StringBuilder(length + 1);
                    var result = N.K_EnumUSB(names);
                    Expect(length >= 0 && (result == 0) == (length > 0), "K_GetUSBBufferLen and K_EnumUSB agree");
                } },
            { "K_EnumUSB", () => Expect(N.K_EnumUSB(null) == 4001, "K_EnumUSB(null)") },
            { "K_GetUSBDeviceInfo", () =>
                {
                    int nameLength = 64, pathLength = 64;
                    Expect(N.K_GetUSBDeviceInfo(999, new StringBuilder(64), ref nameLength, new StringBuilder(64), ref pathLength) == 4002,
                           "K_GetUSBDeviceInfo(999)");
                } },
            { "K_GetNetPrinterBufferLen", () => Expect(N.K_GetNetPrinterBufferLen() >= 0, "K_GetNetPrinterBufferLen") },
            { "K_EnumNetPrinter", () => Expect(N.K_EnumNetPrinter(null) == 4003, "K_EnumNetPrinter(null)") },
            { "K_Set_Prncomport_PC", () => Expect(N.K_Set_Prncomport_PC(7, 8, 0, 0, 0, 0, 0) == 0, "K_Set_Prncomport_PC") },
            { "K_Open_ChineseFont", () => Expect(N.K_Open_ChineseFont(In("no-fonts")) == 2322, "K_Open_ChineseFont without its files") },
            { "K_Prn_Text_Chinese", () => Expect(N.K_Prn_Text_Chinese(10, 10, 1, "CH", "\u4e2d") == 3010, "K_Prn_Text_Chinese without the font files") },
            { "PortConnectionCreate", () =>
                {
                    var connection = P.PortConnectionCreate();
                    Expect(connection != IntPtr.Zero, "PortConnectionCreate");
                    var before = P.PortConnectionSelect(connection);
                    Expect(P.PortSetTimeouts(0, 0, 10, 1000, 0) == 0, "PortSetTimeouts");
                    Expect(P.PortOpen(10, In("port-direct.prn"), 0, 0, 0, 0, 0, 0, 0, 1) == 0, "PortOpen");
                    Expect(P.PortWrite(1, 3, Encoding.ASCII.GetBytes("abc"), 1) == 3, "PortWrite");
                    Expect(P.PortLastError() == 0, "PortLastError");
                    Expect(P.PortRead(new byte[8], 8) == 0, "PortRead from a file");
                    Expect(P.PortClose() == 0, "PortClose");
                    Expect(File.ReadAllText(In("port-direct.prn")) == "abc", "PortWrite's bytes in the file");
                    P.PortConnectionSelect(before);
                    P.PortConnectionDestroy(connection);
                } },
            { "PortUSBSerial", () => Expect(P.PortUSBSerial(999, new StringBuilder(8), 8) == 0, "PortUSBSerial out of range") },
            { "PortParseDestination", () =>
                {
                    var parsed = new KovaPortDestination();
                    Expect(P.PortParseDestination("tcp://printer.example:9101", ref parsed) == 0 && parsed.kind == 13 &&
                           parsed.name == "printer.example:9101", "PortParseDestination fills the struct: " + parsed.name);
                    Expect(P.PortParseDestination("printer.example", ref parsed) == 3 && parsed.error.Length > 0,
                           "PortParseDestination gives its reason");
                } },
            { "PortOpenDestination", () =>
                {
                    var connection = P.PortConnectionCreate();
                    var before = P.PortConnectionSelect(connection);
                    Expect(P.PortOpenDestination("file:" + In("destination.prn")) == 0, "PortOpenDestination");
                    P.PortClose();
                    P.PortConnectionSelect(before);
                    P.PortConnectionDestroy(connection);
                } },
            { "PortSetNetworkDelivery", () =>
                {
                    var before = P.PortSetNetworkDelivery(1);
                    Expect(P.PortSetNetworkDelivery(before) == 1, "PortSetNetworkDelivery gives the mode in force before");
                    Expect(P.PortSetNetworkDelivery(-3) == -1, "PortSetNetworkDelivery of no mode changes nothing");
                } },
            { "PortConnectionSelect", () => P.PortConnectionSelect(P.PortConnectionSelect(IntPtr.Zero)) },
            { "PortConnectionDestroy", () => P.PortConnectionDestroy(IntPtr.Zero) },
            { "PortSetTimeouts", () => { } },
            { "PortOpen", () => Expect(P.PortOpen(99, "x", 0, 0, 0, 0, 0, 0, 0, 1) == 1, "PortOpen of no kind") },
            { "PortOpenNumber", () => Expect(P.PortOpenNumber(0, 0, 0, 0, 0, 0, 0, 0, 1) != 0, "PortOpenNumber(0)") },
            { "PortClose", () => Expect(P.PortClose() == 0, "PortClose with nothing open") },
            { "PortWrite", () => Expect(P.PortWrite(1, 3, Encoding.ASCII.GetBytes("abc"), 1) == 0, "PortWrite with nothing open") },
            { "PortLastError", () => Expect(P.PortLastError() >= 0, "PortLastError") },
            { "PortRead", () => Expect(P.PortRead(new byte[4], 4) == 0, "PortRead with nothing open") },
            { "PortErrorDialogOn", () => P.PortErrorDialogOn() },
            { "PortErrorDialogOff", () => P.PortErrorDialogOff() },
            { "PortProcessDialogOn", () => P.PortProcessDialogOn() },
            { "PortProcessDialogOff", () => P.PortProcessDialogOff() },
            { "PortSetSerial", () => Expect(P.PortSetSerial(99, 8, 0, 0, 0, 0, 0) == 13, "PortSetSerial out of range") },
            { "PortUSBCount", () => Expect(P.PortUSBCount() >= 0, "PortUSBCount") },
            { "PortNetCount", () => Expect(P.PortNetCount() >= 0, "PortNetCount") },
            { "PortUSBName", () => Expect(P.PortUSBName(999, new StringBuilder(8), 8) == 0, "PortUSBName out of range") },
            { "PortUSBPath", () => Expect(P.PortUSBPath(999, null, 0) == 0, "PortUSBPath out of range") },
            { "PortNetName", () => Expect(P.PortNetName(999, new StringBuilder(8), 8) == 0, "PortNetName out of range") },
            { "PortNetAddress", () => Expect(P.PortNetAddress(999, new StringBuilder(8), 8) == 0, "PortNetAddress out of range") },
            { "PortNetProblem", () => Expect(P.PortNetProblem(null, 0) >= 0, "PortNetProblem") },
            { "PortQueueCount", () => Expect(P.PortQueueCount() >= -1, "PortQueueCount") },
            { "PortQueueName", () => Expect(P.PortQueueName(999, new StringBuilder(8), 8) == 0, "PortQueueName out of range") },
            { "PortQueueInfo", () => Expect(P.PortQueueInfo(999, null, 0) == 0, "PortQueueInfo out of range") },
            { "PortQueueDefault", () => Expect(P.PortQueueDefault() >= -1, "PortQueueDefault") },
            { "PortQueueProblem", () => Expect(P.PortQueueProblem(new StringBuilder(8), 8) >= 0, "PortQueueProblem") },
            { "PortErrorText", () =>
                {
                    Expect(!string.IsNullOrEmpty(Texts.PortErrorText(4)), "PortErrorText(4)");
                    Expect(Texts.PortErrorText(0) == "", "PortErrorText(0) is empty");
                } },
            { "PortSetMessageBoxHandler", () =>
                {
                    P.PortSetMessageBoxHandler(PortKeep, IntPtr.Zero);
                    P.PortSetMessageBoxHandler(null, IntPtr.Zero);
                } },
            { "PortSetProgressHandler", () =>
                {
                    P.PortSetProgressHandler(Progress, IntPtr.Zero);
                    P.PortSetProgressHandler(null, IntPtr.Zero);
                } },
        };

        // The exports the declarations hold: the public methods of the generated classes.
        private static IEnumerable<string> Exports(Type type) =>
            type.GetMethods(BindingFlags.Public | BindingFlags.Static).Select(m => m.Name).Distinct();

        private static void WriteFixtures()
        {
            File.WriteAllText(In("commands.txt"), "^S4\r\n");
            File.WriteAllText(In("form.txt"), "FK\"OLD\"\r\n");
            File.WriteAllBytes(In("fixture.pcx"), new byte[] { 10, 5, 1, 1, 0, 0, 0, 0 });
            // A 16 x 2 BMP of 24-bit dots, its left half black.
            var bmp = new byte[54 + 16 * 2 * 3];
            bmp[0] = (byte)'B'; bmp[1] = (byte)'M';
            BitConverter.GetBytes(bmp.Length).CopyTo(bmp, 2);
            bmp[10] = 54; bmp[14] = 40; bmp[18] = 16; bmp[22] = 2; bmp[26] = 1; bmp[28] = 24;
            for (var i = 54; i < bmp.Length; ++i) bmp[i] = (byte)(((i - 54) / 3 % 16) < 8 ? 0 : 255);
            File.WriteAllBytes(In("fixture.bmp"), bmp);
        }

        public static int Run(string folder)
        {
            dir = folder;
            WriteFixtures();
            var composition = Composition().ToList();
            var rows = new HashSet<string>(composition.SelectMany(r => r.Item1.Split(' ')).Concat(Others.Keys));
            var exports = Exports(typeof(NativeMethods)).Concat(Exports(typeof(PortMethods))).ToList();
            foreach (var missing in exports.Where(e => !rows.Contains(e)))
                Failures.Add(missing + " has no row: add one to the composition rows or to Others in " +
                             "dotnet/tests/EveryExport.cs (a composing call in composition_twin.cpp too)");
            foreach (var stray in rows.Where(r => !exports.Contains(r)))
                Failures.Add("the row " + stray + " names no export of the declarations");
            foreach (var row in composition) Attempt(row.Item1, row.Item2);
            foreach (var row in Others) Attempt(row.Key, row.Value);
            Console.WriteLine("every export: {0} declared, {1} composing calls, {2} other rows",
                              exports.Count, composition.Count, Others.Count);
            return Report("every export");
        }

        private static void Attempt(string name, Action row)
        {
            try
            {
                row();
            }
            catch (Exception error)
            {
                Failures.Add("the row " + name + " threw " + error);
            }
        }

        internal static int Report(string what)
        {
            foreach (var failure in Failures) Console.WriteLine("FAILED: " + failure);
            var failed = Failures.Count;
            Failures.Clear();
            Console.WriteLine(failed == 0 ? what + ": passed" : what + ": " + failed + " failed");
            return failed == 0 ? 0 : 1;
        }

        internal static void Check(bool condition, string what) => Expect(condition, what);
    }
}
