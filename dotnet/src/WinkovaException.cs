// Failures of the library as exceptions, with what its message boxes said during the call.
using System;
using System.Collections.Generic;
using System.Linq;
using System.Runtime.InteropServices;
using Winkova.Interop;

namespace Winkova
{
    /// <summary>A message box the library showed: its title (the failing function or step and
    /// "()"), its text and its kind (0 warning, 1 information).</summary>
    public sealed class Box
    {
        public Box(string title, string text, int kind)
        {
            Title = title;
            Text = text;
            Kind = kind;
        }

        public string Title { get; }
        public string Text { get; }
        public int Kind { get; }

        public override string ToString() => Title + ": " + Text;
    }

    /// <summary>A call of the library failed. Code is its return code, Function the export that
    /// returned it, Text the library's warning text (or, where the failure shows none, what the
    /// code means), Detail what the port library reported (the path, the system's reason, the
    /// host), Boxes every box shown during the call.</summary>
    public class WinkovaException : Exception
    {
        public WinkovaException(int code, string function, IList<Box> boxes)
            : this(code, function, boxes, Describe(code, boxes)) { }

        private WinkovaException(int code, string function, IList<Box> boxes,
                                 Tuple<string, string> texts)
            : base(Compose(code, function, texts.Item1, texts.Item2))
        {
            Code = code;
            Function = function;
            Boxes = boxes.ToList().AsReadOnly();
            Text = texts.Item1;
            Detail = texts.Item2;
        }

        public int Code { get; }
        public string Function { get; }
        public string Text { get; }
        public string Detail { get; }
        public IReadOnlyList<Box> Boxes { get; }

        private static Tuple<string, string> Describe(int code, IList<Box> boxes)
        {
            var warnings = boxes.Where(b => b.Kind == 0).ToList();
            var library = warnings.LastOrDefault(b => !b.Title.StartsWith("Port", StringComparison.Ordinal));
            var port = warnings.LastOrDefault(b => b.Title.StartsWith("Port", StringComparison.Ordinal));
            string meaning;
            if (!Codes.Meanings.TryGetValue(code, out meaning)) meaning = "an unknown failure";
            return Tuple.Create(library != null ? library.Text : meaning,
                                port != null ? port.Text : null);
        }

        private static string Compose(int code, string function, string text, string detail)
        {
            var message = (function != null ? function + ": " : "") + text + " (code " + code + ")";
            return detail != null ? message + ": " + detail : message;
        }
    }

    /// <summary>The message boxes shown on each thread, kept for the exception of the call that
    /// showed them: the library's handler, installed once for the process.</summary>
    internal static class Boxes
    {
        [ThreadStatic] private static List<Box> shown;
        // Referenced for as long as the process runs: the library calls it.
        private static readonly KovaMessageBoxHandler Handler = Keep;
        private static readonly object InstallLock = new object();
        private static bool installed;

        public static void Install()
        {
            lock (InstallLock)
            {
                if (installed) return;
                NativeMethods.KovaSetMessageBoxHandler(Handler, IntPtr.Zero);
                installed = true;
            }
        }

        public static List<Box> Take()
        {
            var taken = shown ?? new List<Box>();
            shown = null;
            return taken;
        }

        private static void Keep(IntPtr user, string title, string text, int kind)
        {
            (shown ?? (shown = new List<Box>())).Add(new Box(title ?? "", text ?? "", kind));
        }
    }
}
