// winkova.dll as Windows programs use it: its string table, its warning boxes, the pictures
// that GDI draws, and a caller's own HBITMAP. Each test prints to a file and reads the job.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/files.h"
#include "support/font_files.h"
#include "support/pcx_decoder.h"
#include "winkova.h"

namespace winkova {
extern const char kCatalogueText[];
}

namespace {

using winkova::test::decode_pcx;
using winkova::test::DecodedPcx;

std::wstring utf16(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

struct Box {
  std::string title;
  std::string text;
  int kind;
};
std::vector<Box> g_boxes;

void WINAPI record_box(void*, const char* title, const char* text, int kind) {
  g_boxes.push_back({title, text, kind});
}

// The graphic of the job's first download ("GM\"name\"length\n" and the PCX bytes), decoded.
DecodedPcx first_graphic(const std::string& job) {
  const size_t head = job.find("GM\"");
  const size_t name_end = head == std::string::npos ? head : job.find('"', head + 3);
  const size_t line_end = name_end == std::string::npos ? name_end : job.find('\n', name_end);
  if (line_end == std::string::npos) {
    ADD_FAILURE() << "no graphic download in the job";
    return {};
  }
  const size_t length = std::stoul(job.substr(name_end + 1, line_end - name_end - 1));
  return decode_pcx(std::string_view(job).substr(line_end + 1, length));
}

// A connection to a file of the temporary folder, warning boxes recorded.
class WindowsDll : public ::testing::Test {
 protected:
  void SetUp() override {
    KovaSetMessageBoxHandler(record_box, nullptr);
    g_boxes.clear();
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    path_ = std::string(folder) + "winkova-windows-test.prn";
    ASSERT_EQ(K_CreatePrn(10, path_.c_str()), 0);
  }
  void TearDown() override {
    K_ClosePrn();
    DeleteFileA(path_.c_str());
    KovaSetMessageBoxHandler(nullptr, nullptr);
  }
  std::string printed_job() {
    EXPECT_EQ(K_Print_Out(1), 0);
    K_ClosePrn();
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // The picture of "Label 123" in the face, in a job of its own.
  std::string drawn(const char* face, int size = 40) {
    K_ClosePrn();
    EXPECT_EQ(K_CreatePrn(10, path_.c_str()), 0);
    EXPECT_EQ(K_Prn_Text_TrueType(10, 20, size, face, 0, 400, 0, 0, 0, "TT", "Label 123"), 0);
    return first_graphic(printed_job()).picture();
  }

  std::string path_;
};

TEST(StringTable, HoldsEveryCatalogueTextInItsThreeLanguages) {
  HMODULE dll = GetModuleHandleA("winkova.dll");
  ASSERT_NE(dll, nullptr);
  std::istringstream catalogue(winkova::kCatalogueText);
  std::string line;
  int rows = 0;
  while (std::getline(catalogue, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    ASSERT_EQ(fields.size(), 4u) << line;
    const int number = std::stoi(fields[0]);
    for (int language = 0; language < 3; ++language) {
      const wchar_t* text = nullptr;
      const int length = LoadStringW(dll, static_cast<UINT>(language * 1000 + number),
                                     reinterpret_cast<LPWSTR>(&text), 0);
      EXPECT_EQ(std::wstring(text, static_cast<size_t>(length)), utf16(fields[1 + language]))
          << "text " << number << ", language " << language;
    }
    ++rows;
  }
  EXPECT_EQ(rows, 19);
}

// Each DLL's version resource, as GetFileVersionInfo reads it: the header's version, its
// file name and the texts Explorer shows.
TEST(VersionResource, EachDllCarriesTheHeadersVersion) {
  const std::string version =
      std::to_string(WINKOVA_VERSION_MAJOR) + "." + std::to_string(WINKOVA_VERSION_MINOR);
  ASSERT_EQ(version, WINKOVA_VERSION_STRING);
  for (const char* name : {"winkova.dll", "kovaport.dll"}) {
    SCOPED_TRACE(name);
    char path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(GetModuleHandleA(name), path, MAX_PATH), 0u);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    ASSERT_GT(size, 0u) << "no version resource";
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS,
              static_cast<DWORD>(MAKELONG(WINKOVA_VERSION_MINOR, WINKOVA_VERSION_MAJOR)));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
    const auto text = [&](const char* key) {
      char* value = nullptr;
      UINT chars = 0;
      const std::string query = std::string("\\StringFileInfo\\040904B0\\") + key;
      if (!VerQueryValueA(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &chars))
        return std::string("(missing)");
      return std::string(value);
    };
    EXPECT_EQ(text("FileVersion"), version);
    EXPECT_EQ(text("ProductVersion"), version);
    EXPECT_EQ(text("OriginalFilename"), name);
    EXPECT_EQ(text("CompanyName"), "The Winkova developers");
    EXPECT_EQ(text("LegalCopyright").rfind("Copyright (c) ", 0), 0u) << text("LegalCopyright");
    EXPECT_NE(text("FileDescription").find("Winkova"), std::string::npos);
  }
}

TEST_F(WindowsDll, AWarningBoxReachesTheInstalledHandler) {
  ASSERT_EQ(K_Set_DebugDialog(1), 0);
  EXPECT_EQ(K_Print_Out(0), KOVA_E_PRINT_OUT_ARGUMENT);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].title, "K_Print_Out()");
  EXPECT_EQ(g_boxes[0].text, "The argument is error.");
  EXPECT_EQ(g_boxes[0].kind, KOVA_MB_WARNING);
}

