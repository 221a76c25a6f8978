// A printer connection and the label being composed on it: the .NET face of the library, over
// the generated declarations of bindings/Winkova.cs.
using System;
using System.Collections.Generic;
using System.Linq;
using System.Runtime.InteropServices;
using System.Text;
using Winkova.Interop;

namespace Winkova
{
    /// <summary>Connection kinds of the library's open call (K_CreatePrn).</summary>
    public enum ConnectionKind
    {
        Device = 0,    // an existing device node or file, never created
        Lpt1 = 1,
        Com1 = 4,      // or the serial device named
        File = 10,     // a file, made afresh
        Usb = 11,      // the n-th USB printer of the last list
        Queue = 12,    // a print queue by name; the default one for null
        Network = 13,  // host, host:port or [v6-address]:port, raw TCP (9100 by default)
    }

    /// <summary>A connection to a printer and the label being composed for it. Each Printer has
    /// a printer context of its own (its connection and label), so Printers never interfere,
    /// from one thread or several; calls on one Printer from several threads are taken one at
    /// a time. Methods add to the label; Print() sends it. Positions and sizes are in dots. A
    /// failed call throws WinkovaException; Dispose() closes the connection.</summary>
    public sealed class Printer : IDisposable
    {
        private readonly object gate = new object();
        private IntPtr context;
        private int graphics;

        // Kept referenced while the printer may call it: the connection of InMemory.
        private KovaJobHandler jobHandler;

        /// <summary>Opens a connection of `kind` named `name` (a path, host, queue or device;
        /// null for the default queue), with the read and write timeouts in ms when given.</summary>
        public Printer(ConnectionKind kind, string name, int? readTimeout = null, int? writeTimeout = null)
            : this(printer => printer.Open(kind, name, readTimeout, writeTimeout)) { }

        /// <summary>Opens the printer `destination` names, in the grammar every program and
        /// binding reads (the port library's): file:PATH, dev:DEVICE, tcp://HOST[:PORT], net:N,
        /// usb:N, usb:serial=SERIAL, queue:NAME, com:N, serial:DEVICE with its line options,
        /// lpt:N. A text that names none throws ArgumentException with the reason.</summary>
        public Printer(string destination, int? readTimeout = null, int? writeTimeout = null)
            : this(printer => printer.Open(Parse(destination), readTimeout, writeTimeout)) { }

        private static KovaPortDestination Parse(string destination)
        {
            var parsed = new KovaPortDestination();
            if (PortMethods.PortParseDestination(Required(destination, "destination"), ref parsed) != 0)
                throw new ArgumentException(parsed.error, "destination");
            if (parsed.scheme == 10)  // KOVAPORT_DEST_PREVIEW
                throw new NotSupportedException("preview: is drawn by the kova tool: print to file: and run kova preview");
            return parsed;
        }

        private void Open(KovaPortDestination destination, int? readTimeout, int? writeTimeout)
        {
            var d = destination;
            if (d.serial != 0)
                Call("K_Set_Prncomport_PC", () => NativeMethods.K_Set_Prncomport_PC(d.baud_index, d.byte_size, d.parity,
                     d.stop_bits, d.dsr, d.cts, d.xon_xoff));
            // Numbers refer to the printers listed now.
            if (d.list == 1) Call("K_GetUSBBufferLen", () => { NativeMethods.K_GetUSBBufferLen(); return 0; });
            if (d.list == 2) Call("K_GetNetPrinterBufferLen", () => { NativeMethods.K_GetNetPrinterBufferLen(); return 0; });
            Open((ConnectionKind)d.kind, string.IsNullOrEmpty(d.name) ? null : d.name, readTimeout, writeTimeout);
        }

        private Printer(Action<Printer> open)
        {
            Boxes.Install();
            context = NativeMethods.KovaPrinterCreate();
            if (context == IntPtr.Zero) throw new OutOfMemoryException("no memory for a printer");
            try
            {
                open(this);
            }
            catch
            {
                NativeMethods.KovaPrinterDestroy(context);
                context = IntPtr.Zero;
                throw;
            }
        }

