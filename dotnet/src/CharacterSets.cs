// The printer's character sets: which 8-bit set each symbol-set id names, and text encoded in
// it for the printer's resident fonts.
using System;
using System.Collections.Generic;
using System.Reflection;
using System.Text;

namespace Winkova
{
    /// <summary>An 8-bit character set of the printer: its id in the symbol-set command, the
    /// code page that holds its bytes, and its name.</summary>
    public sealed class CharacterSet
    {
        internal CharacterSet(string id, int codePage, string name)
        {
            Id = id;
            CodePage = codePage;
            Name = name;
        }

        public string Id { get; }
        public int CodePage { get; }
        public string Name { get; }

        /// <summary>The 8-bit sets by id; before any symbol-set command a printer reads code
        /// page 437.</summary>
        public static readonly IReadOnlyDictionary<string, CharacterSet> Sets =
            new Dictionary<string, CharacterSet>
            {
                { "0", new CharacterSet("0", 437, "code page 437 (United States)") },
                { "1", new CharacterSet("1", 850, "code page 850 (Latin 1)") },
                { "2", new CharacterSet("2", 852, "code page 852 (Latin 2)") },
                { "3", new CharacterSet("3", 860, "code page 860 (Portuguese)") },
                { "4", new CharacterSet("4", 863, "code page 863 (Canadian French)") },
                { "5", new CharacterSet("5", 865, "code page 865 (Nordic)") },
                { "6", new CharacterSet("6", 857, "code page 857 (Turkish)") },
                { "A", new CharacterSet("A", 1252, "Windows-1252 (Latin 1)") },
                { "B", new CharacterSet("B", 1250, "Windows-1250 (Latin 2)") },
                { "C", new CharacterSet("C", 1251, "Windows-1251 (Cyrillic)") },
                { "D", new CharacterSet("D", 1253, "Windows-1253 (Greek)") },
                { "E", new CharacterSet("E", 1254, "Windows-1254 (Turkish)") },
            };

        public static readonly CharacterSet Default = Sets["0"];
        /// <summary>A 7-bit set is a national variant of ASCII; text for it is plain ASCII.</summary>
        public static readonly CharacterSet SevenBit = new CharacterSet("7-bit", 20127, "7-bit ASCII");

        /// <summary>`text` in the bytes of this set. A character the set lacks throws
        /// ArgumentException naming it and its position.</summary>
        public byte[] Encode(string text)
        {
            var encoding = Encoding(CodePage);
            try
            {
                return encoding.GetBytes(text);
            }
            catch (EncoderFallbackException error)
            {
                throw new ArgumentException(
                    string.Format("'{0}' (U+{1:X4}) at position {2} of \"{3}\" is not in the " +
                                  "printer's character set, {4}: select a set that has it with " +
                                  "SymbolSet(), or print the text with TrueType()",
                                  error.CharUnknown, (int)error.CharUnknown, error.Index, text, Name),
                    "text");
            }
        }

        private static readonly object RegisterLock = new object();
        private static bool registered;

        private static Encoding Encoding(int codePage)
        {
            try
            {
                return System.Text.Encoding.GetEncoding(codePage, EncoderFallback.ExceptionFallback,
                                                        DecoderFallback.ExceptionFallback);
            }
            catch (NotSupportedException)
            {
                // .NET Core has the code pages in a provider of its own, registered once.
                RegisterCodePages();
                return System.Text.Encoding.GetEncoding(codePage, EncoderFallback.ExceptionFallback,
                                                        DecoderFallback.ExceptionFallback);
            }
        }

        private static void RegisterCodePages()
        {
            lock (RegisterLock)
            {
                if (registered) return;
                registered = true;
                var provider = Type.GetType(
                    "System.Text.CodePagesEncodingProvider, System.Text.Encoding.CodePages");
                var instance = provider?.GetProperty("Instance", BindingFlags.Public | BindingFlags.Static)
                                       ?.GetValue(null) as EncodingProvider;
                if (instance != null) System.Text.Encoding.RegisterProvider(instance);
            }
        }
    }
}
