// BMP files, packed bitmaps and bitmap handles converted to 1-bit graphics, downloaded and
// placed: every depth and form, scaling, turning, names, and every failure code.
#include <gtest/gtest.h>

#include <cstring>

#include "core/state.h"
#include "platform/drawing_context.h"
#include "support/bmp_builder.h"
#include "support/library_fixture.h"
#include "support/pcx_decoder.h"
#include "support/pictures.h"
#include "support/system_objects.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using platform::kBlack;
using platform::kWhite;
using platform::rgb;

// Neither mirroring nor turning upside down gives the same dots, so either mistake shows. Nine
// dots also make rows end inside a byte and need padding: 2 bytes to 4 at 1 bit, 27 to 28 at 24
// bits.
const std::vector<std::string> kPicture = {
    "#.#..##.#",
    ".........",
    "###....##",
};

class BmpDownloadTest : public LibraryTest {
 protected:
  // Opening the connection also empties boxes_, so the boxes a test finds come from its own calls.
  void SetUp() override {
    LibraryTest::SetUp();
    open_connection();
  }

  // Files under the same name overwrite each other. The default name matters too: a download named
  // after its path is called "picture".
  std::string file(const std::string& bytes, const std::string& name = "picture.bmp") {
    const std::string path = temp_dir_ + "/" + name;
    write_file(path, bytes);
    return path;
  }

  // A named pipe with no writer, kept for the test.
  std::string named_pipe() {
    // Held by the fixture because the pipe must still exist while the library tries to open it; it
    // goes with the fixture, after TearDown.
    pipe_ = std::make_unique<NamedPipe>(temp_dir_ + "/pipe.bmp");
    EXPECT_NE(pipe_->path(), "");
    return pipe_->path();
  }
  std::unique_ptr<NamedPipe> pipe_;

  // The graphic the output buffer downloads, after "GM\"name\"length\n".
  DecodedPcx downloaded() const {
    // Whatever follows the first line feed is taken as one PCX image, so the output must hold a
    // single graphic. Tests that convert more than once clear it in between.
    const std::string out = output();
    const size_t line_end = out.find('\n');
    // ASSERT_NE cannot be used in a function that returns a value, so a missing line feed is
    // recorded and the decoding goes on with the whole output.
    EXPECT_NE(line_end, std::string::npos);
    const std::string pcx = out.substr(line_end + 1);
    // The search starts at 3, just behind the opening quote, and finds the closing one. For
    // GM"P"131 the part kept is GM"P", and the length after it must equal the number of bytes that
    // follow.
    EXPECT_EQ(out.substr(0, line_end),
              out.substr(0, out.find('"', 3) + 1) + std::to_string(pcx.size()));
    return decode_pcx(pcx);
  }

  // A width or height of 0 keeps the picture's own size on that axis, and rotate counts quarter
  // turns clockwise. The graphic is appended to the output, so clear that before calling this
  // again.
  std::string picture_from(const std::string& bmp, int width = 0, int height = 0, int rotate = 0) {
    EXPECT_EQ(K_Get_Graphic_ColorBMPEx(0, 0, width, height, rotate, "P", file(bmp).c_str()), 0);
    return downloaded().picture();
  }
};

TEST_F(BmpDownloadTest, EveryDepthGivesThePicture) {
  struct Case {
    int bits;
    std::vector<platform::Rgb> palette;
  };
  // The indexed cases put black and white at different places in the table, some behind a nearly
  // black entry, so a converter that goes by index instead of colour fails. From 16 bits up the
  // dots hold their colours themselves and the palette is empty.
  const std::vector<Case> cases = {
      {1, {kBlack, kWhite}},
      {1, {kWhite, kBlack}},  // an inverted table: colours decide, not indices
      {4, {rgb(1, 2, 3), kWhite, kBlack}},
      {8, {kWhite, rgb(9, 9, 9), kBlack}},
      {16, {}},
      {24, {}},
      {32, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bits << " bits");
    state().output.clear();
    EXPECT_EQ(picture_from(make_bmp(kPicture, {.bits = c.bits, .palette = c.palette})),
              lines(kPicture));
  }
}

// Only the layout of the file changes from one form to the next, so the dots expected are the same
// throughout.
TEST_F(BmpDownloadTest, StoredFormsGiveThePicture) {
  EXPECT_EQ(picture_from(make_bmp(kPicture, {.top_down = true})), lines(kPicture));
  state().output.clear();
  EXPECT_EQ(picture_from(make_bmp(kPicture, {.bits = 8, .offset_zero = true})), lines(kPicture));
  state().output.clear();
  EXPECT_EQ(picture_from(make_bmp(kPicture, {.bits = 4, .gap = 6})), lines(kPicture));
}

