// Text fields: the "A" command, its checks, the escaping variant and the counter suffix.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include "core/buffer.h"
#include "core/state.h"
#include "support/element_test.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using TextFieldTest = ElementTest;

// The end of a counter's definition line, the same for every counter; the number, width and step
// before it vary from row to row.
constexpr const char* kTempCounter = ",\"Temp Counter\"\r\n";

// Needed because std::string can repeat a single character but not a piece of two, such as a
// backslash with its quote. A count of 0 gives an empty string.
std::string repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// The position must not be negative, ori runs from 0 to 3 and the two factors from 1 to 24. The
// font number is not limited: -7 is written as it is. The numbers are checked before the mode, and
// before a counter is defined, so the last row, with ori 9, mode X and a counter suffix, returns
// the argument error and adds nothing.
TEST_F(TextFieldTest, PlainText) {
  // The rows with numbers go through the digit counts up to the ends of int. INT_MIN matters on
  // its own, because its positive counterpart does not fit an int, so a conversion that first
  // drops the sign by negating would overflow.
  expect_cases(
      "K_Prn_Text()",
      {
          {"worked example, mode upper-cased",
           [] { return K_Prn_Text(100, 50, 0, 3, 1, 1, 'n', "ABC"); }, 0,
           "A100,50,0,3,1,1,N,\"ABC\"\r\n"},
          {"quotes and backslashes byte for byte",
           [] { return K_Prn_Text(0, 0, 3, 1, 24, 24, 'R', "a\"b\\c"); }, 0,
           "A0,0,3,1,24,24,R,\"a\"b\\c\"\r\n"},
          {"empty data", [] { return K_Prn_Text(1, 2, 0, 1, 1, 1, 'N', ""); }, 0,
           "A1,2,0,1,1,1,N,\"\"\r\n"},
          {"negative font", [] { return K_Prn_Text(1, 2, 0, -7, 1, 1, 'N', "x"); }, 0,
           "A1,2,0,-7,1,1,N,\"x\"\r\n"},
          {"numbers at each count of digits",
           [] { return K_Prn_Text(9, 10, 0, 99, 10, 9, 'N', "x"); }, 0,
           "A9,10,0,99,10,9,N,\"x\"\r\n"},
          {"numbers of three to five digits",
           [] { return K_Prn_Text(999, 1000, 0, 10000, 1, 1, 'N', "x"); }, 0,
           "A999,1000,0,10000,1,1,N,\"x\"\r\n"},
          {"the largest and smallest numbers",
           [] { return K_Prn_Text(INT_MAX, 9999, 0, INT_MIN, 1, 1, 'N', "x"); }, 0,
           "A2147483647,9999,0,-2147483648,1,1,N,\"x\"\r\n"},
          {"data longer than a usual command",
           [] { return K_Prn_Text(1, 2, 0, 1, 1, 1, 'N', std::string(300, 'd').c_str()); }, 0,
           "A1,2,0,1,1,1,N,\"" + std::string(300, 'd') + "\"\r\n"},
          {"negative x", [] { return K_Prn_Text(-1, 0, 0, 1, 1, 1, 'N', "x"); },
           KOVA_E_TEXT_ARGUMENT, ""},
          {"negative y", [] { return K_Prn_Text(0, -1, 0, 1, 1, 1, 'N', "x"); },
           KOVA_E_TEXT_ARGUMENT, ""},
          {"ori 4", [] { return K_Prn_Text(0, 0, 4, 1, 1, 1, 'N', "x"); }, KOVA_E_TEXT_ARGUMENT,
           ""},
          {"ori -1", [] { return K_Prn_Text(0, 0, -1, 1, 1, 1, 'N', "x"); }, KOVA_E_TEXT_ARGUMENT,
           ""},
          {"hor_factor 0", [] { return K_Prn_Text(0, 0, 0, 1, 0, 1, 'N', "x"); },
           KOVA_E_TEXT_ARGUMENT, ""},
          {"ver_factor 25", [] { return K_Prn_Text(0, 0, 0, 1, 1, 25, 'N', "x"); },
           KOVA_E_TEXT_ARGUMENT, ""},
          {"null data", [] { return K_Prn_Text(0, 0, 0, 1, 1, 1, 'N', nullptr); },
           KOVA_E_TEXT_ARGUMENT, ""},
          {"mode X", [] { return K_Prn_Text(0, 0, 0, 1, 1, 1, 'X', "x"); }, KOVA_E_TEXT_MODE, ""},
          {"a bad number wins over a bad mode",
           [] { return K_Prn_Text(0, 0, 9, 1, 1, 1, 'X', "1<+1>"); }, KOVA_E_TEXT_ARGUMENT, ""},
      });
}