        private void Open(ConnectionKind kind, string name, int? readTimeout, int? writeTimeout)
        {
                if (readTimeout.HasValue || writeTimeout.HasValue)
                {
                    int read = 0, write = 0;
                    Call("K_Get_CommTimeout", () => { NativeMethods.K_Get_CommTimeout(ref read, ref write); return 0; });
                    Call("K_Set_CommTimeout", () =>
                    {
                        NativeMethods.K_Set_CommTimeout(readTimeout ?? read, writeTimeout ?? write);
                        return 0;
                    });
                }
                Call("K_CreatePrn", () => NativeBytes.K_CreatePrn((int)kind, name == null ? null : Ansi(name)));
        }

        /// <summary>A printer whose connection is `receive`: it is given each job's bytes (and
        /// each immediate Write()) and answers whether they reached their destination; false
        /// fails the print as a short write, the job kept queued for the next print.</summary>
        public static Printer InMemory(Func<byte[], bool> receive)
        {
            if (receive == null) throw new ArgumentNullException("receive");
            return new Printer(printer =>
            {
                printer.jobHandler = (user, bytes, length) =>
                {
                    var copy = new byte[length];
                    Marshal.Copy(bytes, copy, 0, (int)length);
                    return receive(copy) ? 1 : 0;
                };
                printer.Call("KovaCreateMemoryPrn", () => NativeMethods.KovaCreateMemoryPrn(printer.jobHandler, IntPtr.Zero));
            });
        }

        /// <summary>A printer that writes its jobs to the file `path`, made afresh.</summary>
        public static Printer ToFile(string path) => new Printer(ConnectionKind.File, path);

        /// <summary>The character set the printer reads resident-font text in (SymbolSet()).</summary>
        public CharacterSet Charset { get; private set; } = CharacterSet.Default;

        public bool Closed => context == IntPtr.Zero;

        /// <summary>Closes the connection (a label not printed is dropped). Twice does nothing.</summary>
        public void Dispose()
        {
            lock (gate)
            {
                if (Closed) return;
                Call("K_ClosePrn", () => { NativeMethods.K_ClosePrn(); return 0; }, false);
                NativeMethods.KovaPrinterDestroy(context);
                context = IntPtr.Zero;
            }
        }

        /// <summary>Calls an export on this printer's context; throws WinkovaException for a
        /// code other than 0 or a warning box shown during the call (a buffer that cannot grow
        /// shows one and returns 0). The export's result.</summary>
        internal int Call(string function, Func<int> call, bool check = true)
        {
            lock (gate)
            {
                if (Closed) throw new ObjectDisposedException("Printer", "the printer is closed");
                var previous = NativeMethods.KovaPrinterSelect(context);
                try
                {
                    Boxes.Take();
                    var result = call();
                    var shown = Boxes.Take();
                    if (check && (result != 0 || shown.Any(b => b.Kind == 0)))
                    {
                        var code = result != 0 ? result
                            : shown.Any(b => b.Title == "On_WriteToBuffer()") ? Codes.E_BUFFER_GROWTH : -1;
                        throw new WinkovaException(code, function, shown);
                    }
                    return result;
                }
                finally
                {
                    NativeMethods.KovaPrinterSelect(previous);
                }
            }
        }

        // Texts as the library takes them, each ending in a 0 byte.
        internal byte[] Encode(string text) => Terminated(Charset.Encode(Required(text, "text")));
        internal static byte[] Ascii(string text, string what)
        {
            Required(text, what);
            if (text.Any(c => c > 126 || c < 32))
                throw new ArgumentException(what + " must be printable ASCII: \"" + text + "\"", what);
            return Terminated(Encoding.ASCII.GetBytes(text));
        }

