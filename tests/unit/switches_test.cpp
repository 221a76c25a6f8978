// The dialog switches and the version.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "support/library_fixture.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using SwitchesTest = LibraryTest;

// The switch governs the message boxes, not the result: with 0, K_Print_Out(0) still returns its
// error code but boxes_ stays empty, and with 1 the same call adds a box again.
TEST_F(SwitchesTest, DebugDialogSilencesWarningsButNotCodes) {
  EXPECT_EQ(K_Set_DebugDialog(0), 0);
  EXPECT_EQ(K_Print_Out(0), KOVA_E_PRINT_OUT_ARGUMENT);
  EXPECT_TRUE(boxes_.empty());

  // Its own refusal is shown whatever the switch, and leaves the switch alone.
  for (int value : {2, -1}) {
    // Emptied on each pass, since the box left by the value 2 would make the count for -1 come to
    // 2.
    boxes_.clear();
    EXPECT_EQ(K_Set_DebugDialog(value), KOVA_E_DEBUG_DIALOG_VALUE);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0], (Box{"K_Set_DebugDialog()", "The argument is error.", KOVA_MB_WARNING}));
    // Still the 0 set at the start: a refused value is not stored.
    EXPECT_EQ(settings().error_dialog, 0);
  }
  EXPECT_EQ(K_Set_DebugDialog(1), 0);
  // The box from refusing -1 is still in the list and would be counted with the one expected next.
  boxes_.clear();
  EXPECT_EQ(K_Print_Out(0), KOVA_E_PRINT_OUT_ARGUMENT);
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(SwitchesTest, ErrorDialogSwitchesOnlyThePortLibrary) {
  EXPECT_EQ(K_Set_ErrorDlg(0), 0);
  // A value other than 0 or 1 is accepted here and counts as on, whereas K_Set_DebugDialog refuses
  // 2.
  EXPECT_EQ(K_Set_ErrorDlg(3), 0);
  EXPECT_EQ(port_.calls, (std::vector<std::string>{"error_dialog off", "error_dialog on"}));
  EXPECT_EQ(K_Print_Out(0), KOVA_E_PRINT_OUT_ARGUMENT);
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(SwitchesTest, ProcessDialogIsAppliedNowAndAtEveryOpen) {
  EXPECT_EQ(K_Set_ProcessDlg(5), 0);
  // The number is kept as passed, 5 and not 1, although the port is told just on or off.
  EXPECT_EQ(settings().process_dialog, 5);
  EXPECT_EQ(K_Set_ProcessDlg(0), 0);
  ASSERT_EQ(K_CreatePrn(10, "x"), 0);
  EXPECT_EQ(K_Set_ProcessDlg(5), 0);
  ASSERT_EQ(K_CreatePrn(10, "x"), 0);
  // In call order: set 5 gives on, set 0 gives off, the first open repeats off, set 5 gives on,
  // the second open repeats on.
  EXPECT_EQ(
      port_.calls_starting("process_dialog"),
      (std::vector<std::string>{"process_dialog on", "process_dialog off", "process_dialog off",
                                "process_dialog on", "process_dialog on"}));
}

TEST_F(SwitchesTest, VersionAsTextAndNumber) {
  const char* text = K_Get_DLL_Version(0);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "Version: 4.12 BW");
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(K_Get_DLL_VersionA(0), 412);

  // A refused argument gives a null pointer from the text function and 0 from the numeric one,
  // each with a box titled after its own function.
  EXPECT_EQ(K_Get_DLL_Version(2), nullptr);
  EXPECT_EQ(K_Get_DLL_VersionA(-1), 0);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0], (Box{"K_Get_DLL_Version()", "The argument is error.", KOVA_MB_WARNING}));
  EXPECT_EQ(boxes_[1], (Box{"K_Get_DLL_VersionA()", "The argument is error.", KOVA_MB_WARNING}));
}

TEST_F(SwitchesTest, VersionBox) {
  EXPECT_STREQ(K_Get_DLL_Version(1), "Version: 4.12 BW");
  EXPECT_EQ(K_Get_DLL_VersionA(1), 412);
  const Box box{"Dynamic Link Library for KOVA", "Version: 4.12 BW", KOVA_MB_INFORMATION};
  // The numeric function shows the same box as the text one, so the two entries are equal.
  EXPECT_EQ(boxes_, (std::vector<Box>{box, box}));
}

// Each code's text says which function, argument or step failed; a number that is no code
// has an empty text.
TEST_F(SwitchesTest, ErrorTextNamesWhatFailed) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {KOVA_OK, "success"},
      {KOVA_E_BOX_ARGUMENT, "K_Draw_Box: a position or corner below 0"},
      {KOVA_E_PORT_REFUSED, "the printer refused the connection"},
      {KOVA_E_SHORT_WRITE, "the port accepted fewer bytes than the job or write held"},
      {-1, ""},
      {999999, ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(KovaErrorText(c.code), c.text) << c.code;
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace winkova::test
