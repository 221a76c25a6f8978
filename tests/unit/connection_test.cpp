// Opening and closing connections, the timeouts handed to the port, the rendering device
// context.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/buffer.h"
#include "core/rendering_dc.h"
#include "core/state.h"
#include "platform/device_context.h"
#include "support/library_fixture.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using ConnectionTest = LibraryTest;

// What the header must hold, byte for byte, once K_CreatePrn has got its memory. It is the same
// after a valid open, a refused selection and a failed port open.
constexpr const char* kPrologue = "N\r\nFK\"TEMP\"\r\nFS\"TEMP\"\r\n";

// 7 and 9 fall in the gap between the accepted 6 and 10, 14 is just above the highest accepted
// kind, and -1 is below the lowest.
TEST_F(ConnectionTest, SelectionsOutsideTheKindsAreRefusedWithoutPortCalls) {
  for (int selection : {7, 9, 14, -1}) {
    SCOPED_TRACE(selection);
    port_.calls.clear();
    boxes_.clear();
    EXPECT_EQ(K_CreatePrn(selection, "x"), KOVA_E_SELECTION);
    EXPECT_TRUE(port_.calls.empty());
    EXPECT_EQ(state().selection, selection);  // stored before it is checked
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0], (Box{"K_CreatePrn()", "The argument is error.", KOVA_MB_WARNING}));
  }
}

TEST_F(ConnectionTest, ValidSelectionsReachTheOpenInOrder) {
  for (int selection : {0, 1, 6, 10, 11, 12, 13}) {
    SCOPED_TRACE(selection);
    // Emptied on each turn, because the whole list is compared and must hold this open's calls
    // alone.
    port_.calls.clear();
    EXPECT_EQ(K_CreatePrn(selection, "printer"), 0);
    // The timeouts go to the port before the open, and the process dialog is switched on last.
    const std::vector<std::string> expected = {
        "timeouts", "open " + std::to_string(selection) + " printer", "process_dialog on"};
    EXPECT_EQ(port_.calls, expected);
  }
  port_.calls.clear();
  EXPECT_EQ(K_CreatePrn(12, nullptr), 0);
  // Entry 0 is "timeouts", so entry 1 is the open. A null name is not refused: it is handed on to
  // the port.
  EXPECT_EQ(port_.calls[1], "open 12 (null)");
}

TEST_F(ConnectionTest, OpenPrimesTheHeaderAndResetsTheLabel) {
  open_connection();
  // Every field below gets a value different from its reset value, so one that the second open
  // forgets to reset shows up.
  append(state().label_body, "X1,2,3,4,5\r\n");
  append(state().output, "GK\"A\"\r\n");
  append(state().graphic_data, "pcx");
  state().variable_data = "0001\r\n";
  state().variable_count = 3;
  state().form_variable_count = 2;
  state().form_saved = 1;
  state().form_kind = 2;
  state().memory_selection = 4;
  state().job_counter = 9;
  state().bmp_save = 1;

  ASSERT_EQ(K_CreatePrn(13, "host"), 0);
  const LibraryState& s = state();
  EXPECT_EQ(header(), kPrologue);
  EXPECT_EQ(body(), "");
  EXPECT_EQ(output(), "");
  EXPECT_EQ(s.graphic_data.length(), 0u);
  EXPECT_EQ(s.variable_data, "");
  // The two variable counts and the memory selection reset to -1, while the other numbers reset to
  // 0.
  EXPECT_EQ(s.variable_count, -1);
  EXPECT_EQ(s.form_variable_count, -1);
  EXPECT_EQ(s.form_saved, 0);
  EXPECT_EQ(s.form_kind, 0);
  EXPECT_EQ(s.memory_selection, -1);
  EXPECT_EQ(s.job_counter, 0);
  EXPECT_EQ(s.bmp_save, 0);
  EXPECT_EQ(s.selection, 13);
}

TEST_F(ConnectionTest, RefusedSelectionKeepsTheLabelButResetsTheRest) {
  open_connection();
  append(state().label_body, "X1,2,3,4,5\r\n");
  append(state().output, "GK\"A\"\r\n");
  EXPECT_EQ(K_CreatePrn(9, nullptr), KOVA_E_SELECTION);
  // The label body survives a refused selection, although the header is rewritten and the output
  // emptied. Only an accepted selection, as in the test above, is shown to clear it.
  EXPECT_EQ(body(), "X1,2,3,4,5\r\n");
  EXPECT_EQ(header(), kPrologue);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(state().variable_count, -1);
}

TEST_F(ConnectionTest, FailedOpenReturnsThePortCodeAndStaysPrimed) {
  port_.open_result = KOVAPORT_E_PERMISSION;
  EXPECT_EQ(K_CreatePrn(13, "unreachable"), KOVA_E_PORT_PERMISSION);
  // The dialog call still follows an open that failed, so it must not depend on the open's result.
  EXPECT_EQ(port_.calls.back(), "process_dialog on");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], (Box{"K_CreatePrn()", "The port open failed.", KOVA_MB_WARNING}));
  EXPECT_EQ(header(), kPrologue);
}