TEST_F(BmpDownloadTest, GreyEdgeCases) {
  // 'g' has to come out white and 'd' black at each depth. Set crosswise, they also show rows or
  // columns that have been swapped.
  for (int bits : {16, 24, 32}) {
    state().output.clear();
    EXPECT_EQ(picture_from(make_bmp({"gd", "dg"}, {.bits = bits})), lines({".#", "#."})) << bits;
  }
  state().output.clear();
  EXPECT_EQ(picture_from(make_bmp(
                {"gdr"}, {.bits = 8, .palette = {colour_of('g'), colour_of('d'), colour_of('r')}})),
            lines({".##"}));  // red alone sums to 255: black
}

// The run-length strings are built with explicit lengths because they contain zero bytes, at which
// a string made from a plain literal would end.
TEST_F(BmpDownloadTest, CompressedAndBitFieldForms) {
  // Run-length 8: row 0 (bottom) "#.." as a run and a literal; end of line; row 1 "..#";
  // end of bitmap.
  const std::string rle8 = std::string("\x01\x00\x02\x01\x00\x00", 6) +
                           std::string("\x00\x03\x01\x01\x00\x00", 6) +  // literal 1 1 0, padded
                           std::string("\x00\x01", 2);
  const std::string palette = entry(kBlack) + entry(kWhite);
  // Rows are stored bottom first, so the first coded row, "#..", is the last one expected. Its
  // codes are one dot of index 0 (black) and two of index 1 (white).
  EXPECT_EQ(picture_from(make_raw_bmp({.width = 3,
                                       .height = 2,
                                       .bits = 8,
                                       .compression = 1,
                                       .image_size = static_cast<uint32_t>(rle8.size()),
                                       .colours_used = 2,
                                       .table = palette,
                                       .pixels = rle8})),
            lines({"..#", "#.."}));
  // Run-length 4 with a delta: row 0 "#.#." alternating nibbles; in row 1 a delta skips two
  // dots, which keep index 0 (black), before two white ones.
  state().output.clear();
  // In this form a byte holds two indices: 0x01 repeated over four dots gives 0 1 0 1, and 0x11
  // over two dots gives two whites. The final 00 01 ends the bitmap.
  const std::string rle4 = std::string("\x04\x01\x00\x00", 4) +  // 4 dots alternating 0 and 1
                           std::string("\x00\x02\x02\x00", 4) +  // delta: two right, no rows
                           std::string("\x02\x11\x00\x01", 4);
  // An image size of 0 leaves the length of the codes unstated, which is accepted in a file; for a
  // bitmap in memory the same omission is refused.
  EXPECT_EQ(picture_from(make_raw_bmp({.width = 4,
                                       .height = 2,
                                       .bits = 4,
                                       .compression = 2,
                                       .image_size = 0,
                                       .colours_used = 2,
                                       .table = palette,
                                       .pixels = rle4})),
            lines({"##..", "#.#."}));
  // Bit fields, 5-6-5 in 16 bits and 8-8-8 in 32 with the channels in their own places.
  state().output.clear();
  // Red has the top five bits, green the middle six and blue the low five. Three dots take 6
  // bytes, so a fourth zero word pads the row to 8.
  const std::string masks565 = le32(0xF800) + le32(0x07E0) + le32(0x001F);
  EXPECT_EQ(
      picture_from(make_raw_bmp({.width = 3,
                                 .height = 1,
                                 .bits = 16,
                                 .compression = 3,
                                 .table = masks565,
                                 .pixels = le16(0xFFFF) + le16(0x0000) + le16(0x8410) + le16(0)})),
      lines({".#."}));  // 0x8410: 16/31, 32/63, 16/31 of full: a grey of sum 396
  state().output.clear();
  // Red is in the lowest byte here, so 0x000000FF is full red alone and comes out black, as red
  // does in GreyEdgeCases.
  const std::string masks32 = le32(0x000000FF) + le32(0x0000FF00) + le32(0x00FF0000);
  EXPECT_EQ(picture_from(make_raw_bmp({.width = 2,
                                       .height = 1,
                                       .bits = 32,
                                       .compression = 3,
                                       .table = masks32,
                                       .pixels = le32(0x00FFFFFF) + le32(0x000000FF)})),
            lines({".#"}));
}

