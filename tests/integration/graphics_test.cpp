// Graphics through libwinkova.so and the port library's file connection: the worked examples
// byte for byte, and a graphic decoded by an independent PCX reader (pcxtoppm).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "integration/integration_test.h"
#include "support/bmp_builder.h"
#include "support/pcx_decoder.h"
#include "winkova.h"

namespace winkova::test {
namespace {

// Sends graphics calls to a printer file and checks what arrives there. The set-up opens the job
// file in the test's own folder, a test queues its graphics and calls K_Print_Out, and only then
// reads the file back. Small jobs are compared whole; for the others first_download cuts out the
// image, which a decoder turns back into dots. The base class closes the port and removes the
// folder afterwards.
class GraphicsIntegrationTest : public IntegrationTest {
 protected:
  void SetUp() override {
    // Must come first: it creates the folder that job_path() points into.
    IntegrationTest::SetUp();
    K_Set_DebugDialog(0);
    ASSERT_EQ(K_CreatePrn(10, job_path().c_str()), 0);
  }
  std::filesystem::path job_path() const { return path("job.prn"); }
  // The job's first download: its name, and the PCX bytes behind its length.
  std::string first_download(std::string* name = nullptr) const {
    const std::string job = read_file(job_path());
    // The search starts at 3, past the opening quote at index 2. For GM"white"132 the closing
    // quote is at 8 and the line ends at 12, so the length is the three characters from 9. The
    // image is cut by that length because its bytes may themselves contain newlines or quotes.
    const size_t quote = job.find('"', 3);
    const size_t line_end = job.find('\n');
    if (name) *name = job.substr(3, quote - 3);
    const size_t length = std::stoul(job.substr(quote + 1, line_end - quote - 1));
    return job.substr(line_end + 1, length);
  }
};

TEST_F(GraphicsIntegrationTest, TenByTwoWhiteBmpIsTheWorkedExampleJob) {
  const auto bmp = dir_ / "white.bmp";
  write_file(bmp, make_bmp({"..........", ".........."}));
  ASSERT_EQ(K_Get_Graphic_ColorBMP(0, 0, bmp.c_str()), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  std::string header(128, '\0');
  // PCX stores the last column and row, so 9 and 1 mean 10 by 2 dots. Byte 66 gives 4 bytes a row,
  // although 10 dots would fit in 2.
  header[0] = 10, header[1] = 5, header[2] = 1, header[3] = 1, header[8] = 9, header[10] = 1;
  header[12] = 3, header[14] = 3, header[65] = 1, header[66] = 4, header[68] = 1;
  // The length 132 is the 128-byte header plus two rows of two bytes. C4 FF is a run of four FF
  // bytes, one full white row.
  EXPECT_EQ(read_file(job_path()),
            "GM\"white\"132\n" + header + "\xC4\xFF\xC4\xFF" + "N\r\nGG0,0,\"white\"\r\nP1\r\n");
}

TEST_F(GraphicsIntegrationTest, PcxFileEllipseAndDeletionInOneJob) {
  // The expected name is "stamp", so the name ends at the first dot, not the last.
  const auto pcx = dir_ / "stamp.v1.pcx";
  write_file(pcx, "ABC");
  ASSERT_EQ(K_Get_Pcx(1, 2, pcx.c_str()), 0);
  ASSERT_EQ(K_Del_Pcx("OLD"), 0);
  ASSERT_EQ(K_Load_Pcx(3, 4, "KEPT"), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  EXPECT_EQ(read_file(job_path()),
            "GM\"stamp\"3\nABCGK\"OLD\"\r\nN\r\nGG1,2,\"stamp\"\r\nGG3,4,\"KEPT\"\r\nP1\r\n");
}

TEST_F(GraphicsIntegrationTest, MemoryBitmapThroughItsDecoratedName) {
  // Drops the 14-byte BMP file header, as the call takes a bitmap that starts at its info header.
  std::string packed = make_bmp({"#.", ".#"}).substr(14);
  ASSERT_EQ(
      K_Get_Graphic_ColorBMP_Mem(0, 0, 4, 0, "M", reinterpret_cast<unsigned char*>(packed.data())),
      0);
  ASSERT_EQ(K_Print_Out(1), 0);
  // Two dots a row come out as four, while the two rows stay two.
  EXPECT_EQ(decode_pcx(first_download()).picture(), "##..\n..##\n");
}

TEST_F(GraphicsIntegrationTest, EllipseHasItsRoundedWidth) {
  ASSERT_EQ(K_Draw_Ellipse(0, 0, 100, 50, 3, 0, "E"), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  const DecodedPcx pcx = decode_pcx(first_download());
  EXPECT_EQ(pcx.width, 104);
  EXPECT_EQ(pcx.height, 50);
}

// An independent decoder reads the library's PCX image as the picture it should be.
TEST_F(GraphicsIntegrationTest, IndependentDecoderReadsTheTurnedPicture) {
  if (std::system("command -v pcxtoppm >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pcxtoppm is not installed";
  // 21 by 5 dots with no symmetry, so a mirrored picture or a wrong turn cannot pass.
  const std::vector<std::string> rows = {
      "#..........#.......##", ".#.........#......#.#", "..#....#####.....#..#",
      "...#.......#....#...#", "....#......#...######",
  };
  const auto bmp = dir_ / "art.bmp";
  write_file(bmp, make_bmp(rows, {.bits = 8, .palette = {platform::kWhite, platform::kBlack}}));
  ASSERT_EQ(K_Get_Graphic_ColorBMPEx(0, 0, 0, 0, 1, "ART", bmp.c_str()), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  const auto pcx = dir_ / "art.pcx";
  write_file(pcx, first_download());
  const auto ppm = dir_ / "art.ppm";
  const std::string command = "pcxtoppm " + pcx.string() + " > " + ppm.string() + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);

  // A binary PPM: "P6", width, height, maximum value, then red, green, blue a dot.
  std::istringstream in(read_file(ppm));
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  in >> magic >> width >> height >> maximum;
  // Skips the one whitespace byte after the maximum value; left in, it would shift each colour
  // triple by a byte.
  in.get();
  ASSERT_EQ(magic, "P6");
  // Turned a quarter clockwise: 5 wide, 21 high, the top-left dot now at the top right.
  ASSERT_EQ(width, 5);
  ASSERT_EQ(height, 21);
  std::string picture;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      char dot[3];
      in.read(dot, 3);
      picture += dot[0] == 0 && dot[1] == 0 && dot[2] == 0 ? '#' : '.';
    }
    picture += '\n';
  }
  std::string expected;
  for (int y = 0; y < height; ++y) {
    // The first output row reads the first column from the bottom up, giving "....#".
    for (int x = 0; x < width; ++x) expected += rows[width - 1 - x][y];
    expected += '\n';
  }
  EXPECT_EQ(picture, expected);
}

}  // namespace
}  // namespace winkova::test