TEST_F(ConnectionTest, HeaderAllocationFailureMakesNoPortCall) {
  // 100 is too small for the buffers an open needs. The failure comes before the timeouts are
  // handed over, so the port sees nothing at all.
  testing::set_buffer_limit(100);
  EXPECT_EQ(K_CreatePrn(10, "x"), KOVA_E_OPEN_MEMORY);
  EXPECT_TRUE(port_.calls.empty());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], (Box{"K_CreatePrn()", "Memory allocation fail.", KOVA_MB_WARNING}));
  EXPECT_EQ(header(), "");
  // Printing afterwards does not crash; nothing is accepted without a connection.
  testing::set_buffer_limit(SIZE_MAX);
  // The port takes 0 bytes of the write, which the library reports as a short write. The limit is
  // lifted first so that memory is no longer the cause.
  port_.accept = {0};
  EXPECT_EQ(K_Print_Out(1), KOVA_E_SHORT_WRITE);
}

TEST_F(ConnectionTest, TimeoutsReachThePortAtTheNextOpen) {
  open_connection();  // clears the recorded timeouts
  ASSERT_EQ(K_CreatePrn(10, "x"), 0);
  K_Set_CommTimeout(100, 5000);
  ASSERT_EQ(K_CreatePrn(10, "x"), 0);
  // One entry for each open, since setting the timeouts does not itself call the port. The first
  // setting lands in the third place and the second in the fifth: 0 and 30000 by default, then 100
  // and 5000. The 1000 between them stays.
  const std::vector<std::vector<int>> expected = {{0, 0, 0, 1000, 30000}, {0, 0, 100, 1000, 5000}};
  EXPECT_EQ(port_.timeouts, expected);

  int first = -1, second = -1;
  K_Get_CommTimeout(&first, &second);
  EXPECT_EQ(first, 100);
  EXPECT_EQ(second, 5000);
  K_Set_CommTimeout(7, 8);
  // A null pointer skips its value and the other one is still filled.
  K_Get_CommTimeout(nullptr, &second);
  EXPECT_EQ(second, 8);
  K_Get_CommTimeout(&first, nullptr);
  EXPECT_EQ(first, 7);
}

TEST_F(ConnectionTest, CloseReleasesEverythingAndMayBeRepeated) {
  open_connection();
  append(state().label_body, "X1,2,3,4,5\r\n");
  state().variable_count = 2;
  state().variable_data = "1\r\n";
  K_ClosePrn();
  K_ClosePrn();
  // The second close reaches the port as well; the library does not swallow it.
  EXPECT_EQ(port_.calls, (std::vector<std::string>{"close", "close"}));
  EXPECT_EQ(header(), "");
  EXPECT_EQ(body(), "");
  EXPECT_EQ(state().variable_count, -1);
  EXPECT_EQ(state().memory_selection, -1);
  EXPECT_EQ(state().selection, 10);           // left as it was
  EXPECT_EQ(state().variable_data, "1\r\n");  // left as it was
}

TEST_F(ConnectionTest, CallersDeviceContextIsUsedNeverReleased) {
  // This context lives on the stack, so the library must not free it, neither on close nor when a
  // new connection drops it.
  CDC mine{};
  EXPECT_EQ(K_Set_PrinterDC(&mine), 1);
  EXPECT_EQ(state().render_dc, &mine);
  EXPECT_EQ(state().caller_owned_dc, 1);
  // A context that is already set is kept and reported by its own code, not replaced.
  EXPECT_EQ(On_CreatePrinterDC(), kPrinterDcExists);
  K_ClosePrn();
  EXPECT_EQ(state().render_dc, &mine);  // still referenced, still the caller's
  EXPECT_EQ(state().caller_owned_dc, 1);

  // A connection's reset drops it; rendering then makes its own from the screen.
  ASSERT_EQ(K_CreatePrn(10, "x"), 0);
  // The open forgets the caller's pointer, so a caller who wants the same context must set it
  // again after each open.
  EXPECT_EQ(state().render_dc, nullptr);
  EXPECT_EQ(On_CreatePrinterDC(), 0);
  ASSERT_NE(state().render_dc, nullptr);
  EXPECT_NE(state().render_dc->m_hDC, nullptr);
  EXPECT_EQ(state().caller_owned_dc, 0);
  EXPECT_EQ(K_Set_PrinterDC(nullptr), 0);
}

TEST_F(ConnectionTest, NoScreenMeansNoDeviceContextAndARetryLater) {
  platform::testing::set_screen_dc_available(false);
  EXPECT_EQ(On_CreatePrinterDC(), kNoPrinterDc);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], (Box{"On_CreatePrinterDC()", "The default printer DC is created failed.",
                            KOVA_MB_WARNING}));
  EXPECT_EQ(state().render_dc, nullptr);
  platform::testing::set_screen_dc_available(true);
  // The failure left render_dc null, so the next call tries again and succeeds.
  EXPECT_EQ(On_CreatePrinterDC(), 0);
}

}  // namespace
}  // namespace winkova::test
