// Raw bytes to the printer, the polling read and the single response read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "platform/ticks.h"
#include "support/library_fixture.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using namespace std::string_literals;

using RawDataTest = LibraryTest;

// Write mode is the last number in the recorded call: 1 for selection 1, and 0 for selection 10.
// The bytes go out as job 1 although the job counter still reads 0 afterwards, so an immediate
// write uses up no job number.
TEST_F(RawDataTest, ImmediateWriteIsJobOneWithTheSelectionsWriteMode) {
  for (const int selection : {10, 1}) {
    SCOPED_TRACE(selection);
    open_connection(selection);
    port_.writes.clear();
    ASSERT_EQ(K_WriteData(1, "abc", 3), 0);
    EXPECT_EQ(port_.calls,
              (std::vector<std::string>{"write 1 3 " + std::to_string(selection == 1 ? 1 : 0)}));
    EXPECT_EQ(port_.writes[0].bytes, "abc");
  }
  EXPECT_EQ(state().job_counter, 0);
}

// The port takes 2 of the 3 bytes. One recorded write shows there was no second try, and the empty
// output shows the missing byte was not kept for later. The caller learns of it from the return
// code alone, since no box appears.
TEST_F(RawDataTest, ShortImmediateWriteIsNeitherRetriedNorQueued) {
  open_connection();
  port_.accept = {2};
  EXPECT_EQ(K_WriteData(7, "abc", 3), KOVA_E_SHORT_WRITE);
  EXPECT_EQ(port_.writes.size(), 1u);
  EXPECT_EQ(output(), "");
  EXPECT_EQ(state().job_counter, 0);
  EXPECT_TRUE(boxes_.empty());
}

// With a first argument of 0 the bytes wait in the queue. K_Print_Out then sends them ahead of the
// job's own N line, so they take effect before the label starts.
TEST_F(RawDataTest, DeferredDataLeadsTheNextJob) {
  open_connection();
  ASSERT_EQ(K_WriteData(0, "~S\r\n", 4), 0);
  EXPECT_TRUE(port_.writes.empty());
  ASSERT_EQ(K_Print_Out(1), 0);
  EXPECT_EQ(port_.written(), "~S\r\nN\r\nP1\r\n");
}

TEST_F(RawDataTest, WriteLogsExactlyLengthBytesAndRefusesNoData) {
  open_connection();
  enable_command_log();
  // The length of 4 covers a, the zero byte, CR and LF and leaves out zz. The temporary string
  // lives until the call has returned, so its data pointer stays valid throughout.
  ASSERT_EQ(K_WriteData(0, std::string("a\0\r\nzz", 6).data(), 4), 0);
  // A refused call is still logged, with (NULL) for the buffer.
  EXPECT_EQ(K_WriteData(1, nullptr, 0), KOVA_E_WRITE_DATA_NULL);
  EXPECT_EQ(command_log(),
            "K_WriteData()\r\n\tIsImmediate: 0\r\n\tlength: 4\r\n\tpbuf: a\0\r\n\r\n"
            "K_WriteData()\r\n\tIsImmediate: 1\r\n\tlength: 0\r\n\tpbuf: (NULL)\r\n"s);
  EXPECT_EQ(boxes_, (std::vector<Box>{{"K_WriteData()", "The argument is error.", 0}}));
  EXPECT_TRUE(port_.writes.empty());
}

class PollingReadTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    // The clock is handed the address of ticks_, so the test can set the time through the member
    // and read from it how long a call waited.
    platform::testing::use_manual_clock(&ticks_);
  }
  void TearDown() override {
    // The clock must let go of ticks_ before the fixture is destroyed, or it would keep a pointer
    // to a dead member.
    platform::testing::use_manual_clock(nullptr);
    LibraryTest::TearDown();
  }
  uint32_t ticks_ = 5000;
};

