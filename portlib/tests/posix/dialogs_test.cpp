// Progress of long writes through the host's callback, and the default message box.
#include "dialogs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "endpoints.h"
#include "kovaport.h"

namespace kovaport::test {
namespace {

// Writes jobs of chosen sizes to a file port and checks the progress shown for them, either as
// calls recorded through the host's handler or as a bar on standard error; a last test checks the
// default message box. The fixture hands its own calls vector to the handler as the user pointer,
// and PortTest::TearDown detaches the handler before that vector goes away.
struct ProgressCall {
  uint16_t job;
  uint32_t done, total;
};

void record_progress(void* user, uint16_t job, uint32_t done, uint32_t total) {
  static_cast<std::vector<ProgressCall>*>(user)->push_back({job, done, total});
}

class ProgressDialog : public PortTest {
 protected:
  void SetUp() override {
    // The base SetUp clears the progress handler, so it has to run before this one is set.
    PortTest::SetUp();
    PortSetProgressHandler(record_progress, &calls);
    ASSERT_EQ(PortOpen(KOVAPORT_KIND_FILE, dir.path("out").c_str(), 0, 0, 0, 0, 0, 0, 0, 1), 0);
  }
  uint32_t write(size_t size) {
    const std::string job(size, 'x');
    return PortWrite(7, static_cast<uint32_t>(size), job.data(), 0);
  }
  TempDir dir;
  std::vector<ProgressCall> calls;
};

TEST_F(ProgressDialog, LongWriteReportsRisingCountsUpToItsSize) {
  const size_t size = 4 * kLongWrite + 5;
  EXPECT_EQ(write(size), size);
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls.front().done, 0u);
  EXPECT_EQ(calls.back().done, size);
  for (size_t i = 1; i < calls.size(); ++i) {
    EXPECT_GT(calls[i].done, calls[i - 1].done);
    EXPECT_EQ(calls[i].job, 7);
    EXPECT_EQ(calls[i].total, size);
  }
}

TEST_F(ProgressDialog, ShortWritesAndTheSwitchOffReportNothing) {
  // One byte under the threshold stays silent with progress still on; the second write is long
  // enough but comes after the switch-off.
  EXPECT_EQ(write(kLongWrite - 1), kLongWrite - 1);
  PortProcessDialogOff();
  EXPECT_EQ(write(4 * kLongWrite), 4 * kLongWrite);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ProgressDialog, WithoutACallbackABarIsDrawnOnATerminal) {
  PortSetProgressHandler(nullptr, nullptr);
  PseudoTerminal terminal;
  // Standard error points at the terminal for the write alone and is put back before the checks.
  const int saved = dup(STDERR_FILENO);
  const int bar = ::open(terminal.node().c_str(), O_WRONLY | O_NOCTTY);
  ASSERT_GE(bar, 0);
  dup2(bar, STDERR_FILENO);
  close(bar);
  const uint32_t written = write(4 * kLongWrite);
  dup2(saved, STDERR_FILENO);
  close(saved);
  EXPECT_EQ(written, 4 * kLongWrite);
  const std::string shown = terminal.take(1, 1000) + terminal.take(4096, 200);
  // rfind from position 0 finds a match only at the very start, so this is a prefix test.
  EXPECT_EQ(shown.rfind("\rJob 7 [", 0), 0u) << shown;
  EXPECT_NE(shown.find("] 100%"), std::string::npos) << shown;
  EXPECT_EQ(shown.back(), '\n') << "the bar's line is ended";
}

TEST(MessageBox, DefaultWritesOneLineToStandardError) {
  // Without the PortTest fixture no recorder is installed; a null handler selects the default box.
  PortSetMessageBoxHandler(nullptr, nullptr);
  PortErrorDialogOn();
  ::testing::internal::CaptureStderr();
  PortOpen(KOVAPORT_KIND_DEVICE, "/nonexistent/port", 0, 0, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "PortOpen(): No such device, file, printer or queue. (/nonexistent/port: No such "
            "file or directory)\n");
}

}  // namespace
}  // namespace kovaport::test
