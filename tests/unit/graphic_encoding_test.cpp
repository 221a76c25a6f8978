// Encoding a finished surface: the PCX image in the graphic data buffer, the diagnostic BMP
// copy, and the download and placement commands.
#include "graphics/graphic_encoding.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/state.h"
#include "support/library_fixture.h"
#include "support/pcx_decoder.h"
#include "support/pictures.h"

namespace winkova::test {
namespace {

using platform::Surface;

// Copies the bytes, so the result stays valid when a later encoding refills the buffer.
std::string graphic_data() { return std::string(state().graphic_data.view()); }

std::string row_encoding(const std::string& row) {
  std::string out;
  encode_pcx_row(reinterpret_cast<const uint8_t*>(row.data()), static_cast<uint32_t>(row.size()),
                 out);
  return out;
}

// A run is a count byte, 0xC0 plus the length, followed by the value. Six bits hold the length, so
// a run ends at 63: 64 bytes of 0x55 become FF 55 and C1 55. A lone byte of 0xC0 or more also
// needs a count, or it would be read as one; 0xBF can stand bare.
TEST(PcxRowEncoding, RunsAsTheSchemeSays) {
  struct Case {
    const char* what;
    std::string row;
    std::string encoded;
  };
  const std::vector<Case> cases = {
      {"63 equal bytes", std::string(63, '\x55'), "\xFF\x55"},
      {"64 equal bytes", std::string(64, '\x55'), std::string("\xFF\x55\xC1\x55")},
      {"126 equal bytes", std::string(126, '\x55'), "\xFF\x55\xFF\x55"},
      {"a single 0xC0", std::string("\xC0", 1), "\xC1\xC0"},
      {"a single 0xBF", std::string("\xBF", 1), "\xBF"},
      {"two small bytes are a run", "\x05\x05", "\xC2\x05"},
      {"mixed", std::string("\x01\xFF\xFF\xFF\x01", 5), std::string("\x01\xC3\xFF\x01")},
      {"a zero byte", std::string(1, '\0'), std::string(1, '\0')},
  };
  for (const Case& c : cases) EXPECT_EQ(row_encoding(c.row), c.encoded) << c.what;
}

using EncodeTest = LibraryTest;

// Ten pixels need two bytes, but each row is padded to four. A white row is therefore four bytes
// of FF, encoded as C4 FF, and the image takes 128 + 2 + 2 = 132 bytes.
TEST_F(EncodeTest, TenByTwoWhiteIsHeaderAndTwoShortRuns) {
  auto surface = Surface::create(10, 2);
  ASSERT_EQ(On_EncodeGraphic(*surface), 0);
  const std::string pcx = graphic_data();
  ASSERT_EQ(pcx.size(), 132u);
  std::string header(128, '\0');
  header[0] = 10, header[1] = 5, header[2] = 1, header[3] = 1;
  // The maxima are inclusive, so width 10 gives 9 and height 2 gives 1. Each is the low byte of a
  // 16-bit field whose high byte stays 0.
  header[8] = 9, header[10] = 1;   // x and y maximum
  header[12] = 3, header[14] = 3;  // resolutions
  header[65] = 1, header[66] = 4;  // planes, bytes per line S (not R = 2)
  header[68] = 1;                  // palette information
  EXPECT_EQ(pcx.substr(0, 128), header);
  EXPECT_EQ(pcx.substr(128), "\xC4\xFF\xC4\xFF");
}

TEST_F(EncodeTest, DecodesBackToTheSurfaceTopRowFirst) {
  const std::vector<std::string> rows = {
      "#........#.",
      "..#########",
      "...........",
      "#.#.#.#.#.#",
  };
  ASSERT_EQ(On_EncodeGraphic(surface_from(rows)), 0);
  const DecodedPcx pcx = decode_pcx(graphic_data());
  EXPECT_EQ(pcx.width, 11);
  EXPECT_EQ(pcx.height, 4);
  EXPECT_EQ(pcx.picture(), lines(rows));
  // The bits beyond the width are white in every row.
  for (int y = 0; y < 4; ++y) {
    // Byte 1 covers pixels 8 to 15. Pixels 8 to 10 are its top three bits, so the low five, mask
    // 0x1F, lie beyond the width. Bytes 2 and 3 are padding, and a set bit is white.
    EXPECT_EQ(pcx.rows[y][1] & 0x1F, 0x1F);
    EXPECT_EQ(pcx.rows[y][2], 0xFF);
    EXPECT_EQ(pcx.rows[y][3], 0xFF);
  }
}

TEST_F(EncodeTest, WidthOneKeepsOnlyTheLeftmostBit) {
  ASSERT_EQ(On_EncodeGraphic(surface_from({"#", "."})), 0);
  // The black pixel clears the top bit, giving 7F, which is below 0xC0 and stands bare. Three
  // bytes of FF follow as C3 FF, and the white second row is C4 FF.
  EXPECT_EQ(graphic_data().substr(128), "\x7F\xC3\xFF\xC4\xFF");
}

// The first picture has three rows and the second only two, so bytes left over from the first
// would make the file too long.
TEST_F(EncodeTest, DiagnosticCopyHoldsTheLatestGraphicOnly) {
  const std::string path = temp_dir_ + "/copy.bmp";
  state().bmp_save = 1;
  state().bmp_save_path = path;
  ASSERT_EQ(On_EncodeGraphic(surface_from({"########", "........", "........"})), 0);
  ASSERT_EQ(On_EncodeGraphic(surface_from({"#.........", ".........."})), 0);
  const std::string bmp = read_file(path);
  // The lengths are explicit because the literals contain zero bytes. The size 0x46 is 70: 14 + 40
  // bytes of headers, 8 of palette and two rows of 4. The pixels start at 0x3E, which is 62.
  std::string expected =
      std::string("BM\x46\0\0\0\0\0\0\0\x3E\0\0\0", 14) +
      std::string("\x28\0\0\0\x0A\0\0\0\x02\0\0\0\x01\0\x01\0", 16) +
      std::string("\0\0\0\0\x08\0\0\0\x78\0\0\0\x78\0\0\0\x02\0\0\0\x02\0\0\0", 24) +
      std::string("\0\0\0\0\xFF\xFF\xFF\0", 8) +
      "\xFF\xFF\xFF\xFF"  // bottom row first
      "\x7F\xFF\xFF\xFF";
  EXPECT_EQ(bmp, expected);
}

TEST_F(EncodeTest, NoCopyWhileTheSwitchIsOff) {
  const std::string path = temp_dir_ + "/copy.bmp";
  state().bmp_save_path = path;
  ASSERT_EQ(On_EncodeGraphic(surface_from({"#"})), 0);
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The copy is optional: failing to write it neither changes the result 0 nor harms the encoded
// image.
TEST_F(EncodeTest, ACopyThatCannotBeWrittenLeavesTheGraphicSound) {
  state().bmp_save = 1;
  state().bmp_save_path = temp_dir_ + "/no/such/folder/copy.bmp";
  ASSERT_EQ(On_EncodeGraphic(surface_from({"#"})), 0);
  EXPECT_EQ(decode_pcx(graphic_data()).picture(), "#\n");
}

TEST_F(EncodeTest, DownloadQueuesTheImageAndPlacementGoesToTheBody) {
  open_connection();
  ASSERT_EQ(On_EncodeGraphic(*Surface::create(10, 2)), 0);
  download_and_place(100, 50, "LOGO");
  // The 132 is the byte count of the raw image that starts right after the newline. The image goes
  // to the output queue at once, while the placement waits in the body with the rest of the label.
  EXPECT_EQ(output(), "GM\"LOGO\"132\n" + graphic_data());
  EXPECT_EQ(body(), "GG100,50,\"LOGO\"\r\n");
}

TEST_F(EncodeTest, GrowthFailureLeavesPiecesOutAndTheDownloadCarriesWhatWasStored) {
  open_connection();
  // The second row would need bytes 131 and 132, so it is left out. The encoder still returns 0,
  // and the single message box is the only sign of the loss.
  testing::set_buffer_limit(128 + 2);  // the header and the first row only
  ASSERT_EQ(On_EncodeGraphic(*Surface::create(10, 2)), 0);
  // The limit is lifted before the download, which has to queue its command and the image.
  testing::set_buffer_limit(SIZE_MAX);
  EXPECT_EQ(graphic_data().size(), 130u);
  EXPECT_EQ(boxes_.size(), 1u);
  download_and_place(0, 0, "X");
  // The announced size is the 130 bytes really stored, not 132, so it matches the data that
  // follows. The last of the ten characters compared, 0x0A, is already the first byte of the
  // image.
  EXPECT_EQ(output().substr(0, 10), "GM\"X\"130\n\x0A");
}

}  // namespace
}  // namespace winkova::test