TEST_F(WindowsDll, AnEllipseIsDrawnByTheGraphicsDeviceInterface) {
  ASSERT_EQ(K_Draw_Ellipse(10, 20, 12, 8, 1, 0, "RING"), 0);
  const DecodedPcx ring = first_graphic(printed_job());
  // GDI's outline of a 12 x 8 ellipse; the row is padded to whole bytes with white.
  EXPECT_EQ(ring.picture(),
            "...######.......\n"
            "..#......#......\n"
            ".#........#.....\n"
            "#..........#....\n"
            "#..........#....\n"
            ".#........#.....\n"
            "..#......#......\n"
            "...######.......\n");
}

TEST_F(WindowsDll, TrueTypeTextIsDrawnInTheFaceAskedFor) {
  ASSERT_EQ(K_Prn_Text_TrueType(0, 0, 14, "Arial", 1, 400, 0, 0, 0, "HI", "Hi"), 0);
  const DecodedPcx text = first_graphic(printed_job());
  // "Hi" in a 14-dot cell of Liberation Sans, which the test prefix puts in Arial's place.
  EXPECT_EQ(text.picture(),
            "................\n"
            "................\n"
            ".#.....#..#.....\n"
            ".#.....#........\n"
            ".#.....#..#.....\n"
            ".#.....#..#.....\n"
            ".#######..#.....\n"
            ".#.....#..#.....\n"
            ".#.....#..#.....\n"
            ".#.....#..#.....\n"
            ".#.....#..#.....\n"
            "................\n"
            "................\n"
            "................\n");
}

// A device-context object as a program of the window class library hands it: its class has
// virtual functions, so its vtable pointer comes first, then the HDC drawn to and the
// attribute HDC.
class ClassLibraryDC {
 public:
  explicit ClassLibraryDC(HDC dc) : m_hDC(dc), m_hAttribDC(dc) {}
  virtual ~ClassLibraryDC() = default;
  HDC m_hDC;
  HDC m_hAttribDC;
};

// Text and an ellipse drawn through a caller's memory device context, handed in such an
// object, give the job drawn through the library's own device context.
TEST_F(WindowsDll, ACallersClassLibraryDeviceContextDrawsAsTheLibrarysOwn) {
  const auto compose = [] {
    EXPECT_EQ(K_Prn_Text_TrueType(10, 20, 24, "Arial", 1, 700, 0, 0, 0, "TT", "Label 123"), 0);
    EXPECT_EQ(K_Draw_Ellipse(10, 80, 40, 24, 2, 0, "RING"), 0);
  };
  compose();
  const std::string own = printed_job();
  HDC memory = CreateCompatibleDC(nullptr);
  ASSERT_NE(memory, nullptr);
  ClassLibraryDC callers(memory);
  ASSERT_EQ(K_CreatePrn(10, path_.c_str()), 0);
  ASSERT_EQ(K_Set_PrinterDC(reinterpret_cast<CDC*>(&callers)), 1);
  compose();
  const std::string through_callers = printed_job();
  DeleteDC(memory);
  EXPECT_NE(own.find("GM\"RING\""), std::string::npos);
  EXPECT_EQ(through_callers, own);
}

