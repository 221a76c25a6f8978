// Options, symbol sets, configuration, memory selection, the smart-print label block and the
// initial settings: each call's bytes and where they go, its refusals and its log entry.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/buffer.h"
#include "core/state.h"
#include "support/library_fixture.h"
#include "support/system_objects.h"
#include "winkova.h"

namespace winkova::test {
namespace {

// Default text for expect_cases; the tables whose refusals return 2282 and 2284 pass their own
// text instead.
constexpr const char* kArgumentText = "The argument is error.";

// One table row. A row that leaves out `output` expects an empty output buffer, so it also proves
// that the call put its bytes in the label body alone; a refused row expects both to be empty.
struct SetupCase {
  const char* name;
  // Held as a function because the call must run after the row's reset and new connection, not
  // while the table is being built.
  std::function<int()> call;
  int code;
  std::string body;    // the label body afterwards
  std::string output;  // the output buffer afterwards
};

// Checks a call by its four visible effects: return code, label body, output buffer and warning
// boxes. The body and the output buffer are separate because a job sends the output first, then
// "N", then the body.
class PrinterSetupTest : public LibraryTest {
 protected:
  // Each row on a fresh connection; a refused row shows one box titled `title` with `text`.
  void expect_cases(const std::string& title, std::initializer_list<SetupCase> cases,
                    const std::string& text = kArgumentText) {
    for (const SetupCase& c : cases) {
      SCOPED_TRACE(c.name);
      // Both buffers accumulate from call to call, so without a reset a row would also see the
      // bytes of the rows before it.
      testing::reset_library_state();
      open_connection();
      EXPECT_EQ(c.call(), c.code);
      EXPECT_EQ(body(), c.body);
      EXPECT_EQ(output(), c.output);
      // A code of 0 expects an empty list, so a box shown by a successful call fails the row just
      // as a missing box fails a refused one.
      const std::vector<Box> expected =
          c.code == 0 ? std::vector<Box>{} : std::vector<Box>{{title, text, 0}};
      EXPECT_EQ(boxes_, expected);
    }
  }
  // Returns the path by value. Callers keep it in a local variable, because the lambdas hand its
  // c_str() to the library later.
  std::string file_with(const std::string& name, const std::string& bytes) {
    const std::string path = temp_dir_ + "/" + name;
    write_file(path, bytes);
    return path;
  }
};

TEST_F(PrinterSetupTest, Options) {
  expect_cases("K_Select_Option()",
               {
                   {"1", [] { return K_Select_Option(1); }, 0, "O\r\n"},
                   {"2", [] { return K_Select_Option(2); }, 0, "OD\r\n"},
                   {"3 takes p 1", [] { return K_Select_Option(3); }, 0, "OD,C1\r\n"},
                   {"4", [] { return K_Select_Option(4); }, 0, "OD,N\r\n"},
                   {"5 takes p 1", [] { return K_Select_Option(5); }, 0, "OC1\r\n"},
                   {"6", [] { return K_Select_Option(6); }, 0, "ON\r\n"},
                   {"0", [] { return K_Select_Option(0); }, KOVA_E_OPTION_ARGUMENT, ""},
                   {"7", [] { return K_Select_Option(7); }, KOVA_E_OPTION_ARGUMENT, ""},
               });
  expect_cases(
      "K_Select_Option2()",
      {
          {"3 with p 12", [] { return K_Select_Option2(3, 12); }, 0, "OD,C12\r\n"},
          {"5 with p 255", [] { return K_Select_Option2(5, 255); }, 0, "OC255\r\n"},
          {"p ignored by object 6", [] { return K_Select_Option2(6, 200); }, 0, "ON\r\n"},
          {"p 0 refused although object 1 ignores it", [] { return K_Select_Option2(1, 0); },
           KOVA_E_OPTION_ARGUMENT, ""},
          {"p 256", [] { return K_Select_Option2(3, 256); }, KOVA_E_OPTION_ARGUMENT, ""},
          {"object -1", [] { return K_Select_Option2(-1, 1); }, KOVA_E_OPTION_ARGUMENT, ""},
      });
}

TEST_F(PrinterSetupTest, SymbolSets) {
  expect_cases(
      "K_Select_Symbol()",
      {
          {"country padded to 001", [] { return K_Select_Symbol(7, 8, 1); }, 0, "I7,8,001\r\n"},
          {"country 45 becomes 045", [] { return K_Select_Symbol(8, 0, 45); }, 0, "I8,0,045\r\n"},
          {"country 358 as it is", [] { return K_Select_Symbol(8, 5, 358); }, 0, "I8,5,358\r\n"},
          {"country 10", [] { return K_Select_Symbol(7, 0, 10); }, 0, "I7,0,010\r\n"},
          {"negative country: 00 before the sign", [] { return K_Select_Symbol(7, 0, -1); }, 0,
           "I7,0,00-1\r\n"},
          {"8 bits, symbol 6", [] { return K_Select_Symbol(8, 6, 1); }, KOVA_E_SYMBOL_ARGUMENT, ""},
          {"7 bits, symbol 9", [] { return K_Select_Symbol(7, 9, 1); }, KOVA_E_SYMBOL_ARGUMENT, ""},
          {"negative symbol", [] { return K_Select_Symbol(7, -1, 1); }, KOVA_E_SYMBOL_ARGUMENT, ""},
          {"6 bits", [] { return K_Select_Symbol(6, 0, 1); }, KOVA_E_SYMBOL_ARGUMENT, ""},
      });
  expect_cases(
      "K_Select_Symbol2()",
      {
          {"first two characters", [] { return K_Select_Symbol2(8, "8ABC", 2); }, 0,
           "I8,8A,002\r\n"},
          {"one character", [] { return K_Select_Symbol2(7, "U", 100); }, 0, "I7,U,100\r\n"},
          {"not checked", [] { return K_Select_Symbol2(7, "99", 1); }, 0, "I7,99,001\r\n"},
          {"num_bit 9", [] { return K_Select_Symbol2(9, "8A", 2); }, KOVA_E_SYMBOL_ARGUMENT, ""},
          {"null Symbol", [] { return K_Select_Symbol2(8, nullptr, 2); }, KOVA_E_SYMBOL_ARGUMENT,
           ""},
      });
}

TEST_F(PrinterSetupTest, ConfigurationAndSmartPrintBlock) {
  expect_cases("K_Set_LabelForSmartPrint()",
               {
                   {"configuration, each time",
                    [] {
                      K_Prn_Configuration();
                      K_Prn_Configuration();
                      return 0;
                    },
                    0, "U\r\nU\r\n"},
                   {"lengths 0 and 0", [] { return K_Set_LabelForSmartPrint(0, 0); }, 0,
                    "\x1b"
                    "Arg\x1b\x1b"
                    "label 0 0\r\n\x1b\x1b"
                    "exit\r\n"},
                   {"812 and 24", [] { return K_Set_LabelForSmartPrint(812, 24); }, 0,
                    "\x1b"
                    "Arg\x1b\x1b"
                    "label 812 24\r\n\x1b\x1b"
                    "exit\r\n"},
                   {"negative length", [] { return K_Set_LabelForSmartPrint(-1, 0); },
                    KOVA_E_SMART_PRINT_ARGUMENT, ""},
                   {"negative gap", [] { return K_Set_LabelForSmartPrint(0, -1); },
                    KOVA_E_SMART_PRINT_ARGUMENT, ""},
               });
}

TEST_F(PrinterSetupTest, FlashMemoryQueuesItsCommandsAndRecordsTheSelection) {
  const std::string card = "\x1b@0\r\n";
  const std::string commands[] = {
      "ZN\r\n",        "ZS\r\n",        card + "ZN\r\n", card + "ZS\r\n", "ZN\r\n", "ZS\r\n",
      card + "ZN\r\n", card + "ZS\r\n", card + "ZS\r\n", "ZS\r\n",        card};
  for (int value = 0; value <= 10; ++value) {
    SCOPED_TRACE(value);
    testing::reset_library_state();
    open_connection();
    EXPECT_EQ(K_Set_FlashMemory(value), 0);
    EXPECT_EQ(output(), commands[value]);
    EXPECT_EQ(body(), "");
    EXPECT_EQ(state().memory_selection, value);
  }
  for (int refused : {11, -1}) {
    SCOPED_TRACE(refused);
    boxes_.clear();
    EXPECT_EQ(K_Set_FlashMemory(refused), KOVA_E_FLASH_MEMORY);
    EXPECT_EQ(state().memory_selection, 10);
    EXPECT_EQ(boxes_, (std::vector<Box>{{"K_Set_FlashMemory()", kArgumentText, 0}}));
  }
}

TEST_F(PrinterSetupTest, InitialSettings) {
  const std::string commands = file_with("setup.cmd", std::string("D8\r\nS3\0\xff", 8));
  const std::string empty = file_with("empty.cmd", "");
  const std::string missing = temp_dir_ + "/missing.cmd";
  const std::string folder = temp_dir_;
  NamedPipe pipe(temp_dir_ + "/pipe.cmd");
  ASSERT_NE(pipe.path(), "");
  expect_cases("K_Initial_Setting()",
               {
                   {"text and CR LF", [] { return K_Initial_Setting(0, "D10"); }, 0, "", "D10\r\n"},
                   {"file whole and unchanged, no line end added",
                    [&] { return K_Initial_Setting(1, commands.c_str()); }, 0, "",
                    std::string("D8\r\nS3\0\xff", 8)},
                   {"empty file", [&] { return K_Initial_Setting(1, empty.c_str()); }, 0, "", ""},
                   {"Type 2", [] { return K_Initial_Setting(2, "D10"); },
                    KOVA_E_INITIAL_SETTING_ARGUMENT, ""},
                   {"Type -1", [] { return K_Initial_Setting(-1, "D10"); },
                    KOVA_E_INITIAL_SETTING_ARGUMENT, ""},
                   {"empty Source", [] { return K_Initial_Setting(0, ""); },
                    KOVA_E_INITIAL_SETTING_ARGUMENT, ""},
                   {"null Source", [] { return K_Initial_Setting(1, nullptr); },
                    KOVA_E_INITIAL_SETTING_ARGUMENT, ""},
               });
  expect_cases("K_Initial_Setting()",
               {
                   {"missing file", [&] { return K_Initial_Setting(1, missing.c_str()); },
                    KOVA_E_INITIAL_SETTING_OPEN, ""},
                   {"a folder cannot be read", [&] { return K_Initial_Setting(1, folder.c_str()); },
                    KOVA_E_INITIAL_SETTING_OPEN, ""},
                   {"a named pipe without a writer is refused at once",
                    [&] { return K_Initial_Setting(1, pipe.path().c_str()); },
                    KOVA_E_INITIAL_SETTING_OPEN, ""},
                   {"a named pipe with commands waiting is refused, not taken as empty",
                    [&] {
                      // (Only where bytes can wait in a pipe without a reader: not on Windows.)
                      EXPECT_EQ(pipe.hold("D10\r\n"), pipe.in_folder());
                      return K_Initial_Setting(1, pipe.path().c_str());
                    },
                    KOVA_E_INITIAL_SETTING_OPEN, ""},
               },
               "File open failed.");
  expect_cases("K_Initial_Setting()",
               {
                   {"no memory for the content",
                    [&] {
                      testing::set_buffer_limit(4);
                      return K_Initial_Setting(1, commands.c_str());
                    },
                    KOVA_E_INITIAL_SETTING_MEMORY, ""},
               },
               "Memory allocation fail.");
}

// Commands from K_Set_FlashMemory and K_Initial_Setting wait in the output buffer and those from
// K_Select_Option in the label body. The first print sends and empties both, so the second job is
// down to "N" and "P1".
TEST_F(PrinterSetupTest, QueuedCommandsGoAheadOfOneJobOnly) {
  open_connection();
  ASSERT_EQ(K_Set_FlashMemory(1), 0);
  ASSERT_EQ(K_Initial_Setting(0, "D10"), 0);
  ASSERT_EQ(K_Select_Option(2), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  ASSERT_EQ(port_.writes.size(), 2u);
  EXPECT_EQ(port_.writes[0].bytes, "ZS\r\nD10\r\nN\r\nOD\r\nP1\r\n");
  EXPECT_EQ(port_.writes[1].bytes, "N\r\nP1\r\n");
}

// Arguments are logged as they were passed and before they are judged: object 7 and the null
// pointers appear although those calls are refused, and the country is -1, not 00-1.
// K_Set_FlashMemory(3) leaves no entry between its neighbours.
TEST_F(PrinterSetupTest, LogEntries) {
  enable_command_log();
  K_Select_Option(7);
  K_Select_Option2(3, 12);
  K_Select_Symbol(7, 0, -1);
  K_Select_Symbol2(8, nullptr, 2);
  K_Prn_Configuration();
  K_Set_FlashMemory(3);
  K_Set_LabelForSmartPrint(-1, 0);
  K_Initial_Setting(1, nullptr);
  EXPECT_EQ(command_log(),
            "K_Select_Option()\r\n\tobject: 7\r\n"
            "K_Select_Option2()\r\n\tobject: 3\r\n\tp: 12\r\n"
            "K_Select_Symbol()\r\n\tnum_bit: 7\r\n\tsymbol: 0\r\n\tcountry: -1\r\n"
            "K_Select_Symbol2()\r\n\tnum_bit: 8\r\n\tSymbol: (NULL)\r\n\tKDUcountry: 2\r\n"
            "K_Prn_Configuration()\r\n"
            "K_Set_LabelForSmartPrint()\r\n\tlablength: -1\r\n\tgaplength: 0\r\n"
            "K_Initial_Setting()\r\n\tType: 1\r\n\tSource: (NULL)\r\n");
}

}  // namespace
}  // namespace winkova::test