// A read that leaves bytes missing costs one tick, and the timeout is checked after that. Four
// bytes followed by silence therefore take 50 reads and 50 ticks, while a timeout of 0 still gives
// one read and one tick. Once the length is reached there is no further wait: the pieces case
// needs 4 reads but only 3 ticks.
TEST_F(PollingReadTest, ReadsUntilTheLengthOrTheTimeout) {
  struct Case {
    const char* what;
    uint32_t start;
    std::vector<std::string> chunks;  // "" is a read that delivers nothing
    uint32_t length, timeout;
    uint32_t result, reads, waited;
  };
  const std::vector<Case> cases = {
      {"all at once", 5000, {"0123456789"}, 10, 50, 10, 1, 0},
      {"part, then silence", 5000, {"0123"}, 10, 50, 4, 50, 50},
      {"pieces", 5000, {"012", "", "", "3456"}, 7, 50, 7, 4, 3},
      {"no timeout still reads once", 5000, {"01"}, 10, 0, 2, 1, 1},
      {"tick counter wraps", 0xFFFFFFF0u, {"0123"}, 10, 50, 4, 50, 50},
      {"nothing wanted", 5000, {"0123"}, 0, 50, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting at 0xFFFFFFF0, the counter passes zero after 16 ticks and ends at 34. The unsigned
    // difference is still 50, both in the expected wait and in the check below.
    ticks_ = c.start;
    port_.calls.clear();
    port_.read_chunks = {c.chunks.begin(), c.chunks.end()};
    // The filler shows any byte written past the result.
    std::string buffer(16, '#');
    EXPECT_EQ(K_ReadData(buffer.data(), c.length, c.timeout), c.result);
    EXPECT_EQ(port_.calls_starting("read").size(), c.reads);
    EXPECT_EQ(ticks_ - c.start, c.waited);
    // The bytes read, and nothing touched beyond them.
    const std::string all = [&] {
      std::string joined;
      for (const auto& piece : c.chunks) joined += piece;
      return joined;
    }();
    EXPECT_EQ(buffer, all.substr(0, c.result) + std::string(16 - c.result, '#'));
  }
}

// Three of the seven bytes arrive first, so the second request is for 4. Asking for 7 again could
// run past the end of the caller's data.
TEST_F(PollingReadTest, EachReadAsksOnlyForWhatIsStillMissing) {
  port_.read_chunks = {"012", "3456"};
  char buffer[8];
  ASSERT_EQ(K_ReadData(buffer, 7, 10), 7u);
  EXPECT_EQ(port_.calls, (std::vector<std::string>{"read 7", "read 4"}));
}

TEST_F(PollingReadTest, NoBufferWarnsAndReadsNothing) {
  port_.read_chunks = {"0123"};
  EXPECT_EQ(K_ReadData(nullptr, 10, 50), 0u);
  EXPECT_TRUE(port_.calls.empty());
  EXPECT_EQ(boxes_, (std::vector<Box>{{"K_ReadData()", "The argument is error.", 0}}));
  // Switching the dialogs off removes only the box; the refusal and its result of 0 stay the same.
  K_Set_DebugDialog(0);
  boxes_.clear();
  EXPECT_EQ(K_ReadData(nullptr, 10, 50), 0u);
  EXPECT_TRUE(boxes_.empty());
}

// The request length limits what is taken from the longer chunk. Unlike K_ReadData, a length of 0
// still reaches the port, as "read 0".
TEST_F(RawDataTest, ResponseIsOneReadPassedBackUnchanged) {
  port_.read_chunks = {"OK\r\nmore"};
  // The zeroed buffer supplies the terminator that the string comparison needs, because the four
  // bytes read do not include one.
  char buffer[16] = {};
  EXPECT_EQ(K_GetPrinterResponse(buffer, 4), 4);
  EXPECT_STREQ(buffer, "OK\r\n");
  EXPECT_EQ(K_GetPrinterResponse(buffer, 0), 0);
  EXPECT_EQ(port_.calls, (std::vector<std::string>{"read 4", "read 0"}));
  // No buffer: nowhere to put an answer, so nothing is read.
  EXPECT_EQ(K_GetPrinterResponse(nullptr, 16), 0);
  EXPECT_EQ(port_.calls.size(), 2u);
}

}  // namespace
}  // namespace winkova::test
