"""The declarations of every export of winkova.dll and kovaport.dll for the languages Windows
programs call them from, written by scripts/gen-api from the two headers: bindings/Winkova.cs
(C#; also what Winkova.Net and its Mono tests compile), bindings/winkova.bas (Visual Basic 6
and VBA) and bindings/Winkova.pas (Delphi and Free Pascal).

Each writer takes an Api: the exports of both headers with their C types, in the headers'
order, the Linux-only ones marked, the decorated names of the C++ export, the fields of
LOGFONTA and the named codes. A C type no table below knows stops the generator, naming the
type and the export, so that a new kind of parameter is given its declaration on purpose.
"""
import dataclasses
import re
import textwrap


@dataclasses.dataclass
class Export:
    library: str              # "winkova" or "kovaport"
    name: str
    ret: str
    params: list              # [(C type, name), ...]
    comment: str = ""
    linux_only: bool = False  # a stand-in of the Windows types, in libwinkova.so alone
    # A C++ export: its symbol by platform, {"x86": ..., "x64": ..., "linux": ...}.
    entry_points: dict = None


@dataclasses.dataclass
class Api:
    exports: list
    logfont: list             # [(C type, field name), ...] of LOGFONTA
    codes: list               # [(name without KOVA_, value, meaning), ...]
    # The callback types of the headers: name -> (convention, return type, [(C type, name)]).
    callbacks: dict = dataclasses.field(default_factory=dict)
    # The port library's structs that its exports fill: name -> [(C type, field name), ...],
    # an array's C type with its size ("char[512]").
    structs: dict = dataclasses.field(default_factory=dict)


GENERATED = ("generated from include/winkova.h and portlib/include/kovaport.h by "
             "scripts/gen-api; do not edit")
# How a callback receives each C type: a text as the language's string, any other pointer as
# an address (the bytes behind it last only for the call).
CALLBACK_PARAMS = {"void*": "pointer", "const void*": "pointer", "const char*": "text"}


def unknown(language, ctype, export):
    raise SystemExit(f"scripts/gen-api: no {language} declaration for the C type {ctype!r} "
                     f"of {export.name}: add it to scripts/gen_declarations.py")


def is_user(ctype, name):
    """A pointer the library only hands back to a callback (the handlers' `user`)."""
    return ctype == "void*" and name == "user"


def wrapped(text, prefix, width=96):
    return [prefix + line for line in textwrap.wrap(text, width - len(prefix))] if text else []


# ---------------------------------------------------------------------------------- C# ----

CS_KEYWORDS = {"object", "string", "params", "in", "out", "ref", "base", "fixed", "checked",
               "event", "lock", "operator", "char", "byte", "int", "long", "short", "default"}
CS_PARAMS = {
    "int": "int", "char": "byte", "uint16_t": "ushort", "uint32_t": "uint",
    "const char*": "string", "char*": "StringBuilder", "int*": "ref int",
    "void*": "byte[]", "const void*": "byte[]", "unsigned char*": "byte[]",
    "HDC": "IntPtr", "HBITMAP": "IntPtr", "CDC*": "IntPtr", "LOGFONTA*": "ref LOGFONTA",
    "KovaPrinter*": "IntPtr", "KovaPortConnection*": "IntPtr",
}
CS_RETURNS = {"int": "int", "void": "void", "uint32_t": "uint", "const char*": "IntPtr",
              "HDC": "IntPtr", "HBITMAP": "IntPtr", "KovaPrinter*": "IntPtr",
              "KovaPortConnection*": "IntPtr"}
CS_FIELDS = {"int32_t": "int", "uint8_t": "byte", "int": "int"}
CS_CONVENTIONS = {"stdcall": "StdCall", "cdecl": "Cdecl"}


def cs_name(name):
    return f"@{name}" if name in CS_KEYWORDS else name


def cs_params(export, params=None, texts="string"):
    out = []
    for ctype, name in export.params if params is None else params:
        cs = ("IntPtr" if is_user(ctype, name) else ctype if ctype in CALLBACK_TYPES
              else f"ref {ctype[:-1]}" if ctype[:-1] in STRUCT_TYPES
              else CS_PARAMS.get(ctype) or unknown("C#", ctype, export))
        out.append(f"{texts if ctype == 'const char*' else cs} {cs_name(name)}")
    return ", ".join(out)