// This export puts a backslash before each quote and backslash, so a"b is sent as a\"b, and keeps
// the other bytes, a carriage return included. Its multipliers run from 0 to 25, wider than the 1
// to 24 of K_Prn_Text, so 0 and 25 pass here and fail there. A counter suffix works as in the
// plain export.
TEST_F(TextFieldTest, EscapingVariant) {
  expect_cases(
      "K_Prn_Text_A()",
      {
          {"quote escaped", [] { return K_Prn_Text_A(5, 6, 0, 2, 1, 1, 'n', "a\"b"); }, 0,
           "A5,6,0,2,1,1,N,\"a\\\"b\"\r\n"},
          {"backslash escaped, other bytes kept",
           [] { return K_Prn_Text_A(5, 6, 0, 2, 1, 1, 'N', "C:\\\xe9\r"); }, 0,
           "A5,6,0,2,1,1,N,\"C:\\\\\xe9\r\"\r\n"},
          {"long data of quotes and backslashes, each escaped",
           [] {
             // The temporary string lives until the end of the whole expression, so the pointer
             // from c_str() stays valid during the call.
             return K_Prn_Text_A(5, 6, 0, 2, 1, 1, 'N',
                                 (std::string(150, '"') + std::string(150, '\\')).c_str());
           },
           0, "A5,6,0,2,1,1,N,\"" + repeated("\\\"", 150) + repeated("\\\\", 150) + "\"\r\n"},
          {"multipliers 0 and 25", [] { return K_Prn_Text_A(0, 0, 0, 1, 0, 25, 'r', "x"); }, 0,
           "A0,0,0,1,0,25,R,\"x\"\r\n"},
          {"multiplier 26", [] { return K_Prn_Text_A(0, 0, 0, 1, 26, 1, 'N', "x"); },
           KOVA_E_TEXT_ARGUMENT, ""},
          {"multiplier -1", [] { return K_Prn_Text_A(0, 0, 0, 1, 1, -1, 'N', "x"); },
           KOVA_E_TEXT_ARGUMENT, ""},
          {"null data", [] { return K_Prn_Text_A(0, 0, 0, 1, 1, 1, 'N', nullptr); },
           KOVA_E_TEXT_ARGUMENT, ""},
          {"mode Q", [] { return K_Prn_Text_A(0, 0, 0, 1, 1, 1, 'q', "x"); }, KOVA_E_TEXT_MODE, ""},
          {"counter field", [] { return K_Prn_Text_A(1, 1, 0, 1, 1, 1, 'N', "7<+1>"); }, 0, "",
           std::string("C0,1,N,+1") + kTempCounter + "A1,1,0,1,1,1,N,C0\r\n", "7\r\n"},
      });
}