TEST_F(BmpDownloadTest, ScalingEachAxisOnItsOwn) {
  const std::string bmp = make_bmp({"#.", ".#"});
  EXPECT_EQ(picture_from(bmp, 4, 0), lines({"##..", "..##"}));
  state().output.clear();
  // Row centres map back at 2/3 scale: 0.5 gives 0.33, 1.5 gives 1.0 and 2.5 gives 1.67, hence
  // source rows 0, 1 and 1.
  EXPECT_EQ(picture_from(bmp, 0, 3), lines({"#.", ".#", ".#"}));  // the row under each centre
  // The next call shrinks 8x4 to 2x2, so each result dot covers a block of 4x2. The one dark dot,
  // at column 3 of row 1, lies in the top-left block but not under its centre, at column 2; taking
  // the centre dot alone would lose it.
  state().output.clear();
  // Shrinking keeps a thin dark line.
  EXPECT_EQ(picture_from(make_bmp({"........", "...#....", "........", "........"}), 2, 2),
            lines({"#.", ".."}));
}

TEST_F(BmpDownloadTest, WidthOfTwoHundredDoublesEveryColumn) {
  std::string row(100, '.');
  // Black falls on every third column from 0 to 99, so the first and the last column are both
  // black and a shift at either edge shows.
  for (int x = 0; x < 100; x += 3) row[x] = '#';
  EXPECT_EQ(K_Get_Graphic_ColorBMPEx(0, 0, 200, 0, 0, "P", file(make_bmp({row})).c_str()), 0);
  const DecodedPcx pcx = downloaded();
  // Has to stop the test on failure: black() does not check its range, and the loop reads up to x
  // = 199.
  ASSERT_EQ(pcx.width, 200);
  for (int x = 0; x < 200; ++x) EXPECT_EQ(pcx.black(x, 0), row[x / 2] == '#') << x;
}

// One quarter turn moves the black corner from top left to top right and makes the picture 2 wide
// and 3 high; two put it at the bottom right, three at the bottom left.
TEST_F(BmpDownloadTest, RotationsTurnTheStretchedPicture) {
  const std::string bmp = make_bmp({"#..", "..."});  // 3 wide, 2 high, the top-left black
  EXPECT_EQ(picture_from(bmp, 0, 0, 1), lines({".#", "..", ".."}));
  state().output.clear();
  EXPECT_EQ(picture_from(bmp, 0, 0, 2), lines({"...", "..#"}));
  state().output.clear();
  EXPECT_EQ(picture_from(bmp, 0, 0, 3), lines({"..", "..", "#."}));
  state().output.clear();
  // Width and height describe the picture before it is turned, so 200 by 100 with one quarter turn
  // comes out 100 by 200.
  ASSERT_EQ(K_Get_Graphic_ColorBMPEx(0, 0, 200, 100, 1, "P", file(bmp).c_str()), 0);
  const DecodedPcx turned = downloaded();
  EXPECT_EQ(turned.width, 100);
  EXPECT_EQ(turned.height, 200);
}

TEST_F(BmpDownloadTest, NamesComeFromThePath) {
  struct Case {
    const char* file;  // made in a folder of its own
    const char* name;
  };
  // The folder and only the last extension are dropped: b.c.bmp keeps its first dot. A long name
  // is not cut short.
  const std::vector<Case> cases = {
      {"logo.bmp", "logo"},
      {"b.c.bmp", "b.c"},
      {"logo.v2.bmp", "logo.v2"},
      {"noextension", "noextension"},
      {"a-graphic-name-longer-than-nineteen-characters.bmp",
       "a-graphic-name-longer-than-nineteen-characters"},
  };
  const std::string bmp = make_bmp({"#"});
  for (const Case& c : cases) {
    // Both buffers are cleared because the checks below compare the whole body and the first line
    // of the output.
    state().output.clear();
    state().label_body.clear();
    ASSERT_EQ(K_Get_Graphic_ColorBMP(10, 20, file(bmp, c.file).c_str()), 0) << c.file;
    EXPECT_EQ(body(), std::string("GG10,20,\"") + c.name + "\"\r\n");
    // 128 bytes of PCX header and three of data: 7F is the first eight dots with only the leftmost
    // black, and C3 FF is a run of three white bytes.
    EXPECT_EQ(output().substr(0, output().find('\n')),
              std::string("GM\"") + c.name + "\"" + std::to_string(128 + 3));  // 7F C3 FF
  }
}