        // The platform's 8-bit text, as the runtime passes a string to the library: paths,
        // face names, text drawn on the host.
        internal static byte[] Ansi(string text)
        {
            var memory = Marshal.StringToHGlobalAnsi(Required(text, "text"));
            try
            {
                var length = 0;
                while (Marshal.ReadByte(memory, length) != 0) ++length;
                var bytes = new byte[length + 1];
                Marshal.Copy(memory, bytes, 0, length);
                return bytes;
            }
            finally
            {
                Marshal.FreeHGlobal(memory);
            }
        }

        private static T Required<T>(T value, string what) where T : class
        {
            if (value == null) throw new ArgumentNullException(what);
            return value;
        }

        private static byte[] Terminated(byte[] bytes)
        {
            if (Array.IndexOf(bytes, (byte)0) >= 0) throw new ArgumentException("text must not contain a NUL character");
            var terminated = new byte[bytes.Length + 1];
            Buffer.BlockCopy(bytes, 0, terminated, 0, bytes.Length);
            return terminated;
        }

        private static byte Letter(string value, string allowed, string what)
        {
            if (value == null || value.Length != 1 || allowed.IndexOf(char.ToUpperInvariant(value[0])) < 0)
                throw new ArgumentException(what + " must be one of " + string.Join(", ", allowed.ToCharArray()) +
                                            ", not \"" + value + "\"", what);
            return (byte)char.ToUpperInvariant(value[0]);
        }

        private static int Rotation(int value)
        {
            switch (value)
            {
                case 0: case 1: case 2: case 3: return value;
                case 90: return 1;
                case 180: return 2;
                case 270: return 3;
                default: throw new ArgumentException("rotation must be 0 to 3 quarter turns, or 90, 180, 270", "rotation");
            }
        }

        private byte[] GraphicName(string name) => name != null ? Ascii(name, "name") : Ascii("WKG" + ++graphics, "name");

        // Media and print settings.
        public void LabelSize(int length, int gap = 24) => Call("K_Set_Labgap", () => NativeMethods.K_Set_Labgap(length, gap));
        public void LabelWidth(int width) => Call("K_Set_Labwidth", () => NativeMethods.K_Set_Labwidth(width));
        public void Origin(int x, int y) => Call("K_Set_Originpoint", () => NativeMethods.K_Set_Originpoint(x, y));
        /// <summary>"T" (top first) or "B" (bottom first).</summary>
        public void Direction(string direction) => Call("K_Set_Direction", () => NativeMethods.K_Set_Direction(Letter(direction, "TB", "direction")));
        public void Darkness(int darkness) => Call("K_Set_Darkness", () => NativeMethods.K_Set_Darkness(darkness));
        public void Speed(int speed) => Call("K_Set_Speed", () => NativeMethods.K_Set_Speed(speed));
        public void Backfeed(string mode) => Call("K_Set_Backfeed", () => NativeMethods.K_Set_Backfeed(Letter(mode, "BF", "mode")));
        public void BackfeedOffset(int offset) => Call("K_Set_Backfeed_Offset", () => NativeMethods.K_Set_Backfeed_Offset(offset));
        public void CutPeelOffset(int offset) => Call("K_Set_CutPeel_Offset", () => NativeMethods.K_Set_CutPeel_Offset(offset));

        /// <summary>Printer option 1 to 6, with the value 1 to 255 that options 3 and 5 take.</summary>
        public void Option(int option, int? value = null)
        {
            if (value.HasValue) Call("K_Select_Option2", () => NativeMethods.K_Select_Option2(option, value.Value));
            else Call("K_Select_Option", () => NativeMethods.K_Select_Option(option));
        }

        /// <summary>The character set of the resident fonts: `bits` 8 with `charset` one of "0"
        /// to "6" and "A" to "E" (CharacterSet.Sets), or 7 with a national ASCII variant "0" to
        /// "8"; `country` the printer's country code. Later Text() calls encode to it.</summary>
        public void SymbolSet(int bits, string charset, int country = 1)
        {
            var chosen = Required(charset, "charset").ToUpperInvariant();
            if (bits == 8 && !CharacterSet.Sets.ContainsKey(chosen))
                throw new ArgumentException("charset must be one of " + string.Join(", ", CharacterSet.Sets.Keys) +
                                            " for 8 bits, not \"" + charset + "\"", "charset");
            int number;
            if (int.TryParse(chosen, out number))
                Call("K_Select_Symbol", () => NativeMethods.K_Select_Symbol(bits, number, country));
            else
                Call("K_Select_Symbol2", () => NativeBytes.K_Select_Symbol2(bits, Ascii(chosen, "charset"), country));
            Charset = bits == 8 ? CharacterSet.Sets[chosen] : CharacterSet.SevenBit;
        }