// Data that ends in <, a sign, a step and > becomes a counter. For 0001<+1> the text before <
// gives the width 4 and the start value 0001, and +1 is the step. The field then names the
// counter, C0 without quotes, in place of the data. The sign must follow < directly and > must be
// the last character; otherwise the data is printed as plain text.
TEST_F(TextFieldTest, CounterSuffix) {
  // A counter field leaves the label body empty, hence the "" in its rows; the two strings after
  // it are the form header and the variable data. In the last row the mode is checked after the
  // counter has been defined, so the call fails but the definition and the start value 05 remain,
  // without a field that uses them.
  expect_cases(
      "K_Prn_Text()",
      {
          {"worked example", [] { return K_Prn_Text(10, 20, 1, 2, 2, 2, 'R', "0001<+1>"); }, 0, "",
           std::string("C0,4,N,+1") + kTempCounter + "A10,20,1,2,2,2,R,C0\r\n", "0001\r\n"},
          {"<+> alone: width 0, empty start",
           [] { return K_Prn_Text(0, 0, 0, 1, 1, 1, 'N', "<+>"); }, 0, "",
           std::string("C0,0,N,+") + kTempCounter + "A0,0,0,1,1,1,N,C0\r\n", "\r\n"},
          {"ab<+1-2>: signs inside the step",
           [] { return K_Prn_Text(0, 0, 0, 1, 1, 1, 'N', "ab<+1-2>"); }, 0, "",
           std::string("C0,2,N,+1-2") + kTempCounter + "A0,0,0,1,1,1,N,C0\r\n", "ab\r\n"},
          {"<-5>: a falling counter", [] { return K_Prn_Text(0, 0, 0, 1, 1, 1, 'N', "9<-5>"); }, 0,
           "", std::string("C0,1,N,-5") + kTempCounter + "A0,0,0,1,1,1,N,C0\r\n", "9\r\n"},
          {"a step longer than 19 characters is kept whole",
           [] { return K_Prn_Text(0, 0, 0, 1, 1, 1, 'N', "1<+12345678901234567890123>"); }, 0, "",
           std::string("C0,1,N,+12345678901234567890123") + kTempCounter + "A0,0,0,1,1,1,N,C0\r\n",
           "1\r\n"},
          {"A<5>: no sign", [] { return K_Prn_Text(0, 0, 0, 1, 1, 1, 'N', "A<5>"); }, 0,
           "A0,0,0,1,1,1,N,\"A<5>\"\r\n"},
          {"12<+3>4: > not last", [] { return K_Prn_Text(0, 0, 0, 1, 1, 1, 'N', "12<+3>4"); }, 0,
           "A0,0,0,1,1,1,N,\"12<+3>4\"\r\n"},
          {"two characters", [] { return K_Prn_Text(0, 0, 0, 1, 1, 1, 'N', "+>"); }, 0,
           "A0,0,0,1,1,1,N,\"+>\"\r\n"},
          {"a sign at index 0 is never taken",
           [] { return K_Prn_Text(0, 0, 0, 1, 1, 1, 'N', "+5>"); }, 0,
           "A0,0,0,1,1,1,N,\"+5>\"\r\n"},
          {"a sign not after <", [] { return K_Prn_Text(0, 0, 0, 1, 1, 1, 'N', "x+5>"); }, 0,
           "A0,0,0,1,1,1,N,\"x+5>\"\r\n"},
          {"a byte above 0x7F in the step",
           [] { return K_Prn_Text(0, 0, 0, 1, 1, 1, 'N', "1<+\xb9>"); }, 0,
           "A0,0,0,1,1,1,N,\"1<+\xb9>\"\r\n"},
          {"a bad mode keeps the counter of the same call",
           [] { return K_Prn_Text(0, 0, 0, 1, 1, 1, 'x', "05<+2>"); }, KOVA_E_TEXT_MODE, "",
           std::string("C0,2,N,+2") + kTempCounter, "05\r\n"},
      });
}

// The job does not follow the order of the calls. Counter definitions and their fields belong to
// the form header, so they come before "Lot", which was added first but lies in the label body.
// The start values follow the ? line in the order of the counters, 0001 for C0 and Z99 for C1.
TEST_F(TextFieldTest, TwoCountersGetConsecutiveNumbersAndPrintAsFormTemp) {
  open_connection();
  ASSERT_EQ(K_Prn_Text(0, 0, 0, 1, 1, 1, 'N', "Lot"), 0);
  ASSERT_EQ(K_Prn_Text(0, 40, 0, 1, 1, 1, 'N', "0001<+1>"), 0);
  ASSERT_EQ(K_Prn_Text(0, 80, 0, 1, 1, 1, 'N', "Z99<-1>"), 0);
  ASSERT_EQ(K_Print_Out(2), 0);
  ASSERT_EQ(port_.writes.size(), 1u);
  EXPECT_EQ(port_.writes[0].bytes,
            "N\r\nFK\"TEMP\"\r\nFS\"TEMP\"\r\n"
            "C0,4,N,+1,\"Temp Counter\"\r\n"
            "A0,40,0,1,1,1,N,C0\r\n"
            "C1,3,N,-1,\"Temp Counter\"\r\n"
            "A0,80,0,1,1,1,N,C1\r\n"
            "A0,0,0,1,1,1,N,\"Lot\"\r\n"
            "FE\r\nFR\"TEMP\"\r\n?\r\n"
            "0001\r\nZ99\r\n"
            "P2\r\n");

  // The next label continues the numbering and starts from empty variable data.
  ASSERT_EQ(K_Prn_Text(0, 0, 0, 1, 1, 1, 'N', "1<+1>"), 0);
  // Printing clears the fields and the start values but not the counter number: the next counter
  // is C2, and its 1 is the sole start value in the job.
  ASSERT_EQ(K_Print_Out(1), 0);
  ASSERT_EQ(port_.writes.size(), 2u);
  EXPECT_EQ(port_.writes[1].bytes,
            "N\r\nFK\"TEMP\"\r\nFS\"TEMP\"\r\n"
            "C2,1,N,+1,\"Temp Counter\"\r\n"
            "A0,0,0,1,1,1,N,C2\r\n"
            "FE\r\nFR\"TEMP\"\r\n?\r\n"
            "1\r\n"
            "P1\r\n");
}