TEST_F(BmpDownloadTest, ArgumentChecksAppendNothing) {
  const std::string path = file(make_bmp({"#"}));
  struct Case {
    const char* what;
    int code;
    const char* title;
  };
  // The call under test is an argument, so it has already run when the buffers are looked at. The
  // ASSERT guards boxes_.back(), which must not be used on an empty vector.
  auto check = [&](const char* what, int result, int code, const char* title) {
    EXPECT_EQ(result, code) << what;
    EXPECT_EQ(output(), "") << what;
    EXPECT_EQ(body(), "") << what;
    ASSERT_FALSE(boxes_.empty()) << what;
    EXPECT_EQ(boxes_.back(), (Box{title, "The argument is error.", KOVA_MB_WARNING})) << what;
  };
  const char* ex = "K_Get_Graphic_ColorBMPEx()";
  check("rotate 4", K_Get_Graphic_ColorBMPEx(0, 0, 0, 0, 4, "P", path.c_str()), KOVA_E_BMP_ARGUMENT,
        ex);
  check("rotate -1", K_Get_Graphic_ColorBMPEx(0, 0, 0, 0, -1, "P", path.c_str()),
        KOVA_E_BMP_ARGUMENT, ex);
  check("empty id_name", K_Get_Graphic_ColorBMPEx(0, 0, 0, 0, 0, "", path.c_str()),
        KOVA_E_BMP_ARGUMENT, ex);
  check("nWidth -1", K_Get_Graphic_ColorBMPEx(0, 0, -1, 0, 0, "P", path.c_str()),
        KOVA_E_BMP_ARGUMENT, ex);
  check("null file", K_Get_Graphic_ColorBMPEx(0, 0, 0, 0, 0, "P", nullptr), KOVA_E_BMP_ARGUMENT,
        ex);
  check("x -1", K_Get_Graphic_ColorBMP(-1, 0, path.c_str()), KOVA_E_BMP_ARGUMENT,
        "K_Get_Graphic_ColorBMP()");
  check("null handle", K_Get_Graphic_ColorBMP_HBitmap(0, 0, 0, 0, 0, "P", nullptr),
        KOVA_E_BMP_ARGUMENT, "K_Get_Graphic_ColorBMP_HBitmap()");
  // Drops the 14-byte file header: a bitmap in memory starts at its information header. The calls
  // that take one report their own argument code, not that of the file downloads.
  const std::string packed = make_bmp({"#"}).substr(14);
  auto* data = reinterpret_cast<unsigned char*>(const_cast<char*>(packed.data()));
  check("mem null name", K_Get_Graphic_ColorBMP_Mem(0, 0, 0, 0, nullptr, data),
        KOVA_E_BMP_MEM_ARGUMENT, "K_Get_Graphic_ColorBMP_Mem()");
  check("mem height -1", K_Get_Graphic_ColorBMP_Mem(0, 0, 0, -1, "P", data),
        KOVA_E_BMP_MEM_ARGUMENT, "K_Get_Graphic_ColorBMP_Mem()");
}

TEST_F(BmpDownloadTest, LogEntriesOfTheFileAndHandleDownloads) {
  enable_command_log();
  // The rotation of 5 and the null file name make this call fail, but its entry is still expected
  // in full.
  K_Get_Graphic_ColorBMPEx(1, 2, 3, 4, 5, "id", nullptr);
  // One 24-bit dot is three zero bytes, which is black.
  HBITMAP bitmap = make_bitmap(1, 1, 24, "\0\0\0");
  K_Get_Graphic_ColorBMP_HBitmap(6, 7, 0, 0, 0, "h", bitmap);
  free_bitmap(bitmap);
  // The handle download logs its position, sizes, rotation and name; the entry has no line for the
  // bitmap itself.
  EXPECT_EQ(command_log(),
            "K_Get_Graphic_ColorBMPEx()\r\n\tx: 1\r\n\ty: 2\r\n\tnWidth: 3\r\n\tnHeight: 4\r\n"
            "\trotate: 5\r\n\tid_name: id\r\n\tfilename: (NULL)\r\n"
            "K_Get_Graphic_ColorBMP_HBitmap()\r\n\tx: 6\r\n\ty: 7\r\n\tnWidth: 0\r\n"
            "\tnHeight: 0\r\n\trotate: 0\r\n\tid_name: h\r\n");
}

// Two values of bytes are markers rather than contents: "/" makes the test pass the temporary
// folder itself and "|" a named pipe.
struct FailureCase {
  const char* what;
  std::string bytes;  // empty: no file at all
  int code;
  const char* text;
};

// Overwrites as many bytes as it is given, so the length and the other fields stay put and calls
// can be nested. The bitmap is taken by value, which leaves the caller's copy unchanged.
std::string with(std::string bmp, size_t at, const std::string& bytes) {
  return bmp.replace(at, bytes.size(), bytes);
}

