// Feeds the Chinese bitmap font files and Big5 text to K_Open_ChineseFont and
// K_Prn_Text_Chinese. For each of the seven files in turn the input gives a flag byte (bit 0:
// the file is there; bit 1: it ends inside a record), its length in records of its size as
// two bytes little-endian (up to 0x3FFF), a byte n and the n bytes the file starts with (the
// rest of it is zeros); then a byte whose bit 0 is the font type, and the rest is the text.
#include <unistd.h>

#include <filesystem>

#include "fonts/big5_font_files.h"
#include "library_input.h"

using namespace winkova;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Reader input(data, size);
  fuzz::start_input();
  const std::string folder = fuzz::temp_dir() + "/fonts";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  for (size_t i = 0; i < big5::kFontFiles.size(); ++i) {
    const uint8_t flags = input.byte();
    const uint32_t low = input.byte(), records = (low | input.byte() << 8) & 0x3FFF;
    const std::string start = input.text();
    if (!(flags & 1)) continue;
    const int record_bytes = (i < 4 ? big5::kSmall : big5::kLarge).record_bytes();
    const off_t length = off_t{records} * record_bytes + (flags & 2 ? record_bytes / 2 : 0);
    const std::string name = "fonts/" + std::string(big5::kFontFiles[i].name);
    if (truncate(fuzz::write_temp_file(name, start).c_str(), length) != 0) return 0;
  }
  const int fonttype = input.byte() & 1;
  const std::string text = input.rest();  // ends in a 0
  K_Open_ChineseFont(folder.c_str());
  K_Prn_Text_Chinese(0, 0, fonttype, "C", text.c_str());
  return 0;
}