        public void PrintConfiguration() => Call("K_Prn_Configuration", () => { NativeMethods.K_Prn_Configuration(); return 0; });
        public void Memory(int selection) => Call("K_Set_FlashMemory", () => NativeMethods.K_Set_FlashMemory(selection));
        public void SmartPrintLabel(int length, int gap) => Call("K_Set_LabelForSmartPrint", () => NativeMethods.K_Set_LabelForSmartPrint(length, gap));
        /// <summary>Printer commands (lines separated by CR LF) sent once ahead of the next job.</summary>
        public void InitialCommands(string commands) => Call("K_Initial_Setting", () => NativeBytes.K_Initial_Setting(0, Encode(commands)));
        /// <summary>A file of printer commands, sent whole ahead of the next job.</summary>
        public void CommandFile(string path) => Call("K_Initial_Setting", () => NativeBytes.K_Initial_Setting(1, Ansi(path)));
        public void ErrorReporting(string option) => Call("K_Error_Reporting", () => NativeMethods.K_Error_Reporting(Letter(option, "NS", "option")));

        /// <summary>The printer's own serial settings, sent with the next job: baud 11, 19, 24,
        /// 38, 48, 57 or 96 (hundreds), parity "E", "N" or "O", data 7 or 8, stop 1 or 2.</summary>
        public void PrinterSerial(int baud, string parity = "N", int data = 8, int stop = 1) =>
            Call("K_Set_Prncomport", () => NativeMethods.K_Set_Prncomport(baud, Letter(parity, "ENO", "parity"), data, stop));

        private static readonly string[] DateItems = { null, "y2", "y4", "me", "mn", "dd" };
        private static readonly string[] TimeItems = { null, "h", "m", "s" };

        private static int Item(string[] items, string item, string what)
        {
            var index = Array.IndexOf(items, item);
            if (index < 0) throw new ArgumentException(what + " must be one of " + string.Join(", ", items.Skip(1)), what);
            return index;
        }

        private static byte Separator(string separator) =>
            string.IsNullOrEmpty(separator) ? (byte)0 : Ascii(separator.Substring(0, 1), "separator")[0];

        /// <summary>The printer's date format: items "y2", "y4", "me", "mn", "dd".</summary>
        public void DateFormat(string first, string separator = "/", string second = null,
                               string secondSeparator = null, string third = null) =>
            Call("K_Define_Date", () => NativeMethods.K_Define_Date(Item(DateItems, first, "first"), Separator(separator),
                 Item(DateItems, second, "second"), Separator(secondSeparator), Item(DateItems, third, "third")));

        /// <summary>The printer's time format: items "h", "m", "s"; `plus` adds the "+" flag.</summary>
        public void TimeFormat(string first, string separator = ":", string second = null,
                               string secondSeparator = null, string third = null, bool plus = false) =>
            Call("K_Define_Time", () => NativeMethods.K_Define_Time(Item(TimeItems, first, "first"), Separator(separator),
                 Item(TimeItems, second, "second"), Separator(secondSeparator), Item(TimeItems, third, "third"), plus ? 1 : 0));

        // Text in the printer's fonts.
        /// <summary>Text in resident font `font` (1 to 5), magnified width x height (1 to 25),
        /// turned by `rotation`, white on black when `reverse`; encoded to the printer's
        /// character set, quotes and backslashes sent escaped.</summary>
        public void Text(int x, int y, string text, int font = 3, int rotation = 0, int width = 1,
                         int height = 1, bool reverse = false) =>
            Call("K_Prn_Text_A", () => NativeBytes.K_Prn_Text_A(x, y, Rotation(rotation), font, width, height,
                 (byte)(reverse ? 'R' : 'N'), Encode(text)));