// A caller's DIB section of each depth, its left half black, becomes the same 1-bit graphic.
TEST_F(WindowsDll, ACallersBitmapOfEachDepthIsReadBack) {
  for (const WORD depth : {WORD{1}, WORD{24}, WORD{32}}) {
    SCOPED_TRACE(depth);
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD colours[2];
    } info{};
    info.header = {sizeof info.header, 16, -3, 1, depth, BI_RGB};
    info.colours[1] = {255, 255, 255, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                      &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    const int stride = ((16 * depth + 31) / 32) * 4;
    auto* rows = static_cast<uint8_t*>(bits);
    for (int y = 0; y < 3; ++y)
      for (int x = 8; x < 16; ++x) {
        uint8_t* row = rows + y * stride;
        if (depth == 1)
          row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        else
          for (int c = 0; c < depth / 8; ++c) row[x * (depth / 8) + c] = 0xFF;
      }
    ASSERT_EQ(K_Get_Graphic_ColorBMP_HBitmap(0, 0, 0, 0, 0, "LOGO", bitmap), 0);
    const DecodedPcx graphic = first_graphic(printed_job());
    DeleteObject(bitmap);
    EXPECT_EQ(graphic.picture(),
              "########........\n"
              "########........\n"
              "########........\n");
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    ASSERT_EQ(K_CreatePrn(10, (std::string(folder) + "winkova-windows-test.prn").c_str()), 0);
  }
}

// A font file added for the process alone: its family, which no installed font has, draws as
// the installed face it copies; files that are no font are refused with their codes.
TEST_F(WindowsDll, APrivateFontFileIsDrawnByItsFamily) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  const std::string copy = std::string(folder) + "winkova-brand.ttf";
  const std::string words = std::string(folder) + "winkova-words.ttf";
  const std::string font =
      winkova::test::read_file(winkova::test::installed_font("LiberationMono-Regular.ttf"));
  ASSERT_FALSE(font.empty());
  winkova::test::write_file(copy, winkova::test::renamed_font(font, "Kova Test Mono"));
  winkova::test::write_file(words, "This is not a font.\n");

  // Before the file is added the family is drawn from another font. (At another size: Wine
  // keeps the font it realised for a description, which the same description finds again.)
  EXPECT_NE(drawn("Kova Test Mono", 30), drawn("Liberation Mono", 30));
  char family[LF_FACESIZE] = {};
  ASSERT_EQ(KovaAddFontFile(copy.c_str(), family, sizeof family), KOVA_OK);
  EXPECT_STREQ(family, "Kova Test Mono");
  EXPECT_EQ(KovaAddFontFile(copy.c_str(), family, sizeof family), KOVA_OK);  // again: harmless
  EXPECT_EQ(drawn(family), drawn("Liberation Mono"));

  EXPECT_EQ(KovaAddFontFile((std::string(folder) + "winkova-missing.ttf").c_str(), nullptr, 0),
            KOVA_E_FONT_FILE_OPEN);
  EXPECT_EQ(KovaAddFontFile(words.c_str(), nullptr, 0), KOVA_E_FONT_FILE_FORMAT);
  EXPECT_EQ(KovaAddFontFile(copy.c_str(), family, 4), KOVA_E_FONT_FILE_ARGUMENT);
  DeleteFileA(words.c_str());
  // The copy stays in use by the process's fonts until it ends.
}

TEST_F(WindowsDll, AHandleThatIsNoBitmapIsRefused) {
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 0));
  EXPECT_EQ(K_Get_Graphic_ColorBMP_HBitmap(0, 0, 0, 0, 0, "LOGO", reinterpret_cast<HBITMAP>(brush)),
            KOVA_E_BMP_FORMAT);
  DeleteObject(brush);
}

}  // namespace
