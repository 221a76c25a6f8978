// Print jobs: their two shapes, the job write, the reset and the short-write path.
#include "core/print_job.h"

#include <gtest/gtest.h>

#include <string>

#include "core/buffer.h"
#include "core/state.h"
#include "support/library_fixture.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using PrintJobTest = LibraryTest;

// This is what the header holds after an open and again after each job. It is sent only in the
// form shape; a plain job starts with N alone, or with no N when K_Print_MCopy() prints it.
constexpr const char* kPrologue = "N\r\nFK\"TEMP\"\r\nFS\"TEMP\"\r\n";

// A label with one counter, as a counter text field leaves it.
void define_one_counter() {
  // An open leaves the count at -1; 0 is enough to switch the job to the form shape.
  state().variable_count = 0;
  copy_to_header("C0,4,N,+1,\"Temp Counter\"\r\n");
  copy_to_header("A10,20,0,2,1,1,N,C0\r\n");
  // The variable data is kept apart from the header because it is sent later, after the line with
  // the question mark.
  state().variable_data += "0001\r\n";
}

TEST_F(PrintJobTest, JobShapes) {
  struct Case {
    const char* name;
    bool counters;
    const char* body;
    const char* queued;
    int (*print)();
    std::string expected;
  };
  const Case cases[] = {
      {"fresh label", false, "", "", [] { return K_Print_Out(2); }, "N\r\nP2\r\n"},
      {"body", false, "X1,2,3,4,5\r\n", "", [] { return K_Print_Out(1); },
       "N\r\nX1,2,3,4,5\r\nP1\r\n"},
      {"copies without N", false, "X1,2,3,4,5\r\n", "", [] { return K_Print_MCopy(1, 3); },
       "X1,2,3,4,5\r\nP1,3\r\n"},
      {"empty copies", false, "", "", [] { return K_Print_MCopy(1, 1); }, "P1,1\r\n"},
      {"queued download first", false, "GG0,0,\"L\"\r\n", "GM\"L\"3\nabc",
       [] { return K_Print_Out(1); }, "GM\"L\"3\nabcN\r\nGG0,0,\"L\"\r\nP1\r\n"},
      {"queued download longer than the body", false, "GG0,0,\"L\"\r\n", "GM\"L\"12\nabcdefghijkl",
       [] { return K_Print_Out(1); }, "GM\"L\"12\nabcdefghijklN\r\nGG0,0,\"L\"\r\nP1\r\n"},
      {"counter", true, "", "", [] { return K_Print_Out(1); },
       std::string(kPrologue) + "C0,4,N,+1,\"Temp Counter\"\r\nA10,20,0,2,1,1,N,C0\r\n" +
           "FE\r\nFR\"TEMP\"\r\n?\r\n0001\r\nP1\r\n"},
      {"counter copies", true, "X1,2,3,4,5\r\n", "", [] { return K_Print_MCopy(2, 3); },
       std::string(kPrologue) + "C0,4,N,+1,\"Temp Counter\"\r\nA10,20,0,2,1,1,N,C0\r\n" +
           "X1,2,3,4,5\r\nFE\r\nFR\"TEMP\"\r\n?\r\n0001\r\nP2,3\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open_connection();
    if (c.counters) define_one_counter();
    append(state().label_body, c.body);
    append(state().output, c.queued);
    ASSERT_EQ(c.print(), 0);
    ASSERT_EQ(port_.writes.size(), 1u);
    EXPECT_EQ(port_.writes[0].bytes, c.expected);
    EXPECT_EQ(port_.writes[0].count, c.expected.size());
    EXPECT_EQ(port_.writes[0].job, 1);
    // The job reset: everything emptied, the header primed again.
    EXPECT_EQ(header(), kPrologue);
    EXPECT_EQ(body(), "");
    EXPECT_EQ(output(), "");
    EXPECT_EQ(state().variable_data, "");
    port_.writes.clear();
  }
}

// The first job empties the header's counter lines and the variable data but leaves the variable
// count alone. The second job therefore still has FE, FR and the question mark, with no counter
// and no data line.
TEST_F(PrintJobTest, CountersKeepTheFormShapeForLaterLabels) {
  open_connection();
  define_one_counter();
  ASSERT_EQ(K_Print_Out(1), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  EXPECT_EQ(port_.writes[1].bytes, std::string(kPrologue) + "FE\r\nFR\"TEMP\"\r\n?\r\nP1\r\n");
}

TEST_F(PrintJobTest, BadCountsAreRefusedWithoutSending) {
  open_connection();
  append(state().label_body, "X1,2,3,4,5\r\n");
  struct Case {
    int (*print)();
    int code;
  };
  const Case cases[] = {
      {[] { return K_Print_Out(0); }, KOVA_E_PRINT_OUT_ARGUMENT},
      {[] { return K_Print_Out(-3); }, KOVA_E_PRINT_OUT_ARGUMENT},
      {[] { return K_Print_MCopy(1, 0); }, KOVA_E_PRINT_MCOPY_ARGUMENT},
      {[] { return K_Print_MCopy(0, 1); }, KOVA_E_PRINT_MCOPY_ARGUMENT},
  };
  for (const Case& c : cases) EXPECT_EQ(c.print(), c.code);
  EXPECT_TRUE(port_.writes.empty());
  EXPECT_EQ(state().job_counter, 0);
  EXPECT_EQ(body(), "X1,2,3,4,5\r\n");
  ASSERT_EQ(boxes_.size(), 4u);
  EXPECT_EQ(boxes_[0], (Box{"K_Print_Out()", "The argument is error.", KOVA_MB_WARNING}));
  EXPECT_EQ(boxes_[3], (Box{"K_Print_MCopy()", "The argument is error.", KOVA_MB_WARNING}));
}

TEST_F(PrintJobTest, JobCounterCountsJobsAndWraps) {
  open_connection();
  ASSERT_EQ(K_Print_Out(1), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  // The counter is set by hand to its highest 16-bit value; the next job takes it from 65535 to 0,
  // so 0 is a number that a job can carry.
  state().job_counter = 65535;
  ASSERT_EQ(K_Print_Out(1), 0);
  ASSERT_EQ(port_.writes.size(), 3u);
  EXPECT_EQ(port_.writes[0].job, 1);
  EXPECT_EQ(port_.writes[1].job, 2);
  EXPECT_EQ(port_.writes[2].job, 0);
  // A new connection starts counting again.
  open_connection();
  ASSERT_EQ(K_Print_Out(1), 0);
  EXPECT_EQ(port_.writes.back().job, 1);
}

// Only selections 1 to 3 write with mode 1; 0 and the values from 4 up get 0.
TEST_F(PrintJobTest, WriteModeFlagFollowsTheSelection) {
  for (int selection : {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13}) {
    SCOPED_TRACE(selection);
    open_connection(selection);
    ASSERT_EQ(K_Print_Out(1), 0);
    EXPECT_EQ(port_.writes.back().mode, selection >= 1 && selection <= 3 ? 1 : 0);
  }
}

// After a failed write the job stays queued whole and its label is finished: the next label
// is composed afresh and follows the queued job, and a retry with nothing composed sends the
// queued job alone, so that every label arrives once and none carries another's elements.
TEST_F(PrintJobTest, FailedJobIsQueuedWholeAndItsLabelFinished) {
  struct Case {
    const char* name;
    bool counters;
    void (*next_label)();  // what is composed after the failure, if anything
    int (*print)();
    std::string first, second;  // the failed job, and what the next print call appends to it
  };
  const std::string counter_job = std::string(kPrologue) +
                                  "C0,4,N,+1,\"Temp Counter\"\r\nA10,20,0,2,1,1,N,C0\r\n" +
                                  "X1,2,3,4,5\r\nFE\r\nFR\"TEMP\"\r\n?\r\n0001\r\nP1\r\n";
  const Case cases[] = {
      {"retry", false, nullptr, [] { return K_Print_Out(1); }, "N\r\nX1,2,3,4,5\r\nP1\r\n", ""},
      {"retry with copies", false, nullptr, [] { return K_Print_MCopy(1, 2); },
       "X1,2,3,4,5\r\nP1,2\r\n", ""},
      {"next label", false, [] { append(state().label_body, "B9\r\n"); },
       [] { return K_Print_Out(1); }, "N\r\nX1,2,3,4,5\r\nP1\r\n", "N\r\nB9\r\nP1\r\n"},
      {"next download only", false, [] { append(state().output, "GM\"L\"1\nz"); },
       [] { return K_Print_Out(1); }, "N\r\nX1,2,3,4,5\r\nP1\r\n", "GM\"L\"1\nzN\r\nP1\r\n"},
      {"counter retry", true, nullptr, [] { return K_Print_Out(1); }, counter_job, ""},
      {"counter next label", true, [] { state().variable_data += "0005\r\n"; },
       [] { return K_Print_Out(1); }, counter_job,
       std::string(kPrologue) + "FE\r\nFR\"TEMP\"\r\n?\r\n0005\r\nP1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open_connection();
    port_.writes.clear();
    if (c.counters) define_one_counter();
    append(state().label_body, "X1,2,3,4,5\r\n");
    port_.accept = {static_cast<uint32_t>(c.first.size() - 1), 0};
    ASSERT_EQ(c.print(), KOVA_E_SHORT_WRITE);
    EXPECT_EQ(port_.writes[0].bytes, c.first);
    EXPECT_EQ(output(), c.first);
    EXPECT_EQ(body(), "");
    EXPECT_EQ(header(), kPrologue);
    EXPECT_EQ(state().variable_data, "");
    EXPECT_TRUE(boxes_.empty());

    // A retry that fails again keeps the same queue; the one after it sends it.
    if (c.next_label) c.next_label();
    ASSERT_EQ(c.print(), KOVA_E_SHORT_WRITE);
    ASSERT_EQ(c.print(), 0);
    ASSERT_EQ(port_.writes.size(), 3u);
    EXPECT_EQ(port_.writes[2].bytes, c.first + c.second);
    EXPECT_EQ(port_.writes[2].job, 3);
    EXPECT_EQ(output(), "");
  }
}

TEST_F(PrintJobTest, PrintingWithoutAConnectionLosesNothing) {
  // No K_CreatePrn at all: no header block, and the variable count still at its load value
  // 0, so the job takes the form-storing shape with an empty header.
  port_.accept = {0};
  EXPECT_EQ(K_Print_Out(1), KOVA_E_SHORT_WRITE);
  EXPECT_EQ(output(), "FE\r\nFR\"TEMP\"\r\n?\r\nP1\r\n");
}

// An append that cannot grow fails the print call whole: nothing is sent, the label stays as
// it was, and the call once memory is back sends exactly the job one call would have.
TEST_F(PrintJobTest, GrowthFailureSendsNothingAndTheRetrySendsTheWholeJob) {
  open_connection();
  append(state().label_body, "X1,2,3,4,5\r\n");
  append(state().output, "GM\"L\"1\nz");
  testing::set_buffer_limit(16);  // the output cannot take the body
  EXPECT_EQ(K_Print_Out(1), kBufferGrowthFailed);
  EXPECT_TRUE(port_.writes.empty());
  EXPECT_EQ(output(), "GM\"L\"1\nz");
  EXPECT_EQ(body(), "X1,2,3,4,5\r\n");
  EXPECT_EQ(state().job_counter, 0);
  EXPECT_EQ(boxes_,
            (std::vector<Box>{{"On_WriteToBuffer()", "Memory allocation fail.", KOVA_MB_WARNING}}));

  testing::set_buffer_limit(SIZE_MAX);
  ASSERT_EQ(K_Print_Out(1), 0);
  ASSERT_EQ(port_.writes.size(), 1u);
  EXPECT_EQ(port_.writes[0].bytes, "GM\"L\"1\nzN\r\nX1,2,3,4,5\r\nP1\r\n");
  EXPECT_EQ(port_.writes[0].job, 1);
}

TEST_F(PrintJobTest, ZeroByteAppendChangesNothing) {
  Buffer empty;
  EXPECT_EQ(append(empty, "", 0), 0);
  EXPECT_EQ(empty.length(), 0u);
  // Even with no room at all an empty append succeeds, which shows that it does not try to grow
  // the buffer.
  testing::set_buffer_limit(0);
  EXPECT_EQ(append(empty, "", 0), 0);
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace winkova::test
