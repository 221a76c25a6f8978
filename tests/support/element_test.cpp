/*
 * Checks each table row after resetting the library state and opening a connection anew; EXPECT
 * rather than ASSERT lets later rows run after a mismatch, and the trace names the row that
 * failed.
 */
#include "support/element_test.h"

#include "core/state.h"

namespace winkova::test {

void ElementTest::expect_cases(const std::string& title, std::initializer_list<ElementCase> cases) {
  for (const ElementCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::reset_library_state();
    open_connection();
    EXPECT_EQ(c.call(), c.code);
    EXPECT_EQ(body(), c.body);
    EXPECT_EQ(header(), std::string(kPrologue) + c.header);
    EXPECT_EQ(state().variable_data, c.variable);
    const std::vector<Box> expected_boxes =
        c.code == 0 ? std::vector<Box>{} : std::vector<Box>{{title, "The argument is error.", 0}};
    EXPECT_EQ(boxes_, expected_boxes);
  }
}

}  // namespace winkova::test
