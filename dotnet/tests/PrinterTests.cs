// Winkova.Net's Printer: text encoded to the printer's character set, failures as exceptions
// with code, text and detail, one printer context each, and its life as an IDisposable.
using System;
using System.IO;
using System.Linq;
using System.Text;

namespace Winkova.Tests
{
    internal static class PrinterTests
    {
        private static void Check(bool condition, string what) => EveryExport.Check(condition, what);

        private static byte[] Job(string path) => File.ReadAllBytes(path);

        private static bool Contains(byte[] job, byte[] piece) =>
            Enumerable.Range(0, job.Length - piece.Length + 1).Any(i => job.Skip(i).Take(piece.Length).SequenceEqual(piece));

        public static int Run(string dir)
        {
            // Text in each set the printer is told of: the same word, the bytes of that set.
            var cases = new[] { Tuple.Create("0", (byte)0x82), Tuple.Create("A", (byte)0xE9), Tuple.Create("2", (byte)0x82) };
            foreach (var c in cases)
            {
                var path = Path.Combine(dir, "set-" + c.Item1 + ".prn");
                using (var printer = Printer.ToFile(path))
                {
                    printer.SymbolSet(8, c.Item1);
                    printer.Text(10, 10, "caf\u00e9");
                    printer.Print();
                }
                Check(Contains(Job(path), new byte[] { (byte)'c', (byte)'a', (byte)'f', c.Item2, (byte)'"' }),
                      "\u00e9 in set " + c.Item1 + " is byte " + c.Item2);
            }
            using (var printer = Printer.ToFile(Path.Combine(dir, "euro.prn")))
            {
                try
                {
                    printer.Text(10, 10, "5 \u20ac");
                    Check(false, "a character the set lacks is refused");
                }
                catch (ArgumentException error)
                {
                    Check(error.Message.Contains("U+20AC") && error.Message.Contains("position 2"), error.Message);
                }
            }

            // A failure: the code, the export, the library's text; a port failure's detail.
            using (var printer = Printer.ToFile(Path.Combine(dir, "fail.prn")))
            {
                try
                {
                    printer.LabelWidth(-1);
                    Check(false, "a negative width fails");
                }
                catch (WinkovaException error)
                {
                    Check(error.Code == 2681 && error.Function == "K_Set_Labwidth" && !string.IsNullOrEmpty(error.Text),
                          "the code, function and text of a failure: " + error.Message);
                }
            }
            // The port library's error dialog, on at load, gives the detail (the every-export
            // rows switched it off).
            Winkova.Interop.NativeMethods.K_Set_ErrorDlg(1);
            try
            {
                new Printer(ConnectionKind.File, Path.Combine(dir, "no-such-folder", "job.prn")).Dispose();
                Check(false, "a file in a missing folder fails to open");
            }
            catch (WinkovaException error)
            {
                Check(error.Code == 4 && error.Function == "K_CreatePrn" && error.Detail != null && error.Detail.Contains("no-such-folder"),
                      "the port library's detail names the path: " + error.Message);
            }

            // Destinations in the port library's grammar; one that names none says why.
            var named = Path.Combine(dir, "named.prn");
            using (var printer = new Printer("file:" + named))
            {
                printer.Text(10, 10, "named");
                printer.Print();
            }
            Check(Encoding.ASCII.GetString(Job(named)).Contains("named"), "a Printer opened by its destination text");
            try
            {
                new Printer("printer.example").Dispose();
                Check(false, "a text without a scheme is refused");
            }
            catch (ArgumentException error)
            {
                Check(error.Message.Contains("tcp://"), "the reason suggests the network form: " + error.Message);
            }

            // Two printers composing at once, each its own job.
            string first = Path.Combine(dir, "first.prn"), second = Path.Combine(dir, "second.prn");
            using (var a = Printer.ToFile(first))
            using (var b = Printer.ToFile(second))
            {
                a.Text(10, 10, "first");
                b.Text(10, 10, "second");
                a.Print();
                b.Print();
            }
            Check(Encoding.ASCII.GetString(Job(first)).Contains("first") && !Encoding.ASCII.GetString(Job(first)).Contains("second"),
                  "each Printer has its own label");
            Check(Encoding.ASCII.GetString(Job(second)).Contains("second"), "the second Printer's label");

            // A printer in memory: the job reaches the program; a refusal is a short write.
            var jobs = new System.Collections.Generic.List<byte[]>();
            var accept = false;
            using (var printer = Printer.InMemory(job => { jobs.Add(job); return accept; }))
            {
                printer.Text(10, 10, "kept");
                try
                {
                    printer.Print();
                    Check(false, "a refused job fails the print");
                }
                catch (WinkovaException error)
                {
                    Check(error.Code == Winkova.Interop.Codes.E_SHORT_WRITE, "a refused job is a short write: " + error.Message);
                }
                accept = true;
                printer.Print();
            }
            Check(jobs.Count == 2 && jobs[0].SequenceEqual(jobs[1]) && Encoding.ASCII.GetString(jobs[1]).Contains("kept"),
                  "the kept job is sent again whole");

            // Disposed: twice is harmless, a call afterwards is refused.
            var closed = Printer.ToFile(Path.Combine(dir, "closed.prn"));
            closed.Dispose();
            closed.Dispose();
            try
            {
                closed.Print();
                Check(false, "a disposed Printer refuses calls");
            }
            catch (ObjectDisposedException)
            {
            }
            Check(Printer.Version == "Version: 4.12 BW", "Printer.Version");
            return EveryExport.Report("Printer");
        }
    }

    internal static class Program
    {
        private static int Main(string[] args)
        {
            if (args.Length != 1)
            {
                Console.Error.WriteLine("usage: Winkova.Net.Tests.exe DIR");
                return 2;
            }
            return EveryExport.Run(args[0]) | PrinterTests.Run(args[0]);
        }
    }
}