std::vector<FailureCase> failure_cases() {
  // Each case damages one of these two valid files, so the code expected belongs to that damage.
  // The second has a colour table, which the table cases need.
  const std::string good = make_bmp({"#.", ".#"});
  const std::string indexed = make_bmp({"#.", ".#"}, {.bits = 8});
  const char* read = "Error reading file.";
  const char* format = "Not a recognised BMP format file.";
  // The positions are those of the fields in the file: 10 is the pixel offset, 14 the header size,
  // 18 the width, 22 the height, 26 the planes, 28 the bits, 30 the compression and 46 the colour
  // count. 0xFFFFFFFE is -2, so as a height it means two rows stored top first, which run-length
  // data may not use. A colour count of 0 at 8 bits means 256 entries, or 1024 bytes, of which the
  // short table has 100.
  return {
      {"no file", "", KOVA_E_BMP_OPEN, "Error opening file."},
      {"a folder", "/", KOVA_E_BMP_OPEN, "Error opening file."},
      {"a named pipe, refused at once", "|", KOVA_E_BMP_OPEN, "Error opening file."},
      {"a short file header", "BM\0\0\0\0", KOVA_E_BMP_FILE_HEADER, read},
      {"BA", with(good, 0, "BA"), KOVA_E_BMP_FORMAT, format},
      {"a reserved field", with(good, 6, "\x01"), KOVA_E_BMP_FORMAT, format},
      {"a short information header", good.substr(0, 14 + 39), KOVA_E_BMP_INFO_HEADER, read},
      {"an OS/2 header", with(good, 14, le32(12)), KOVA_E_BMP_OS2,
       "OS/2 style BMPs Not Supported."},
      {"a 108-byte header", with(good, 14, le32(108)), KOVA_E_BMP_OS2,
       "OS/2 style BMPs Not Supported."},
      {"width 0", with(good, 18, le32(0)), KOVA_E_BMP_FORMAT, format},
      {"height 0", with(good, 22, le32(0)), KOVA_E_BMP_FORMAT, format},
      {"a negative width", with(good, 18, le32(0xFFFFFFFE)), KOVA_E_BMP_FORMAT, format},
      {"an absurd size", with(with(good, 18, le32(60000)), 22, le32(60000)), KOVA_E_BMP_FORMAT,
       format},
      {"two planes", with(good, 26, le16(2)), KOVA_E_BMP_FORMAT, format},
      {"7 bits", with(good, 28, le16(7)), KOVA_E_BMP_FORMAT, format},
      {"an unknown compression", with(good, 30, le32(4)), KOVA_E_BMP_FORMAT, format},
      {"run-length 8 on 24 bits", with(good, 30, le32(1)), KOVA_E_BMP_FORMAT, format},
      {"top-down run-length", with(with(indexed, 22, le32(0xFFFFFFFE)), 30, le32(1)),
       KOVA_E_BMP_FORMAT, format},
      {"a colour count beyond 16 bits of table", with(indexed, 46, le32(20000)), KOVA_E_BMP_FORMAT,
       format},
      {"a short colour table", with(indexed, 46, le32(0)).substr(0, 14 + 40 + 100),
       KOVA_E_BMP_COLOUR_TABLE, read},
      // The colour table comes before the offset and the pixels, whatever they would need.
      {"a short colour table of a large picture",
       with(with(with(indexed, 10, le32(0)), 18, le32(100)), 22, le32(100)).substr(0, 14 + 40 + 4),
       KOVA_E_BMP_COLOUR_TABLE, read},
      {"a short colour table and an offset beyond the file",
       with(indexed, 10, le32(100000)).substr(0, 14 + 40 + 4), KOVA_E_BMP_COLOUR_TABLE, read},
      {"an offset beyond the file", with(good, 10, le32(100000)), KOVA_E_BMP_OFFSET, read},
      {"pixels cut short", good.substr(0, good.size() - 1), KOVA_E_BMP_PIXELS, read},
      {"a height beyond the file", with(good, 22, le32(5000)), KOVA_E_BMP_PIXELS, read},
  };
}

TEST_F(BmpDownloadTest, EveryReadFailureHasItsCodeAndBox) {
  for (const FailureCase& c : failure_cases()) {
    // The boxes are compared as a whole vector below, which also proves that a failure shows
    // exactly one; leftovers of the case before would break that.
    boxes_.clear();
    const std::string path = c.bytes.empty()  ? temp_dir_ + "/missing.bmp"
                             : c.bytes == "/" ? temp_dir_
                             : c.bytes == "|" ? named_pipe()
                                              : file(c.bytes);
    EXPECT_EQ(K_Get_Graphic_ColorBMP(0, 0, path.c_str()), c.code) << c.what;
    // Each box names the file.
    const std::string text = std::string(c.text) + " (" + path + ")";
    EXPECT_EQ(boxes_, (std::vector<Box>{{"On_ReadBMPFile()", text, KOVA_MB_WARNING}})) << c.what;
    // The output is not cleared between cases, since no failing download may append to it.
    EXPECT_EQ(output(), "") << c.what;
    EXPECT_EQ(body(), "") << c.what;
  }
}

