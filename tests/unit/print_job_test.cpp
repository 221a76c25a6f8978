// Print jobs: their shapes, the job write, the reset and the short-write path.
#include <gtest/gtest.h>

#include "core/print_job.h"
#include "core/state.h"
#include "support/library_fixture.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using PrintJobTest = LibraryTest;

TEST_F(PrintJobTest, FreshConnectionPrintsTheSevenByteJob) {
  open_connection();
  ASSERT_EQ(K_Print_Out(2), 0);
  ASSERT_EQ(port_.writes.size(), 1u);
  EXPECT_EQ(port_.writes[0].bytes, "N\r\nP2\r\n");
  EXPECT_EQ(port_.writes[0].job, 1);
}

}  // namespace
}  // namespace winkova::test