def cs_arguments(export):
    return ", ".join(("ref " if CS_PARAMS.get(t, "").startswith("ref ") or t[:-1] in STRUCT_TYPES
                      else "") + cs_name(n) for t, n in export.params)


def cs_import(export, entry_point=None, visibility="public", suffix="", texts="string"):
    ret = CS_RETURNS.get(export.ret) or unknown("C#", export.ret, export)
    library = "Library"
    entry = [f"                   EntryPoint = \"{entry_point}\","] if entry_point else []
    return [f"        [DllImport({library}, CallingConvention = CallingConvention.StdCall,",
            *entry,
            "                   CharSet = CharSet.Ansi, ExactSpelling = true)]",
            f"        {visibility} static extern {ret} {export.name}{suffix}"
            f"({cs_params(export, texts=texts)});"]


# The callback types and structs of the Api being written (each a type of its own).
CALLBACK_TYPES = set()
STRUCT_TYPES = set()


def use(api):
    CALLBACK_TYPES.clear()
    CALLBACK_TYPES.update(api.callbacks)
    STRUCT_TYPES.clear()
    STRUCT_TYPES.update(api.structs)


def csharp(api):
    use(api)
    lines = [
        f"// The exports of winkova.dll and kovaport.dll (libwinkova.so and libkovaport.so on "
        "Linux) for C#:",
        f"// {GENERATED}.",
        "//",
        "// Every export is WINAPI (__stdcall on x86) and takes 8-bit texts in the ANSI code page.",
        "// A function that returns a text is declared returning IntPtr: the text belongs to the",
        "// library, and a string return would make the marshaller free it (a crash). Texts reads",
        "// each such text safely. Output buffers are StringBuilder (texts, their capacity the",
        "// buffer's size) or byte[] (bytes). The library keeps the CDC* of K_Set_PrinterDC",
        "// beyond the call: pass memory that stays put (Marshal.AllocHGlobal of a CDC), and keep",
        "// a delegate handed to a Set...Handler function referenced while it is installed.",
        "using System;",
        "using System.Collections.Generic;",
        "using System.Runtime.InteropServices;",
        "using System.Text;",
        "",
        "namespace Winkova.Interop",
        "{",
    ]
    for name, (convention, ret, params) in api.callbacks.items():
        export = Export("", name, ret, params)
        types = [{"pointer": "IntPtr", "text": "string"}.get(CALLBACK_PARAMS.get(t), None)
                 or CS_PARAMS.get(t) or unknown("C#", t, export) for t, _ in params]
        lines += [f"    [UnmanagedFunctionPointer(CallingConvention.{CS_CONVENTIONS[convention]}, "
                  "CharSet = CharSet.Ansi)]",
                  f"    public delegate {CS_RETURNS.get(ret) or unknown('C#', ret, export)} {name}("
                  + ", ".join(f"{t} {cs_name(n)}" for t, (_, n) in zip(types, params)) + ");", ""]
    lines += ["    /// <summary>A font description for K_Make_SoftFont, as the system's LOGFONTA.</summary>",
              "    [StructLayout(LayoutKind.Sequential, CharSet = CharSet.Ansi)]",
              "    public struct LOGFONTA", "    {"]
    for ctype, field in api.logfont:
        if ctype == "char[32]":
            lines += ["        [MarshalAs(UnmanagedType.ByValTStr, SizeConst = 32)]",
                      f"        public string {field};"]
        else:
            lines.append(f"        public {CS_FIELDS.get(ctype) or unknown('C#', ctype, Export('', 'LOGFONTA', '', []))} {field};")
    lines += ["    }", "",
              "    /// <summary>A device-context object of the window class library's layout, for",
              "    /// K_Set_PrinterDC: its vtable pointer (never read), the HDC drawn to, the",
              "    /// attribute HDC.</summary>",
              "    [StructLayout(LayoutKind.Sequential)]",
              "    public struct CDC", "    {",
              "        public IntPtr vtable;", "        public IntPtr m_hDC;",
              "        public IntPtr m_hAttribDC;", "    }", ""]
    for name, fields in api.structs.items():
        lines += [f"    /// <summary>{name} of the port library's header, filled by its calls.</summary>",
                  "    [StructLayout(LayoutKind.Sequential, CharSet = CharSet.Ansi)]",
                  f"    public struct {name}", "    {"]
        for ctype, field in fields:
            size = re.fullmatch(r"char\[(\d+)\]", ctype)
            if size:
                lines += [f"        [MarshalAs(UnmanagedType.ByValTStr, SizeConst = {size.group(1)})]",
                          f"        public string {field};"]
            else:
                lines.append(f"        public {CS_FIELDS.get(ctype) or unknown('C#', ctype, Export('', name, '', []))} {field};")
        lines += ["    }", ""]
    classes = [("NativeMethods", "winkova", "string",
                ["The exports of winkova.dll (libwinkova.so)."]),
               ("NativeBytes", "winkova", "byte[]",
                ["The exports that take a text, with every text given as bytes, each ending in a 0",
                 "byte: text for the printer in its character set, passed as it is. The others",
                 "are declared once, in NativeMethods."]),
               ("PortMethods", "kovaport", "string",
                ["The exports of kovaport.dll (libkovaport.so)."])]
    for class_name, library, texts, summary in classes:
        summary[-1] += "</summary>"
        lines += [f"    /// <summary>{summary[0]}", *[f"    /// {line}" for line in summary[1:]],
                  f"    public static class {class_name}", "    {",
                  f"        public const string Library = \"{library}\";", ""]
        for export in (e for e in api.exports if e.library == library):
            if texts == "byte[]" and all(t != "const char*" for t, _ in export.params):
                continue
            if texts == "string":
                lines += wrapped(export.comment, "        // ")
                if export.linux_only:
                    lines.append("        // Linux only (libwinkova.so): a stand-in of the "
                                 "Windows types.")
            if export.entry_points:
                lines += cs_cplusplus(export, texts)
            else:
                lines += cs_import(export, texts=texts)
            lines.append("")
        lines[-1:] = ["    }", ""]
    lines += ["    /// <summary>The texts that functions return, read from the library's memory without",
              "    /// freeing it (null stays null).</summary>",
              "    public static class Texts", "    {"]
    for export in (e for e in api.exports if e.ret == "const char*"):
        owner = "NativeMethods" if export.library == "winkova" else "PortMethods"
        lines += [f"        public static string {export.name}({cs_params(export)})",
                  "        {",
                  f"            return Marshal.PtrToStringAnsi({owner}.{export.name}"
                  f"({cs_arguments(export)}));",
                  "        }"]
    lines += ["    }", "",
              "    /// <summary>The codes the library returns, by name, with what each means.</summary>",
              "    public static class Codes", "    {"]
    lines += [f"        public const int {name} = {value};" for name, value, _ in api.codes]
    lines += ["", "        public static readonly IDictionary<int, string> Meanings = "
              "new Dictionary<int, string>", "        {"]
    lines += [f"            {{ {value}, \"{cs_string(meaning)}\" }}," for _, value, meaning in api.codes]
    lines += ["        };", "    }", "}"]
    return "\n".join(lines) + "\n"


