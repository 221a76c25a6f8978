// The library state of a printer, and the settings of the whole process.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/buffer.h"
#include "preview/element_rules.h"
#include "winkova.h"

namespace winkova {

// The 23-byte job prologue: clear the image, delete form TEMP, start storing form TEMP.
inline constexpr std::string_view kPrologue = "N\r\nFK\"TEMP\"\r\nFS\"TEMP\"\r\n";
// The form header block a connection allocates (it grows beyond this when a label needs it).
inline constexpr size_t kFormHeaderCapacity = 1000;

// How the caller's 8-bit text is read: as the printer's bytes, as UTF-8, or in the program's
// own character set.
enum class TextEncoding { kBytes, kUtf8, kSystem };

struct LibraryState {
  // Connection.
  int32_t selection = 0;  // the connection kind; decides the write mode flag
  // The program's own connection (KovaCreateMemoryPrn): while set, writes go to it, not to the
  // port.
  KovaJobHandler job_handler = nullptr;
  void* job_handler_user = nullptr;

  // Command buffers.
  Buffer form_header;   // prologue, then counter and variable definitions
  Buffer label_body;    // element and setting commands of the label
  Buffer output;        // commands queued ahead of the next job, then the job
  Buffer graphic_data;  // the most recently encoded graphic

  // Values sent after a form recall, each ending in "\r\n".
  std::string variable_data;

  // Counts.
  int32_t variable_count = 0;       // number of the last counter defined; -1 when none
  int32_t form_variable_count = 0;  // number of the last form variable defined; -1 when none
  uint16_t job_counter = 0;         // jobs written since the last reset; wraps
  // Bytes at the head of the output buffer that are finished labels a failed write left
  // queued; 0 when none.
  uint32_t unsent_length = 0;

  // Stored forms.
  int32_t form_saved = 0;
  std::string form_name;
  bool form_name_failed = false;  // the last K_Set_Form_New ran out of memory
  int32_t form_kind = 0;          // 1 READER, 2 TEMP, 0 any other name
  int32_t memory_selection = 0;   // last value accepted by K_Set_FlashMemory; -1 when none

  // Rendering.
  CDC* render_dc = nullptr;
  int32_t caller_owned_dc = 0;  // 1 while render_dc came from K_Set_PrinterDC
  int32_t bmp_save = 0;
  std::string bmp_save_path;
  std::array<std::FILE*, 7> chinese_fonts{};

  // Text: the encoding of the caller's text (KovaSetTextEncoding, kept across opens) and the
  // printer's symbol set as its last "I" line chose it (8 bits and its name, or 7 bits).
  TextEncoding text_encoding = TextEncoding::kBytes;
  bool seven_bit_symbols = false;
  std::string symbol_set = "0";

  // Validation (KovaSetValidation, kept across opens) and the label its elements are checked
  // against, as the label's settings since the open gave it.
  bool validation = false;
  kovapreview::LabelArea label_area;

  // Enumeration.
  int32_t usb_device_count = 0;
  int32_t net_printer_count = 0;

  // Timeouts handed to the port at each open.
  int32_t first_timeout = 0;
  int32_t second_timeout = 30000;
  // The version as a number: 412 for 4.12.
  static constexpr int32_t kVersion = WINKOVA_VERSION_MAJOR * 100 + WINKOVA_VERSION_MINOR;
  static_assert(WINKOVA_VERSION_MINOR < 100, "the number keeps two digits for the minor version");
};

// The calling thread's selected printer's state (core/printer.h).
LibraryState& state();

// What holds for every printer of the process: the dialog switches.
struct ProcessSettings {
  std::atomic<int32_t> error_dialog{1};
  std::atomic<int32_t> process_dialog{1};
};
ProcessSettings& settings();

// The write mode flag of a job write: 1 ("delivered") for the parallel kinds 1 to 3.
inline int write_mode_flag(int32_t selection) { return selection >= 1 && selection <= 3 ? 1 : 0; }

namespace testing {
// Puts the calling thread's printer's state and the process's settings back to their load
// values, releasing what the state holds.
void reset_library_state();
}  // namespace testing

}  // namespace winkova