// Unlike the file and handle downloads, this one leaves the command log empty. It also takes an
// empty name, which K_Get_Graphic_ColorBMPEx refuses, and sends it as "".
TEST_F(BmpDownloadTest, MemoryBitmaps) {
  const std::string packed =
      make_bmp(kPicture, {.bits = 4, .palette = {kWhite, kBlack}}).substr(14);
  enable_command_log();
  ASSERT_EQ(K_Get_Graphic_ColorBMP_Mem(
                3, 4, 0, 0, "", reinterpret_cast<unsigned char*>(const_cast<char*>(packed.data()))),
            0);
  EXPECT_EQ(command_log(), "");
  EXPECT_EQ(downloaded().picture(), lines(kPicture));
  EXPECT_EQ(body(), "GG3,4,\"\"\r\n");
  EXPECT_EQ(output().substr(0, 3), "GM\"");
}

TEST_F(BmpDownloadTest, MemoryHeaderSizeIsTheColourTableOffset) {
  // A 108-byte header: the colour table starts behind it.
  std::string packed = make_bmp({"#.#"}, {.bits = 1, .palette = {kWhite, kBlack}}).substr(14);
  // Builds the longer header from the short one: 4 bytes of size, the 36 that followed it and 68
  // zeros make 108. The colour table and pixels come behind that, so reading the table at byte 40
  // would find only zeros.
  packed = le32(108) + packed.substr(4, 36) + std::string(68, '\0') + packed.substr(40);
  ASSERT_EQ(
      K_Get_Graphic_ColorBMP_Mem(0, 0, 0, 0, "M", reinterpret_cast<unsigned char*>(packed.data())),
      0);
  EXPECT_EQ(downloaded().picture(), lines({"#.#"}));
}

TEST_F(BmpDownloadTest, MemoryHeadersThatDescribeNoSanePicture) {
  const std::string good = make_bmp({"#"}).substr(14);
  // Positions are 14 less than in a file: the width is at 4, the bits at 14, the compression at 16
  // and the image size at 20. The call is given no length for the memory, so run-length data must
  // state its own, and 0 there is refused.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"header size 0", with(good, 0, le32(0))},
      {"header size beyond reason", with(good, 0, le32(0x7FFFFFFF))},
      {"width 0", with(good, 4, le32(0))},
      {"an absurd width", with(good, 4, le32(0x7FFFFFFF))},
      {"3 bits", with(good, 14, le16(3))},
      {"run-length of unstated length",
       with(with(with(good, 14, le16(8)), 16, le32(1)), 20, le32(0))},
  };
  for (const auto& [what, bytes] : cases) {
    // The call takes a pointer to non-const bytes, so it gets a copy of its own.
    std::string copy = bytes;
    EXPECT_EQ(
        K_Get_Graphic_ColorBMP_Mem(0, 0, 0, 0, "M", reinterpret_cast<unsigned char*>(copy.data())),
        KOVA_E_BMP_MEM_ARGUMENT)
        << what;
  }
  EXPECT_EQ(output(), "");
}

TEST_F(BmpDownloadTest, BitmapHandles) {
  // A clear bit is black. The top three bits of 0x5F are 010, giving "#.#", and those of 0xBF are
  // 101, giving ".#.". Each row takes one byte.
  const uint8_t bits[] = {0x5F, 0xBF};  // "#.#" over ".#."
  HBITMAP bitmap = make_bitmap(3, 2, 1, bits);
  // Width 6 doubles the columns, height 0 keeps both rows, and the half turn then puts the lower
  // row on top.
  ASSERT_EQ(K_Get_Graphic_ColorBMP_HBitmap(5, 6, 6, 0, 2, "H", bitmap), 0);
  EXPECT_EQ(downloaded().picture(), lines({"..##..", "##..##"}));
  EXPECT_EQ(body(), "GG5,6,\"H\"\r\n");
  // The caller keeps the bitmap.
  EXPECT_TRUE(free_bitmap(bitmap));

  state().output.clear();
  // The address of a local variable serves as a handle that is not null but names no bitmap. It
  // passes the argument check and fails in the conversion, whose box has no file name to show.
  int not_a_bitmap = 0;
  EXPECT_EQ(
      K_Get_Graphic_ColorBMP_HBitmap(0, 0, 0, 0, 0, "H", reinterpret_cast<HBITMAP>(&not_a_bitmap)),
      KOVA_E_BMP_FORMAT);
  EXPECT_EQ(boxes_.back(), (Box{"On_ConvertHBitmapToMonoBmp()", "Not a recognised BMP format file.",
                                KOVA_MB_WARNING}));
  EXPECT_EQ(output(), "");
}