def cs_string(text):
    return text.replace("\\", "\\\\").replace('"', '\\"')


def cs_cplusplus(export, texts):
    """A C++ export: one import per platform's decorated symbol, and the call that picks one."""
    lines = []
    for platform, symbol in export.entry_points.items():
        lines += cs_import(export, symbol, "private", f"_{platform}", texts)
    args = cs_arguments(export)
    lines += [f"        // Exported under its C++ name, which differs by platform.",
              f"        public static int {export.name}({cs_params(export, texts=texts)})",
              "        {",
              "            if (Environment.OSVersion.Platform != PlatformID.Win32NT)",
              f"                return {export.name}_linux({args});",
              f"            return IntPtr.Size == 4 ? {export.name}_x86({args}) : "
              f"{export.name}_x64({args});",
              "        }"]
    return lines


# --------------------------------------------------------------------------- Visual Basic ----

VB_KEYWORDS = {"type", "object", "error", "step", "option", "name", "string", "len", "print",
               "open", "close", "get", "put", "input", "binary", "date", "time", "set", "to",
               "mod", "and", "or", "not", "is", "like", "new", "me", "end", "exit", "call", "dim",
               "on", "each", "for", "next", "then", "else", "loop", "until", "while", "with",
               "let", "lock", "seek", "write", "line", "stop", "resume", "property", "event",
               "select", "case", "as", "optional", "static", "declare", "lib", "alias"}