        /// <summary>A linear barcode of the printer's type code ("1", "3", "E30", ...).</summary>
        public void Barcode(int x, int y, string type, string data, int narrow = 2, int wide = 4,
                            int height = 80, int rotation = 0, bool readable = true) =>
            Call("K_Prn_Barcode_A", () => NativeBytes.K_Prn_Barcode_A(x, y, Rotation(rotation), Ascii(type, "type"),
                 narrow, wide, height, (byte)(readable ? 'B' : 'N'), Encode(data)));

        /// <summary>A QR Code: scale 1 to 99, error level L, M, Q or H, model 1 or 2.</summary>
        public void Qr(int x, int y, string data, int scale = 4, string error = "M", int model = 2,
                       string input = "A") =>
            Call("K_Bar2d_QR", () => NativeBytes.K_Bar2d_QR(x, y, model, scale, Letter(error, "LMQH", "error"),
                 Letter(input, "AM", "input"), 0, 0, 0, Encode(data)));

        public void Pdf417(int x, int y, string data, int width = 0, int height = 0, int security = 0,
                           bool compact = false, int moduleWidth = 2, int rowHeight = 4, int rows = 0,
                           int columns = 0, bool truncated = false, int rotation = 0) =>
            Call("K_Bar2d_PDF417", () => NativeBytes.K_Bar2d_PDF417(x, y, width, height, security, compact ? 1 : 0,
                 moduleWidth, rowHeight, rows, columns, truncated ? 1 : 0, rotation, Encode(data)));

        public void MaxiCode(int x, int y, string data, int serviceClass = 0, int country = 0, int postalCode = 0) =>
            Call("K_Bar2d_Maxi", () => NativeBytes.K_Bar2d_Maxi(x, y, serviceClass, country, postalCode, Encode(data)));

        public void DataMatrix(int x, int y, string data, int module = 4, int rows = 0, int columns = 0,
                               bool inverse = false) =>
            Call("K_Bar2d_DataMatrix", () => NativeBytes.K_Bar2d_DataMatrix(x, y, rows, columns, module, inverse ? 1 : 0,
                 Encode(data)));

        // Lines, boxes and shapes.
        public void Box(int x, int y, int x2, int y2, int thickness = 2) =>
            Call("K_Draw_Box", () => NativeMethods.K_Draw_Box(x, y, thickness, x2, y2));
        /// <summary>A bar: mode "O" black, "E" exclusive-or, "W" white.</summary>
        public void Line(int x, int y, int width, int height, string mode = "O") =>
            Call("K_Draw_Line", () => NativeMethods.K_Draw_Line(Letter(mode, "OEW", "mode"), x, y, width, height));
        public void Ellipse(int x, int y, int width, int height, int thickness = 2, bool fill = false, string name = null) =>
            Call("K_Draw_Ellipse", () => NativeBytes.K_Draw_Ellipse(x, y, width, height, thickness, fill ? 1 : 0, GraphicName(name)));
        public void Diagonal(int x, int y, int width, int height, int thickness = 2, bool rising = false, string name = null) =>
            Call("K_Draw_Diagonal", () => NativeBytes.K_Draw_Diagonal(x, y, width, height, thickness, rising ? 1 : 0, GraphicName(name)));

        // Graphics.
        /// <summary>A BMP file as a 1-bit graphic, scaled to width x height (0: its own size),
        /// turned by rotation, sent as `name` (null: the file's own name).</summary>
        public void Image(int x, int y, string path, int width = 0, int height = 0, int rotation = 0, string name = null)
        {
            if (name == null && width == 0 && height == 0 && rotation == 0)
                Call("K_Get_Graphic_ColorBMP", () => NativeBytes.K_Get_Graphic_ColorBMP(x, y, Ansi(path)));
            else
                Call("K_Get_Graphic_ColorBMPEx", () => NativeBytes.K_Get_Graphic_ColorBMPEx(x, y, width, height,
                     Rotation(rotation), name != null ? Ascii(name, "name") : GraphicName(null), Ansi(path)));
        }

