// Ellipses and diagonals drawn as graphics: their size, geometry, checks and failures.
#include <gtest/gtest.h>

#include "core/state.h"
#include "graphics/shapes.h"
#include "platform/device_context.h"
#include "platform/drawing_context.h"
#include "support/library_fixture.h"
#include "support/pcx_decoder.h"
#include "winkova.h"

namespace winkova::test {
namespace {

class ShapeTest : public LibraryTest {
 protected:
  // Every shape test starts with an open connection, opened after the base fixture is ready.
  void SetUp() override {
    LibraryTest::SetUp();
    open_connection();
  }
  // Skips the GM line up to its line feed and decodes what follows. It finds the first graphic in
  // the output, so a test that draws several shapes must clear the output between them.
  DecodedPcx downloaded() const {
    const std::string out = output();
    return decode_pcx(out.substr(out.find('\n') + 1));
  }
  // Each black dot counts as 1, so a result of 0 means the whole column is white.
  int black_in_column(const DecodedPcx& pcx, int x) const {
    int n = 0;
    for (int y = 0; y < pcx.height; ++y) n += pcx.black(x, y);
    return n;
  }
};

// A width of 100 needs 13 bytes per row, which makes the picture 104 dots wide. Columns 100 to 103
// are padding and must stay white, while columns 0 and 99 show that the ellipse still spans its
// full requested width.
TEST_F(ShapeTest, EllipseIsRoundedUpToWholeBytesWithTheExtraColumnsWhite) {
  ASSERT_EQ(K_Draw_Ellipse(10, 20, 100, 50, 3, 0, "E"), 0);
  const DecodedPcx pcx = downloaded();
  EXPECT_EQ(pcx.width, 104);
  EXPECT_EQ(pcx.height, 50);
  for (int x = 100; x < 104; ++x) EXPECT_EQ(black_in_column(pcx, x), 0) << x;
  EXPECT_GT(black_in_column(pcx, 0), 0);
  EXPECT_GT(black_in_column(pcx, 99), 0);
  EXPECT_FALSE(pcx.black(50, 25));                     // outline only
  EXPECT_TRUE(pcx.black(50, 2) && !pcx.black(50, 3));  // three dots thick at the top
  // Drawing produces two parts: the picture goes to the output as a GM download, and the GG
  // command that places it goes to the label body.
  EXPECT_EQ(body(), "GG10,20,\"E\"\r\n");
  EXPECT_EQ(output().substr(0, 4), "GM\"E");
}

// The middle row is tested from column 5 to 94, inside the curved ends. The corner dot lies
// outside the ellipse and stays white even when it is filled.
TEST_F(ShapeTest, FilledEllipseIsSolid) {
  ASSERT_EQ(K_Draw_Ellipse(0, 0, 100, 50, 3, 1, "E"), 0);
  const DecodedPcx pcx = downloaded();
  for (int x = 5; x < 95; ++x) EXPECT_TRUE(pcx.black(x, 25)) << x;
  EXPECT_TRUE(pcx.black(50, 10));
  EXPECT_FALSE(pcx.black(0, 0));
}

// Direction 0 runs from top left to bottom right, and direction 1 from top right to bottom left. A
// thick line starts half its thickness in from the corner: thickness 4 gives a first dot at (2,
// 2). The last dot falls just short of the inset end, at (77, 37) for an 80 by 40 picture.
TEST_F(ShapeTest, DiagonalsRunBetweenTheInsetCorners) {
  struct Case {
    int width, height, thickness, direction;
    int from_x, from_y, to_x, to_y;  // dots on the line's two ends
  };
  for (const Case& c : {Case{80, 40, 4, 0, 2, 2, 77, 37}, Case{80, 40, 4, 1, 77, 2, 2, 37},
                        Case{80, 40, 1, 0, 1, 1, 78, 39}, Case{21, 30, 3, 1, 19, 2, 2, 28},
                        // One dot from the top-right: its start on column 21 is cut.
                        Case{21, 30, 1, 1, 20, 2, 2, 29}}) {
    SCOPED_TRACE(::testing::Message()
                 << c.width << "x" << c.height << " t" << c.thickness << " d" << c.direction);
    // downloaded() reads the first graphic, so without this every pass would check the first
    // case's picture again.
    state().output.clear();
    ASSERT_EQ(K_Draw_Diagonal(0, 0, c.width, c.height, c.thickness, c.direction, "D"), 0);
    const DecodedPcx pcx = downloaded();
    // Rounds up to whole bytes: 21 becomes 28 / 8 * 8 = 24, while 80 stays 80.
    EXPECT_EQ(pcx.width, (c.width + 7) / 8 * 8);
    EXPECT_EQ(pcx.height, c.height);
    EXPECT_TRUE(pcx.black(c.from_x, c.from_y));
    EXPECT_TRUE(pcx.black(c.to_x, c.to_y));
    // The far corners stay white.
    EXPECT_FALSE(pcx.black(c.direction == 0 ? c.width - 1 : 0, 0));
    EXPECT_FALSE(pcx.black(c.direction == 0 ? 0 : c.width - 1, c.height - 1));
    // Runs over padding columns only, such as 21 to 23 for a width of 21. For a width of 80 there
    // are none.
    for (int x = c.width; x < pcx.width; ++x) EXPECT_EQ(black_in_column(pcx, x), 0) << x;
  }
}

TEST_F(ShapeTest, ThinDiagonalIsOneDotPerColumn) {
  ASSERT_EQ(K_Draw_Diagonal(0, 0, 80, 40, 1, 0, "D"), 0);
  const DecodedPcx pcx = downloaded();
  EXPECT_FALSE(pcx.black(0, 0));
  EXPECT_TRUE(pcx.black(1, 1));
  // Towards (80, 40), the end left out: column 79 falls on row 40, outside the picture.
  for (int x = 1; x < 79; ++x) EXPECT_EQ(black_in_column(pcx, x), 1) << x;
  EXPECT_LE(black_in_column(pcx, 79), 1);
}

TEST_F(ShapeTest, ArgumentChecks) {
  struct Case {
    const char* what;
    int ellipse, diagonal;
  };
  // The calls run here, while the list is being built, not in the loop below. Braced initializers
  // are evaluated from left to right, so the boxes alternate between ellipse and diagonal, which
  // the checks of boxes_[0] and boxes_[1] rely on.
  const std::vector<Case> cases = {
      {"thickness 0", K_Draw_Ellipse(0, 0, 10, 10, 0, 0, "E"),
       K_Draw_Diagonal(0, 0, 10, 10, 0, 0, "D")},
      {"width 0", K_Draw_Ellipse(0, 0, 0, 10, 1, 0, "E"), K_Draw_Diagonal(0, 0, 0, 10, 1, 0, "D")},
      {"height 0", K_Draw_Ellipse(0, 0, 10, 0, 1, 0, "E"), K_Draw_Diagonal(0, 0, 10, 0, 1, 0, "D")},
      {"fill or direction 2", K_Draw_Ellipse(0, 0, 10, 10, 1, 2, "E"),
       K_Draw_Diagonal(0, 0, 10, 10, 1, 2, "D")},
      {"fill or direction -1", K_Draw_Ellipse(0, 0, 10, 10, 1, -1, "E"),
       K_Draw_Diagonal(0, 0, 10, 10, 1, -1, "D")},
      {"x -1", K_Draw_Ellipse(-1, 0, 10, 10, 1, 0, "E"), K_Draw_Diagonal(-1, 0, 10, 10, 1, 0, "D")},
      {"null name", K_Draw_Ellipse(0, 0, 10, 10, 1, 0, nullptr),
       K_Draw_Diagonal(0, 0, 10, 10, 1, 0, nullptr)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.ellipse, KOVA_E_ELLIPSE_ARGUMENT) << c.what;
    EXPECT_EQ(c.diagonal, KOVA_E_DIAGONAL_ARGUMENT) << c.what;
  }
  ASSERT_EQ(boxes_.size(), 2 * cases.size());
  EXPECT_EQ(boxes_[0], (Box{"K_Draw_Ellipse()", "The argument is error.", KOVA_MB_WARNING}));
  EXPECT_EQ(boxes_[1], (Box{"K_Draw_Diagonal()", "The argument is error.", KOVA_MB_WARNING}));
  EXPECT_EQ(output(), "");
  EXPECT_EQ(body(), "");
}

// An empty name is valid, unlike a null one, and appears as an empty pair of quotes in both the
// download and the placing command. The log is switched on and still stays empty, so these two
// calls write no entry.
TEST_F(ShapeTest, EmptyNameIsUsedAndNothingIsLogged) {
  enable_command_log();
  ASSERT_EQ(K_Draw_Ellipse(1, 2, 8, 8, 1, 0, ""), 0);
  ASSERT_EQ(K_Draw_Diagonal(3, 4, 8, 8, 1, 0, ""), 0);
  EXPECT_EQ(body(), "GG1,2,\"\"\r\nGG3,4,\"\"\r\n");
  EXPECT_EQ(output().substr(0, 4), "GM\"\"");
  EXPECT_EQ(command_log(), "");
}

TEST_F(ShapeTest, FailuresComposeNothing) {
  struct Case {
    const char* what;
    void (*set)(bool);
    int code;
    Box box;
  };
  // Each case pairs a switch that withholds one drawing resource with the code and box that
  // follow. The box titles name the inner step that failed, not the exported function that was
  // called.
  const std::vector<Case> cases = {
      {"no screen",
       platform::testing::set_screen_dc_available,
       KOVA_E_NO_PRINTER_DC,
       {"On_CreatePrinterDC()", "The default printer DC is created failed.", KOVA_MB_WARNING}},
      {"no brush",
       platform::testing::set_brushes_available,
       KOVA_E_BRUSH,
       {"On_Get_Pattern()", "The brush object is created failed.", KOVA_MB_WARNING}},
      {"no pen",
       platform::testing::set_pens_available,
       KOVA_E_PEN,
       {"On_Get_Pattern()", "The pen object is created failed.", KOVA_MB_WARNING}},
      {"no memory context",
       platform::testing::set_memory_dcs_available,
       KOVA_E_PATTERN_ARGUMENT,
       {"On_Get_Pattern()", "The argument is error.", KOVA_MB_WARNING}},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    c.set(false);
    EXPECT_EQ(K_Draw_Ellipse(0, 0, 10, 10, 1, 0, "E"), c.code) << c.what;
    // Switched back on before the next case, so that each failure is seen on its own.
    c.set(true);
    EXPECT_EQ(boxes_, std::vector<Box>{c.box}) << c.what;
  }
  // The width passes the argument check of K_Draw_Diagonal, so the error comes from the drawing
  // step and carries the pattern code instead of KOVA_E_DIAGONAL_ARGUMENT.
  EXPECT_EQ(K_Draw_Diagonal(0, 0, 70000, 10, 1, 0, "D"), KOVA_E_PATTERN_ARGUMENT)
      << "no surface so wide";
  EXPECT_EQ(output(), "");
  EXPECT_EQ(body(), "");
}

// A device-context object as a program of the window class library hands it: its class has
// virtual functions, so its vtable pointer comes first, then the HDC drawn to and the
// attribute HDC.
class ClassLibraryDC {
 public:
  explicit ClassLibraryDC(HDC dc) : m_hDC(dc), m_hAttribDC(dc) {}
  // The virtual destructor is what gives the object its vtable pointer. Without a virtual function
  // m_hDC would move to the start of the object, and the layout this class stands for would be
  // lost.
  virtual ~ClassLibraryDC() = default;
  HDC m_hDC;
  HDC m_hAttribDC;
};

TEST_F(ShapeTest, DrawsThroughACallersDeviceContextOfTheClassLibrarysLayout) {
  ASSERT_EQ(K_Draw_Ellipse(0, 0, 12, 8, 1, 0, "E"), 0);
  // The picture drawn without a caller's context is the reference for the one drawn through it.
  const std::string own = downloaded().picture();
  open_connection();
  ClassLibraryDC callers(platform::get_screen_dc());
  ASSERT_EQ(K_Set_PrinterDC(reinterpret_cast<CDC*>(&callers)), 1);
  ASSERT_EQ(K_Draw_Ellipse(0, 0, 12, 8, 1, 0, "E"), 0);
  // The caller's pointer itself is kept, so the object has to outlive its use by the library.
  EXPECT_EQ(state().render_dc, reinterpret_cast<CDC*>(&callers));
  EXPECT_EQ(downloaded().picture(), own);
  K_ClosePrn();
  // The test obtained this context and gives it back itself, after the connection is closed.
  platform::release_dc(callers.m_hDC);
}

}  // namespace
}  // namespace winkova::test