# (Visual Basic 6, VBA7): how each C type is passed.
VB_PARAMS = {
    "int": "ByVal {} As Long", "char": "ByVal {} As Byte", "uint16_t": "ByVal {} As Integer",
    "uint32_t": "ByVal {} As Long", "const char*": "ByVal {} As String",
    "char*": "ByVal {} As String", "int*": "ByRef {} As Long", "void*": "ByRef {} As Any",
    "const void*": "ByRef {} As Any", "unsigned char*": "ByRef {} As Byte",
    "HDC": "ByVal {} As {ptr}", "HBITMAP": "ByVal {} As {ptr}", "CDC*": "ByRef {} As CDC",
    "LOGFONTA*": "ByRef {} As LOGFONTA", "KovaPrinter*": "ByVal {} As {ptr}",
    "KovaPortConnection*": "ByVal {} As {ptr}",
}
VB_RETURNS = {"int": "Long", "uint32_t": "Long", "const char*": "{ptr}", "HDC": "{ptr}",
              "HBITMAP": "{ptr}", "KovaPrinter*": "{ptr}", "KovaPortConnection*": "{ptr}"}
VB_FIELDS = {"int32_t": "Long", "uint8_t": "Byte", "char[32]": "String * 32", "int": "Long"}


def vb_name(name):
    # Names that are words of the language (or that shadow its functions) take an n prefix.
    return f"n{name[0].upper()}{name[1:]}" if name.lower() in VB_KEYWORDS else name


def vb_declare(export, ptr, safe, alias=None):
    params = []
    for ctype, name in export.params:
        # A user pointer, or a callback: an address (AddressOf a function of a module).
        form = ("ByVal {} As {ptr}" if is_user(ctype, name) or ctype in CALLBACK_TYPES
                else "ByRef {} As " + ctype[:-1] if ctype[:-1] in STRUCT_TYPES
                else VB_PARAMS.get(ctype)) or unknown("Visual Basic", ctype, export)
        params.append(form.format(vb_name(name), ptr=ptr))
    library = "kovaport.dll" if export.library == "kovaport" else "winkova.dll"
    alias = f' Alias "{alias}"' if alias else ""
    head = f"Public Declare {'PtrSafe ' if safe else ''}"
    if export.ret == "void":
        return f'{head}Sub {export.name} Lib "{library}"{alias} ({", ".join(params)})'
    ret = (VB_RETURNS.get(export.ret) or unknown("Visual Basic", export.ret, export)).format(ptr=ptr)
    return f'{head}Function {export.name} Lib "{library}"{alias} ({", ".join(params)}) As {ret}'


def vb_block(api, ptr, safe, indent):
    lines = []
    for export in api.exports:
        if export.linux_only:
            continue
        if any(api.callbacks.get(t, ("",))[0] == "cdecl" for t, _ in export.params):
            lines.append(f"{indent}' The handler is called cdecl, which Visual Basic cannot give: "
                         "use KovaSetMessageBoxHandler.")
        if export.entry_points:
            if safe:
                lines += [f"{indent}#If Win64 Then",
                          f"{indent}    " + vb_declare(export, ptr, safe, export.entry_points["x64"]),
                          f"{indent}#Else",
                          f"{indent}    " + vb_declare(export, ptr, safe, export.entry_points["x86"]),
                          f"{indent}#End If"]
            else:
                lines.append(indent + vb_declare(export, ptr, safe, export.entry_points["x86"]))
            continue
        lines.append(indent + vb_declare(export, ptr, safe))
    return lines