        /// <summary>A packed bitmap in memory (information header, colour table, pixels: a BMP
        /// file without its 14-byte file header).</summary>
        public void Image(int x, int y, byte[] packedBitmap, int width = 0, int height = 0, string name = null) =>
            Call("K_Get_Graphic_ColorBMP_Mem", () => NativeBytes.K_Get_Graphic_ColorBMP_Mem(x, y, width, height,
                 GraphicName(name), Required(packedBitmap, "packedBitmap")));

        /// <summary>A bitmap the caller holds (an HBITMAP), as Image.</summary>
        public void Bitmap(int x, int y, IntPtr bitmap, int width = 0, int height = 0, int rotation = 0, string name = null) =>
            Call("K_Get_Graphic_ColorBMP_HBitmap", () => NativeBytes.K_Get_Graphic_ColorBMP_HBitmap(x, y, width, height,
                 Rotation(rotation), GraphicName(name), bitmap));

        public void Pcx(int x, int y, string path) => Call("K_Get_Pcx", () => NativeBytes.K_Get_Pcx(x, y, Ansi(path)));
        public void StoredGraphic(int x, int y, string name) => Call("K_Load_Pcx", () => NativeBytes.K_Load_Pcx(x, y, Ascii(name, "name")));
        public void DeleteGraphic(string name) => Call("K_Del_Pcx", () => NativeBytes.K_Del_Pcx(Ascii(name, "name")));
        /// <summary>A 1-bit BMP copy of every graphic encoded from now on to `path`; null: off.</summary>
        public void SaveGraphics(string path) => Call("K_Set_BMPSave", () => path == null
            ? NativeBytes.K_Set_BMPSave(0, Ascii("-", "path")) : NativeBytes.K_Set_BMPSave(1, Ansi(path)));

        // Text drawn on the host.
        /// <summary>Text in the host face `font`, `height` dots high (the cell; below 0 the em),
        /// any Unicode character; with an average character `width`, in the platform's 8-bit
        /// text. weight 100 to 900; rotation 0, 90, 180 or 270 degrees.</summary>
        public void TrueType(int x, int y, string text, string font = "Times New Roman", int height = 32,
                             int width = 0, int weight = 400, bool italic = false, bool underline = false,
                             bool strikeout = false, int rotation = 0, string name = null)
        {
            int turn;
            switch (rotation)
            {
                case 0: turn = 0; break;
                case 90: turn = 2; break;
                case 180: turn = 3; break;
                case 270: turn = 4; break;
                default: throw new ArgumentException("rotation must be 0, 90, 180 or 270", "rotation");
            }
            var face = Ansi(font);
            var graphic = GraphicName(name);
            if (width == 0)
            {
                var units = Encoding.Unicode.GetBytes(Required(text, "text") + "\0");
                Call("K_Prn_Text_TrueType_Uni", () => NativeBytes.K_Prn_Text_TrueType_Uni(x, y, height, face, turn,
                     weight, italic ? 1 : 0, underline ? 1 : 0, strikeout ? 1 : 0, graphic, units, 1));
            }
            else
            {
                Call("K_Prn_Text_TrueType_W", () => NativeBytes.K_Prn_Text_TrueType_W(x, y, height, width, face, turn,
                     weight, italic ? 1 : 0, underline ? 1 : 0, strikeout ? 1 : 0, graphic, Ansi(text)));
            }
        }

        /// <summary>The faces of a TrueType or OpenType file, for this process's host-font text;
        /// their family name, for TrueType() and SoftFont().</summary>
        public static string AddFontFile(string path)
        {
            Boxes.Install();
            var family = new StringBuilder(64);
            var result = NativeMethods.KovaAddFontFile(Required(path, "path"), family, family.Capacity);
            if (result != 0) throw new WinkovaException(result, "KovaAddFontFile", Boxes.Take());
            return family.ToString();
        }