TEST_F(TextFieldTest, CountersBeyondTheOldFixedCapacitiesAreKeptWhole) {
  open_connection();
  const std::string start(150, '7');
  const std::string data = start + "<+1>";
  // The row number is used as y, so the last counter can be found by its own line, A0,39 with C39.
  for (int i = 0; i < 40; ++i) ASSERT_EQ(K_Prn_Text(0, i, 0, 1, 1, 1, 'N', data.c_str()), 0);
  // The definitions and fields take 47 bytes each for the first ten counters and 50 for the other
  // thirty, 1970 in total.
  EXPECT_GT(state().form_header.length(), 1000u);
  // Each start value is 150 characters plus CR LF, which makes 40 times 152, or 6080 bytes.
  EXPECT_EQ(state().variable_data.size(), 40 * (start.size() + 2));
  ASSERT_EQ(K_Print_Out(1), 0);
  const std::string& job = port_.writes.at(0).bytes;
  EXPECT_NE(job.find("C39,150,N,+1,\"Temp Counter\"\r\nA0,39,0,1,1,1,N,C39\r\n"),
            std::string::npos);
  std::string tail = "FE\r\nFR\"TEMP\"\r\n?\r\n";
  for (int i = 0; i < 40; ++i) tail += start + "\r\n";
  tail += "P1\r\n";
  // Stops the test on a short job: the subtraction below would wrap round to a huge position and
  // substr would throw.
  ASSERT_GE(job.size(), tail.size());
  EXPECT_EQ(job.substr(job.size() - tail.size()), tail);
  EXPECT_TRUE(boxes_.empty());
}

// A field is written into room for the longest field there could be; a buffer that may hold
// only this field's exact bytes still takes it, and one byte less refuses it whole.
TEST_F(TextFieldTest, AFieldThatJustFitsTheBufferLimitIsKeptWhole) {
  // This command is 20 bytes long and the escaped one 21, since its single quote is sent as two
  // characters. The limits tried are therefore 20 and 19, then 21 and 20.
  const std::string plain = "A1,2,0,1,1,1,N,\"x\"\r\n";
  const std::string escaped = "A1,2,0,1,1,1,N,\"\\\"\"\r\n";
  const struct {
    const char* name;
    std::function<int()> call;
    size_t limit;
    int code;
    std::string body;
  } cases[] = {
      {"plain, exactly its length", [] { return K_Prn_Text(1, 2, 0, 1, 1, 1, 'N', "x"); },
       plain.size(), 0, plain},
      {"plain, a byte short", [] { return K_Prn_Text(1, 2, 0, 1, 1, 1, 'N', "x"); },
       plain.size() - 1, KOVA_E_BUFFER_GROWTH, ""},
      {"escaped, exactly its length", [] { return K_Prn_Text_A(1, 2, 0, 1, 1, 1, 'N', "\""); },
       escaped.size(), 0, escaped},
      {"escaped, a byte short", [] { return K_Prn_Text_A(1, 2, 0, 1, 1, 1, 'N', "\""); },
       escaped.size() - 1, KOVA_E_BUFFER_GROWTH, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open_connection();
    boxes_.clear();
    testing::set_buffer_limit(c.limit);
    // A check that does not end the test on failure, so that the limit is still lifted on the next
    // line.
    EXPECT_EQ(c.call(), c.code);
    // Lifted at once, because the limit outlasts the call and would otherwise hold for the next
    // round as well.
    testing::set_buffer_limit(SIZE_MAX);
    // The refused rows expect an empty body, so no part of a field that did not fit may stay
    // behind.
    EXPECT_EQ(state().label_body.view(), c.body);
    EXPECT_EQ(boxes_.size(), c.code == 0 ? 0u : 1u);
  }
}

// The plain call is refused for its negative y and null data but still logged, with the mode as
// passed. The escaping call is valid and leaves no entry, so the expected log ends after the
// first.
TEST_F(TextFieldTest, OnlyThePlainExportLogs) {
  enable_command_log();
  K_Prn_Text(1, -2, 0, 3, 4, 5, 'n', nullptr);
  K_Prn_Text_A(1, 2, 0, 3, 4, 5, 'n', "x");
  EXPECT_EQ(command_log(),
            "K_Prn_Text()\r\n\tx: 1\r\n\ty: -2\r\n\tori: 0\r\n\tfont: 3\r\n\thor_factor: 4\r\n"
            "\tver_factor: 5\r\n\tmode: n\r\n\tdata: (NULL)\r\n");
}

}  // namespace
}  // namespace winkova::test