def visual_basic(api):
    use(api)
    lines = [
        'Attribute VB_Name = "Winkova"',
        f"' The exports of winkova.dll and kovaport.dll for Visual Basic 6 and VBA: {GENERATED}.",
        "'",
        "' Import this module. Integers are Long; texts are String passed ByVal (8-bit, the ANSI",
        "' code page); an output text is a String made long enough first (String$(n, vbNullChar)).",
        "' A function that returns a text returns its address: read it with WinkovaText. VBA7",
        "' (Office 2010 and later, 32- or 64-bit) declares PtrSafe with LongPtr; Visual Basic 6",
        "' and older VBA take the #Else branch. The CDC of K_Set_PrinterDC must stay put while the",
        "' library uses it: keep it in a module-level variable.",
        "Option Explicit",
        "",
    ]
    lines += [f"Public Const KOVA_{name} As Long = {value}" for name, value, _ in api.codes]
    lines += ["", "Public Type LOGFONTA"]
    lines += [f"    {field} As {VB_FIELDS[ctype]}" for ctype, field in api.logfont]
    lines += ["End Type", ""]
    for name, fields in api.structs.items():
        lines.append(f"Public Type {name}")
        for ctype, field in fields:
            size = re.fullmatch(r"char\[(\d+)\]", ctype)
            lines.append(f"    {vb_name(field)} As " + (f"String * {size.group(1)}" if size
                                                       else VB_FIELDS[ctype]))
        lines += ["End Type", ""]
    lines += ["", "#If VBA7 Then", "Public Type CDC", "    vtable As LongPtr",
              "    m_hDC As LongPtr", "    m_hAttribDC As LongPtr", "End Type", "#Else",
              "Public Type CDC", "    vtable As Long", "    m_hDC As Long", "    m_hAttribDC As Long",
              "End Type", "#End If", "", "#If VBA7 Then"]
    lines += vb_block(api, "LongPtr", True, "")
    lines += ['Private Declare PtrSafe Function lstrlenA Lib "kernel32" (ByVal text As LongPtr) As Long',
              'Private Declare PtrSafe Sub CopyMemory Lib "kernel32" Alias "RtlMoveMemory" '
              '(ByRef destination As Any, ByVal source As LongPtr, ByVal length As LongPtr)',
              "#Else"]
    lines += vb_block(api, "Long", False, "")
    lines += ['Private Declare Function lstrlenA Lib "kernel32" (ByVal text As Long) As Long',
              'Private Declare Sub CopyMemory Lib "kernel32" Alias "RtlMoveMemory" '
              '(ByRef destination As Any, ByVal source As Long, ByVal length As Long)',
              "#End If", "",
              "' The text at an address a function returned (an empty text for 0), copied: the text",
              "' itself belongs to the library.",
              "#If VBA7 Then",
              "Public Function WinkovaText(ByVal address As LongPtr) As String",
              "#Else",
              "Public Function WinkovaText(ByVal address As Long) As String",
              "#End If",
              "    Dim length As Long",
              "    Dim bytes() As Byte",
              "    If address = 0 Then Exit Function",
              "    length = lstrlenA(address)",
              "    If length = 0 Then Exit Function",
              "    ReDim bytes(0 To length - 1)",
              "    CopyMemory bytes(0), address, length",
              "    WinkovaText = StrConv(bytes, vbUnicode)",
              "End Function"]
    return "\r\n".join(lines) + "\r\n"


# -------------------------------------------------------------------------------- Pascal ----

PAS_KEYWORDS = {"type", "object", "string", "label", "file", "set", "in", "mod", "div", "and",
                "or", "not", "to", "do", "begin", "end", "program", "unit", "var", "const",
                "with", "case", "of", "array", "record", "result", "function", "procedure"}