        /// <summary>Makes soft font `font` ('a' to 'z') from the host face, `size` hundredths of
        /// an inch high for a printer of `dpi` dots per inch, and places `text` in it.</summary>
        public void SoftFont(int x, int y, string text, char font = 'a', string face = "DejaVu Sans",
                             int size = 12, int weight = 400, bool italic = false, int dpi = 203,
                             int rotation = 0, int width = 1, int height = 1)
        {
            if (Ansi(face).Length > 32) throw new ArgumentException("face must be at most 31 bytes long", "face");
            var logfont = new LOGFONTA { lfHeight = size, lfWeight = weight, lfItalic = (byte)(italic ? 1 : 0), lfFaceName = face };
            var id = SoftFontId(font);
            Call("K_Make_SoftFont", () => NativeBytes.K_Make_SoftFont(x, y, Rotation(rotation), id, width, height, dpi,
                 ref logfont, Ansi(text)));
        }

        public void SoftFontText(int x, int y, string text, char font = 'a', int rotation = 0, int width = 1, int height = 1) =>
            Call("K_Prn_Text_SoftFont", () => NativeBytes.K_Prn_Text_SoftFont(x, y, Rotation(rotation), SoftFontId(font),
                 width, height, Ansi(text)));

        private static int SoftFontId(char font)
        {
            if (font < 'a' || font > 'z') throw new ArgumentException("a soft font is a letter 'a' to 'z'", "font");
            return font;
        }

        /// <summary>Opens the seven Chinese bitmap font files in `directory`.</summary>
        public void ChineseFonts(string directory) => Call("K_Open_ChineseFont", () => NativeBytes.K_Open_ChineseFont(Ansi(directory)));

        /// <summary>Big5 text from the Chinese bitmap fonts, 15 or 24 dots high.</summary>
        public void ChineseText(int x, int y, byte[] big5, int size = 24, string name = null)
        {
            if (size != 15 && size != 24) throw new ArgumentException("size must be 15 or 24", "size");
            Call("K_Prn_Text_Chinese", () => NativeBytes.K_Prn_Text_Chinese(x, y, size == 15 ? 0 : 1, GraphicName(name),
                 Terminated(Required(big5, "big5"))));
        }

        // Stored forms.
        /// <summary>Starts a form to be stored in the printer as `name`.</summary>
        public Form Form(string name) => new Form(this, name);
        public void FormFile(string path) => Call("K_Set_Form", () => NativeBytes.K_Set_Form(Ansi(path)));
        public void DeleteForm(string name) => Call("K_Del_Form", () => NativeBytes.K_Del_Form(Ascii(name, "name")));
        /// <summary>Adds the stored form, filled with `values`, to the label.</summary>
        public void RecallForm(string name, params string[] values) =>
            Call("K_Execute_Form", () => NativeBytes.K_Execute_Form(Ascii(name, "name"), Values(values)));

        internal byte[] Values(IEnumerable<string> values) =>
            Encode(string.Join(",", values.Select(v => Required(v, "value").Replace(",", ";,"))));

        // Printing.
        /// <summary>Sends the label and prints it `labels` times, each `copies` times when given.
        /// On a short write (Codes.E_SHORT_WRITE) the job stays queued and the next print sends
        /// it again whole.</summary>
        public void Print(int labels = 1, int? copies = null)
        {
            if (copies.HasValue) Call("K_Print_MCopy", () => NativeMethods.K_Print_MCopy(labels, copies.Value));
            else Call("K_Print_Out", () => NativeMethods.K_Print_Out(labels));
        }

        // Raw data and the printer's answers.
        public void Write(byte[] data, bool immediate = true) =>
            Call("K_WriteData", () => NativeMethods.K_WriteData(immediate ? 1 : 0, Required(data, "data"), (uint)data.Length));