TEST_F(BmpDownloadTest, NoDrawingContextComposesNothing) {
  const std::string path = file(make_bmp({"#"}));
  HBITMAP bitmap = make_bitmap(1, 1, 24, "\0\0\0");
  // Even a picture at its own size, with nothing to scale or turn, has to fail without a context.
  platform::testing::set_memory_dcs_available(false);
  EXPECT_EQ(K_Get_Graphic_ColorBMP(0, 0, path.c_str()), KOVA_E_DRAWING_CONTEXT);
  EXPECT_EQ(boxes_.back(),
            (Box{"On_ConvertToMonoBmp()", "The DC object is created failed.", KOVA_MB_WARNING}));
  EXPECT_EQ(K_Get_Graphic_ColorBMP_HBitmap(0, 0, 0, 0, 0, "H", bitmap), KOVA_E_DRAWING_CONTEXT);
  EXPECT_EQ(boxes_.back().title, "On_ConvertHBitmapToMonoBmp()");
  // Contexts are back before the last call, so its failure can only come from the width of 70000.
  platform::testing::set_memory_dcs_available(true);
  // A target size no surface may have is the same failure.
  EXPECT_EQ(K_Get_Graphic_ColorBMPEx(0, 0, 70000, 1, 0, "P", path.c_str()), KOVA_E_DRAWING_CONTEXT);
  free_bitmap(bitmap);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(body(), "");
}

TEST_F(BmpDownloadTest, BmpSaveSwitchAndPath) {
  char path[256];
  std::snprintf(path, sizeof path, "%s/copy.bmp", temp_dir_.c_str());
  ASSERT_EQ(K_Set_BMPSave(1, path), 0);
  // Taken before the buffer is overwritten, so it still names the place where the copy must
  // appear.
  const std::string kept = path;
  std::memset(path, 'x', 20);  // the library copied the path
  ASSERT_EQ(K_Get_Graphic_ColorBMP(0, 0, file(make_bmp({"#."})).c_str()), 0);
  // 62 bytes come before the dots: 14 of file header, 40 of information header and two colours of
  // 4. The single row of two dots is padded to 4 bytes.
  EXPECT_EQ(read_file(kept).size(), 62u + 4);

  K_Set_DebugDialog(0);
  boxes_.clear();
  // The switch takes 0 or 1 only, and a path is required even to turn the copy off. None of the
  // four refused calls may change the setting made above.
  EXPECT_EQ(K_Set_BMPSave(2, kept.c_str()), KOVA_E_BMP_SAVE_ARGUMENT);
  EXPECT_EQ(K_Set_BMPSave(-1, kept.c_str()), KOVA_E_BMP_SAVE_ARGUMENT);
  EXPECT_EQ(K_Set_BMPSave(0, ""), KOVA_E_BMP_SAVE_ARGUMENT);
  EXPECT_EQ(K_Set_BMPSave(0, nullptr), KOVA_E_BMP_SAVE_ARGUMENT);
  EXPECT_EQ(boxes_.size(), 4u) << "shown whatever the dialog switch";
  EXPECT_EQ(boxes_[0], (Box{"K_Set_BMPSave()", "The argument is error.", KOVA_MB_WARNING}));
  EXPECT_EQ(state().bmp_save, 1);
  EXPECT_EQ(state().bmp_save_path, kept);
  // A new connection turns the copy off.
  open_connection();
  EXPECT_EQ(state().bmp_save, 0);
}