PAS_TYPES = {
    "int": "Integer", "char": "AnsiChar", "uint16_t": "Word", "uint32_t": "Cardinal",
    "const char*": "PAnsiChar", "char*": "PAnsiChar", "int*": "PInteger", "void*": "Pointer",
    "const void*": "Pointer", "unsigned char*": "PByte", "HDC": "HDC", "HBITMAP": "HBITMAP",
    "CDC*": "PCDC", "LOGFONTA*": "PLogFontA", "KovaPrinter*": "PKovaPrinter",
    "KovaPortConnection*": "PKovaPortConnection",
}


def pas_name(name):
    return f"A{name}" if name.lower() in PAS_KEYWORDS else name


def pas_type(ctype, export):
    if ctype in CALLBACK_TYPES:
        return "T" + ctype
    if ctype[:-1] in STRUCT_TYPES:
        return "P" + ctype[:-1]
    return PAS_TYPES.get(ctype) or unknown("Pascal", ctype, export)


def pas_params(export):
    return "; ".join(f"{pas_name(n)}: {pas_type(t, export)}" for t, n in export.params)


def pas_declare(export, name=None):
    params = pas_params(export)
    params = f"({params})" if params else ""
    library = "KovaportDll" if export.library == "kovaport" else "WinkovaDll"
    where = f"external {library} name '{name or export.name}'"
    if export.ret == "void":
        return f"procedure {export.name}{params}; stdcall; {where};"
    ret = PAS_TYPES.get(export.ret) or unknown("Pascal", export.ret, export)
    return f"function {export.name}{params}: {ret}; stdcall; {where};"


def pascal(api):
    use(api)
    lines = [
        "{ The exports of winkova.dll and kovaport.dll for Delphi and Free Pascal:",
        f"  {GENERATED}.",
        "",
        "  Every function is stdcall; texts are PAnsiChar (8-bit, the ANSI code page). A text a",
        "  function returns belongs to the library: copy it (string(K_Get_DLL_Version(0))).",
        "  The CDC of K_Set_PrinterDC must stay put while the library uses it. }",
        "unit Winkova;",
        "",
        "{$IFDEF FPC}{$MODE DELPHI}{$ENDIF}",
        "",
        "interface",
        "",
        "uses",
        "  Windows;",
        "",
        "const",
        "  WinkovaDll = 'winkova.dll';",
        "  KovaportDll = 'kovaport.dll';",
    ]
    lines += [f"  KOVA_{name} = {value};" for name, value, _ in api.codes]
    lines += ["", "type",
              "  { A device-context object of the window class library's layout: its vtable",
              "    pointer (never read), the HDC drawn to, the attribute HDC. }",
              "  TCDC = record", "    vtable: Pointer;", "    m_hDC: HDC;", "    m_hAttribDC: HDC;",
              "  end;", "  PCDC = ^TCDC;", "  PKovaPrinter = Pointer;",
              "  PKovaPortConnection = Pointer;"]
    for name, fields in api.structs.items():
        lines.append(f"  T{name} = record")
        for ctype, field in fields:
            size = re.fullmatch(r"char\[(\d+)\]", ctype)
            lines.append(f"    {pas_name(field)}: " + (f"array[0..{int(size.group(1)) - 1}] of AnsiChar;"
                                                      if size else PAS_TYPES[ctype] + ";"))
        lines += ["  end;", f"  P{name} = ^T{name};"]
    for name, (convention, ret, params) in api.callbacks.items():
        export = Export("", name, ret, params)
        head = "procedure" if ret == "void" else "function"
        tail = "" if ret == "void" else f": {pas_type(ret, export)}"
        lines.append(f"  T{name} = {head}({pas_params(export)}){tail}; {convention};")
    lines.append("")
    for export in api.exports:
        if export.linux_only:
            continue
        lines += wrapped(export.comment, "// ")
        if export.entry_points:
            lines += ["{$IFDEF WIN64}", pas_declare(export, export.entry_points["x64"]), "{$ELSE}",
                      pas_declare(export, export.entry_points["x86"]), "{$ENDIF}"]
        else:
            lines.append(pas_declare(export))
    lines += ["", "implementation", "", "end."]
    return "\n".join(lines) + "\n"