        /// <summary>What the printer answers: at most `size` bytes within `timeout` ms.</summary>
        public byte[] Read(int size = 1024, int timeout = 1000)
        {
            var buffer = new byte[size];
            var count = Call("K_ReadData", () => (int)NativeMethods.K_ReadData(buffer, (uint)size, (uint)timeout), false);
            return buffer.Take(count).ToArray();
        }

        public byte[] Response(int size = 1024)
        {
            var buffer = new byte[size];
            var count = Call("K_GetPrinterResponse", () => NativeMethods.K_GetPrinterResponse(buffer, size), false);
            return buffer.Take(Math.Max(count, 0)).ToArray();
        }

        public void Reset() => Call("K_ResetPrinter", () => NativeMethods.K_ResetPrinter());
        public void FeedMode(bool on) => Call("K_TFeedMode", () => NativeMethods.K_TFeedMode(on ? 1 : 0));
        public void FeedTest() => Call("K_TFeedTest", () => NativeMethods.K_TFeedTest());

        /// <summary>The library's version text ("Version: 4.12 BW").</summary>
        public static string Version => Texts.K_Get_DLL_Version(0);
    }

    /// <summary>A form the printer stores, made with Printer.Form(name): fixed elements, and
    /// variables and counters whose values each print sends.</summary>
    public sealed class Form
    {
        private readonly Printer printer;
        private readonly byte[] name;

        internal Form(Printer printer, string name)
        {
            this.printer = printer;
            this.name = Printer.Ascii(name, "name");
            printer.Call("K_Set_Form_New", () => { NativeBytes.K_Set_Form_New(this.name); return 0; }, false);
        }

        /// <summary>Fixed text in resident font `font`.</summary>
        public void Text(int x, int y, string text, int font = 3, int width = 1, int height = 1)
        {
            var data = printer.Encode(text);
            var number = 0;
            printer.Call("K_Prn_Text_Form", () => NativeBytes.K_Prn_Text_Form(x, y, 0, font, width, height, (byte)'N',
                         data, 0, 0, data, ref number));
        }

        /// <summary>A form variable with its prompt and first value, `length` wide (0: the
        /// value's length).</summary>
        public void Variable(int x, int y, string prompt, string value, int length = 0, int font = 3)
        {
            var first = printer.Encode(value);
            var number = 0;
            printer.Call("K_Prn_Text_Form", () => NativeBytes.K_Prn_Text_Form(x, y, 0, font, 1, 1, (byte)'N',
                         printer.Encode(prompt), 0, length > 0 ? length : first.Length - 1, first, ref number));
        }

        /// <summary>A counter stepping by `step` from `value`; its number.</summary>
        public int Counter(int x, int y, string prompt, string value, int step = 1, int font = 3)
        {
            if (step == 0) throw new ArgumentException("a counter's step must not be 0", "step");
            var first = printer.Encode(value);
            var number = 0;
            printer.Call("K_Prn_Text_Form", () => NativeBytes.K_Prn_Text_Form(x, y, 0, font, 1, 1, (byte)'N',
                         printer.Encode(prompt), step, first.Length - 1, first, ref number));
            return number;
        }

        /// <summary>A fixed barcode of the printer's type code.</summary>
        public void Barcode(int x, int y, string type, string data, int narrow = 2, int wide = 4, int height = 80)
        {
            var bytes = printer.Encode(data);
            var number = 0;
            printer.Call("K_Prn_Barcode_Form", () => NativeBytes.K_Prn_Barcode_Form(x, y, 0, Printer.Ascii(type, "type"),
                         narrow, wide, height, (byte)'B', bytes, 0, 0, bytes, ref number));
        }

        /// <summary>Stores the form in the printer.</summary>
        public void Store(int labels = 1, int copies = 1) =>
            printer.Call("K_Print_Form_Save", () => NativeMethods.K_Print_Form_Save(labels, copies));

        /// <summary>Prints the stored form with `values`, one per variable and counter.</summary>
        public void Print(IEnumerable<string> values, int labels = 1, int copies = 1) =>
            printer.Call("K_Print_Form", () => NativeBytes.K_Print_Form(labels, copies, name, printer.Values(values)));
    }
}