// A picture at its own size and unturned is read from its file straight into the graphic,
// without a drawing surface; it gives the graphic that drawing the same dots gives: rows
// spread over several reads of the file, rows that end inside a byte, both bottom-up and
// top-down files.
TEST_F(BmpDownloadTest, PictureReadStraightIsThePictureDrawn) {
  struct Case {
    int width, height, bits;
    bool top_down;
  };
  // The rows cover the padding cases: 3 bytes become 4, 39 become 40 and 12003 become 12004, while
  // 1999 dots of 32 bits fill 7996 bytes exactly. The 4001-dot file holds about 3.6 million bytes
  // of pixels.
  const std::vector<Case> cases = {
      {1, 1, 24, false}, {13, 5, 24, true}, {4001, 300, 24, false}, {1999, 180, 32, false}};
  // A fixed start makes the dots the same on each run, so a failure can be repeated.
  uint32_t random = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " at " << c.bits);
    const int bytes_per_dot = c.bits / 8;
    const size_t row = static_cast<size_t>(c.width) * bytes_per_dot;
    const size_t stride = (row + 3) & ~size_t{3};
    std::string top_first(row * c.height, '\0');
    for (char& b : top_first) {
      random = random * 1103515245 + 12345;
      // Channels lie between 64 and 191, so the three of a dot sum to between 192 and 573 and both
      // black and white dots occur.
      b = static_cast<char>(64 + (random >> 16) % 128);  // channels around the threshold
    }
    std::string pixels;
    for (int i = 0; i < c.height; ++i) {
      // A bottom-up file begins with the last row: with 300 rows, i = 0 takes row 299. Top-down
      // files keep the order and are marked by the negative height below.
      const int y = c.top_down ? i : c.height - 1 - i;
      pixels += top_first.substr(y * row, row) + std::string(stride - row, '\0');
    }
    const std::string path = file(make_raw_bmp({.width = c.width,
                                                .height = c.top_down ? -c.height : c.height,
                                                .bits = static_cast<uint16_t>(c.bits),
                                                .pixels = pixels}));
    state().output.clear();
    ASSERT_EQ(K_Get_Graphic_ColorBMP(0, 0, path.c_str()), 0);
    const std::string read_straight = output();
    // The handle gets the same dots as rows top first and without padding, the form make_bitmap
    // takes.
    HBITMAP bitmap = make_bitmap(c.width, c.height, c.bits, top_first.data());
    state().output.clear();
    // The name has to be the one the file download takes from picture.bmp; with another, the two
    // GM lines would differ even for equal dots.
    ASSERT_EQ(K_Get_Graphic_ColorBMP_HBitmap(0, 0, 0, 0, 0, "picture", bitmap), 0);
    free_bitmap(bitmap);
    // Compared inside EXPECT_TRUE, so a mismatch does not print both binary graphics.
    EXPECT_TRUE(read_straight == output());
  }
}

// Truncated and bit-flipped files: whatever they hold, nothing crashes and every result is a
// code of the reader or the conversion.
TEST_F(BmpDownloadTest, DamagedFilesNeverCrash) {
  // One seed for each depth, and a run-length one whose codes are 14 bytes long, as its image size
  // says.
  const std::vector<std::string> seeds = {
      make_bmp(kPicture, {.bits = 1}),
      make_bmp(kPicture, {.bits = 4, .palette = {kWhite, kBlack}}),
      make_bmp(kPicture, {.bits = 8}),
      make_bmp(kPicture, {.bits = 16}),
      make_bmp(kPicture, {.bits = 24, .top_down = true}),
      make_bmp(kPicture, {.bits = 32}),
      make_raw_bmp(
          {.width = 3,
           .height = 2,
           .bits = 8,
           .compression = 1,
           .image_size = 14,
           .colours_used = 2,
           .table = entry(kBlack) + entry(kWhite),
           .pixels = std::string("\x01\x00\x02\x01\x00\x00\x00\x03\x01\x01\x00\x00\x00\x01", 14)}),
  };
  K_Set_DebugDialog(0);
  uint32_t random = 12345;
  // Steps the generator and gives its upper 24 bits. The start value is fixed, so the same damage
  // is done on each run.
  auto next = [&] { return random = random * 1103515245 + 12345, random >> 8; };
  const std::string path = temp_dir_ + "/damaged.bmp";
  for (const std::string& seed : seeds) {
    for (int round = 0; round < 120; ++round) {
      std::string bytes = seed;
      // A third of the rounds cut the file, the others flip bits. The rotation below goes by round
      // % 4, so over 120 rounds each kind of damage meets each rotation.
      if (round % 3 == 0) {
        // The new length is between 0 and one less than the old, so at least one byte is lost.
        bytes.resize(next() % bytes.size());
      } else {
        // One to four flips, anywhere in the headers, the colour table or the pixels.
        for (int flips = 1 + next() % 4; flips > 0; --flips)
          bytes[next() % bytes.size()] ^= static_cast<char>(1 << (next() % 8));
      }
      write_file(path, bytes);
      state().output.clear();
      const int r = K_Get_Graphic_ColorBMPEx(0, 0, 0, 0, round % 4, "F", path.c_str());
      // Damage may leave a readable picture, so 0 is allowed. The range relies on the reader's
      // codes being numbered from KOVA_E_BMP_OPEN to KOVA_E_BMP_PIXELS; a new one outside it would
      // fail here. The context code is allowed because flipped sizes may ask for a surface that
      // cannot be made.
      EXPECT_TRUE(r == 0 || (r >= KOVA_E_BMP_OPEN && r <= KOVA_E_BMP_PIXELS) ||
                  r == KOVA_E_DRAWING_CONTEXT)
          << r;
    }
  }
}

}  // namespace
}  // namespace winkova::test
