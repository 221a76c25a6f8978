// Numbers of the message catalogue (resources/messages.tsv).
#pragma once

namespace winkova::msg {

inline constexpr int kArgument = 101;         // "The argument is error."
inline constexpr int kMemory = 102;           // "Memory allocation fail."
inline constexpr int kFileOpen = 103;         // "File open failed."
inline constexpr int kAdjacentCommas = 104;   // "Two ',' of var argument cann't link together."
inline constexpr int kPortOpen = 115;         // "The port open failed."
inline constexpr int kBadUtf8 = 201;          // "UTF-8 data format is error!"
inline constexpr int kNoMatchedFormat = 202;  // "No matched format!"
inline constexpr int kSoftFontFailed = 203;   // "DownLoad Font Making False!"
inline constexpr int kTextCharacter = 204;    // "The printer's symbol set cannot print ..."
inline constexpr int kElementRefused = 205;   // "The printer would not take this element."
inline constexpr int kPrinterDc = 400;        // "The default printer DC is created failed."
inline constexpr int kFontFile = 401;         // "The font file is error."
inline constexpr int kBrush = 402;            // "The brush object is created failed."
inline constexpr int kPen = 403;              // "The pen object is created failed."
inline constexpr int kBmpOpen = 404;          // "Error opening file."
inline constexpr int kBmpRead = 405;          // "Error reading file."
inline constexpr int kBmpFormat = 406;        // "Not a recognised BMP format file."
inline constexpr int kBmpOs2 = 407;           // "OS/2 style BMPs Not Supported."
inline constexpr int kDc = 408;               // "The DC object is created failed."

}  // namespace winkova::msg
