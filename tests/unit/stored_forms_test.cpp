// Stored forms: form files, naming, deleting, recalling with a variable list (both exports'
// readings of the list) and printing at once.
#include <gtest/gtest.h>

#include <string>

#include "core/buffer.h"
#include "core/state.h"
#include "support/library_fixture.h"
#include "winkova.h"

namespace winkova::test {
namespace {

constexpr const char* kArgumentText = "The argument is error.";
// Compared letter for letter with the text of the box, so the spelling here has to stay as it is.
constexpr const char* kCommasText = "Two ',' of var argument cann't link together.";

using StoredFormsTest = LibraryTest;

// One variable list as each recall export reads it: its value lines, or its refusal.
struct ListCase {
  const char* name;
  // Some cases point into strings owned by the test, which must live until the loop has finished.
  const char* var;
  std::string print_form_lines;    // K_Print_Form
  std::string execute_form_lines;  // K_Execute_Form
  bool refused = false;            // two adjacent commas
};

// Both exports split at commas and turn ;, into a plain comma, but they differ at the edges. For
// an empty list K_Print_Form sends one empty line and K_Execute_Form none. K_Print_Form drops a
// leading comma, while K_Execute_Form passes the whole list on unsplit.
TEST_F(StoredFormsTest, VariableListAsEachRecallReadsIt) {
  // The two lengths lie on either side of the limit in K_Execute_Form. After a value of 100
  // characters it copies the rest as it stands, so ;, and the commas remain; K_Print_Form goes on
  // converting.
  const std::string x99(99, 'x'), x100(100, 'x');
  const std::string long_list = "first," + x100 + ",y;,z,w";
  const std::string almost_long = x99 + ",y";
  const std::string long_escaped = "a;," + std::string(40, 'b') + ",c";
  const ListCase cases[] = {
      {"empty list", "", "\r\n", ""},
      {"null list is an empty one", nullptr, "\r\n", ""},
      {"one value", "a", "a\r\n", "a\r\n"},
      {"escaped comma", "a;,b,c", "a,b\r\nc\r\n", "a,b\r\nc\r\n"},
      {"escaped commas in two values", "abcd;,e,f;,g,h", "abcd,e\r\nf,g\r\nh\r\n",
       "abcd,e\r\nf,g\r\nh\r\n"},
      {"leading comma", ",a,b", "a\r\nb\r\n", ",a,b\r\n"},
      {"a lone comma", ",", "", ",\r\n"},
      {"comma at the end", "a,b,", "a\r\nb\r\n", "a\r\nb\r\n"},
      {"escaped comma at the end", "a;,", "a,\r\n", "a,\r\n"},
      {"of two semicolons only the second is dropped", "a;;,b", "a;,b\r\n", "a;,b\r\n"},
      {"a semicolon not before a comma stays", "a;b,;c", "a;b\r\n;c\r\n", "a;b\r\n;c\r\n"},
      {"99 characters are converted", almost_long.c_str(), x99 + "\r\ny\r\n", x99 + "\r\ny\r\n"},
      {"100 characters end the conversion of K_Execute_Form", long_list.c_str(),
       "first\r\n" + x100 + "\r\ny,z\r\nw\r\n", "first\r\n" + x100 + ",y;,z,w\r\n"},
      {"an escaped value of 40 characters is kept whole", long_escaped.c_str(),
       "a," + std::string(40, 'b') + "\r\nc\r\n", "a," + std::string(40, 'b') + "\r\nc\r\n"},
      {"two adjacent commas", "a,,b", "", "", true},
      {"two adjacent commas after an escape", "a;,,b", "", "", true},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::reset_library_state();
    open_connection();
    port_.writes.clear();
    // The refusal looks at the raw commas: in a;,,b the first one is escaped, yet the pair still
    // counts as adjacent.
    if (c.refused) {
      EXPECT_EQ(K_Print_Form(1, 1, "F", c.var), KOVA_E_PRINT_FORM_COMMAS);
      EXPECT_EQ(K_Execute_Form("F", c.var), KOVA_E_EXECUTE_FORM_COMMAS);
      EXPECT_EQ(boxes_, (std::vector<Box>{{"K_Print_Form()", kCommasText, 0},
                                          {"K_Execute_Form()", kCommasText, 0}}));
      EXPECT_TRUE(port_.writes.empty());
      EXPECT_EQ(body(), "");
      EXPECT_EQ(output(), "");
      continue;
    }
    // K_Print_Form runs first because it sends its recall at once and leaves the body empty. The
    // body compared further down then holds nothing but the lines of K_Execute_Form.
    ASSERT_EQ(K_Print_Form(1, 1, "F", c.var), 0);
    ASSERT_EQ(port_.writes.size(), 1u);
    EXPECT_EQ(port_.writes[0].bytes, "FR\"F\"\r\n?\r\n" + c.print_form_lines + "P1,1\r\n");
    ASSERT_EQ(K_Execute_Form("F", c.var), 0);
    EXPECT_EQ(body(), "FR\"F\"\r\n?\r\n" + c.execute_form_lines);
    EXPECT_TRUE(boxes_.empty());
  }
}

// The label body goes out ahead of the first recall and is used up by it, so the second write
// holds only its own recall. The P line carries labset and then copies. No N line is sent, unlike
// with K_Print_Out.
TEST_F(StoredFormsTest, PrintFormSendsTheBodyThenTheRecallAndPrintsAtOnce) {
  open_connection();
  ASSERT_EQ(K_Set_Labgap(812, 24), 0);
  ASSERT_EQ(K_Print_Form(1, 2, "F", "a;,b,c"), 0);
  ASSERT_EQ(K_Print_Form(3, 1, "G", "x"), 0);
  ASSERT_EQ(port_.writes.size(), 2u);
  EXPECT_EQ(port_.writes[0].job, 1);
  EXPECT_EQ(port_.writes[0].bytes, "Q812,24\r\nFR\"F\"\r\n?\r\na,b\r\nc\r\nP1,2\r\n");
  EXPECT_EQ(port_.writes[1].bytes, "FR\"G\"\r\n?\r\nx\r\nP3,1\r\n");
  EXPECT_EQ(body(), "");
  EXPECT_EQ(output(), "");
}

// Here the recall is just another part of the label. It keeps its place after the Q line, and the
// closing P line comes from K_Print_Out.
TEST_F(StoredFormsTest, ExecuteFormRecallsWithinTheLabel) {
  open_connection();
  ASSERT_EQ(K_Set_Labgap(812, 24), 0);
  ASSERT_EQ(K_Execute_Form("F", "a,b"), 0);
  EXPECT_TRUE(port_.writes.empty());
  ASSERT_EQ(K_Print_Out(2), 0);
  EXPECT_EQ(port_.writes[0].bytes, "N\r\nQ812,24\r\nFR\"F\"\r\n?\r\na\r\nb\r\nP2\r\n");
}

TEST_F(StoredFormsTest, RecallRefusals) {
  struct Refusal {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers. The call is made
    // inside the loop, after the library has been reset and connected again.
    int (*call)();
    int code;
    const char* title;
  };
  const Refusal cases[] = {
      {"labset 0", [] { return K_Print_Form(0, 1, "F", "a"); }, KOVA_E_PRINT_FORM_ARGUMENT,
       "K_Print_Form()"},
      {"copies 0", [] { return K_Print_Form(1, 0, "F", "a"); }, KOVA_E_PRINT_FORM_ARGUMENT,
       "K_Print_Form()"},
      {"null form", [] { return K_Print_Form(1, 1, nullptr, "a"); }, KOVA_E_PRINT_FORM_ARGUMENT,
       "K_Print_Form()"},
      {"empty form", [] { return K_Print_Form(1, 1, "", "a"); }, KOVA_E_PRINT_FORM_ARGUMENT,
       "K_Print_Form()"},
      {"argument before commas", [] { return K_Print_Form(0, 1, "F", "a,,b"); },
       KOVA_E_PRINT_FORM_ARGUMENT, "K_Print_Form()"},
      {"execute: null form", [] { return K_Execute_Form(nullptr, "a"); },
       KOVA_E_EXECUTE_FORM_ARGUMENT, "K_Execute_Form()"},
      {"execute: empty form", [] { return K_Execute_Form("", "a"); }, KOVA_E_EXECUTE_FORM_ARGUMENT,
       "K_Execute_Form()"},
      {"delete: null name", [] { return K_Del_Form(nullptr); }, KOVA_E_DEL_FORM_ARGUMENT,
       "K_Del_Form()"},
      {"delete: empty name", [] { return K_Del_Form(""); }, KOVA_E_DEL_FORM_ARGUMENT,
       "K_Del_Form()"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    testing::reset_library_state();
    open_connection();
    port_.writes.clear();
    EXPECT_EQ(c.call(), c.code);
    EXPECT_EQ(boxes_, (std::vector<Box>{{c.title, kArgumentText, 0}}));
    EXPECT_EQ(body(), "");
    EXPECT_TRUE(port_.writes.empty());
  }
}

// A recall the port does not take whole stays queued with the label it printed finished:
// the same call again is its retry and sends it alone; another recall follows it.
TEST_F(StoredFormsTest, PrintFormShortWriteKeepsTheJobAndTheRetryRecallsOnce) {
  // The complete job of the first call: the pending label, the recall and the print line.
  const std::string first = "Q812,24\r\nFR\"F\"\r\n?\r\na\r\nP1,1\r\n";
  struct Case {
    const char* var;
    std::string sent;
  };
  for (const Case& c : {Case{"a", first}, Case{"b", first + "FR\"F\"\r\n?\r\nb\r\nP1,1\r\n"}}) {
    SCOPED_TRACE(c.var);
    open_connection();
    port_.writes.clear();
    ASSERT_EQ(K_Set_Labgap(812, 24), 0);
    // The port takes only the first five bytes of the job.
    port_.accept = {5};
    EXPECT_EQ(K_Print_Form(1, 1, "F", "a"), KOVA_E_SHORT_WRITE);
    // The queue still holds the job from its first byte, including the five bytes the port
    // accepted, so a retry sends the whole of it again.
    EXPECT_EQ(output(), first);
    EXPECT_EQ(body(), "");
    // The label counts as finished although its data is still waiting, so the header is back at
    // its starting text for the next label.
    EXPECT_EQ(header(), std::string(kPrologue));
    // With the same arguments the queued job is sent without a second recall. With the list "b"
    // the new recall is added behind it, and both go out in one write.
    ASSERT_EQ(K_Print_Form(1, 1, "F", c.var), 0);
    EXPECT_EQ(port_.writes.back().bytes, c.sent);
  }
}

TEST_F(StoredFormsTest, DeleteForm) {
  open_connection();
  ASSERT_EQ(K_Del_Form("ABC"), 0);
  EXPECT_EQ(body(), "FK\"ABC\"\r\n");
}

// Two names select a kind, READER 1 and TEMP 2, and only in upper case; other names give 0. The
// header is compared as a whole, so nothing from before the call is left in it, just the FK line
// that deletes the form and the FS line that starts storing it. A name of 40 characters is not
// shortened.
TEST_F(StoredFormsTest, FormNameSetsKindAndReplacesTheHeader) {
  const std::string long_name(40, 'L');
  struct NameCase {
    const char* name;
    int kind;
  };
  for (const NameCase& c :
       {NameCase{"READER", 1}, NameCase{"TEMP", 2}, NameCase{"reader", 0}, NameCase{"Temp", 0},
        NameCase{"PARCEL", 0}, NameCase{long_name.c_str(), 0}}) {
    SCOPED_TRACE(c.name);
    testing::reset_library_state();
    open_connection();
    ASSERT_EQ(K_Prn_Text(0, 0, 0, 1, 1, 1, 'N', "1<+1>"), 0);
    K_Set_Form_New(c.name);
    EXPECT_EQ(state().form_kind, c.kind);
    EXPECT_EQ(state().form_name, c.name);
    const std::string quoted = std::string("\"") + c.name + "\"\r\n";
    EXPECT_EQ(header(), "FK" + quoted + "FS" + quoted);
  }
}

// A null name is ignored without a box, and the earlier name stays in force.
TEST_F(StoredFormsTest, NullFormNameChangesNothing) {
  open_connection();
  K_Set_Form_New("PARCEL");
  K_Set_Form_New(nullptr);
  EXPECT_EQ(state().form_name, "PARCEL");
  EXPECT_EQ(header(), "FK\"PARCEL\"\r\nFS\"PARCEL\"\r\n");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(StoredFormsTest, FormFileIsQueuedWholeAheadOfTheNextJob) {
  // The length is passed explicitly because the form contains a zero byte, where a plain C string
  // would end.
  const std::string form = std::string("FK\"F\"\r\nFS\"F\"\r\nA1,1,0,1,1,1,N,\"\0\xff\"\r\nFE", 38);
  const std::string path = temp_dir_ + "/form.kova";
  const std::string empty = temp_dir_ + "/empty.kova";
  write_file(path, form);
  write_file(empty, "");
  open_connection();
  // An empty file counts as success and queues nothing.
  ASSERT_EQ(K_Set_Form(empty.c_str()), 0);
  EXPECT_EQ(output(), "");
  ASSERT_EQ(K_Set_Form(path.c_str()), 0);
  EXPECT_EQ(output(), form);
  ASSERT_EQ(K_Print_Out(1), 0);
  // The file's bytes are sent unchanged, and no line end is put between the form and the N line.
  EXPECT_EQ(port_.writes[0].bytes, form + "N\r\nP1\r\n");
}

TEST_F(StoredFormsTest, FormFileFailures) {
  const std::string path = temp_dir_ + "/form.kova";
  write_file(path, "FE\r\n");
  const std::string missing = temp_dir_ + "/missing.kova";
  struct FileCase {
    const char* name;
    std::string file;
    bool null;
    size_t limit;
    int code;
    const char* text;
  };
  const FileCase cases[] = {
      {"missing file", missing, false, SIZE_MAX, KOVA_E_SET_FORM_OPEN, "File open failed."},
      {"null name", "", true, SIZE_MAX, KOVA_E_SET_FORM_OPEN, "File open failed."},
      {"a folder cannot be read", temp_dir_, false, SIZE_MAX, KOVA_E_SET_FORM_OPEN,
       "File open failed."},
      {"no memory", path, false, 2, KOVA_E_SET_FORM_MEMORY, "Memory allocation fail."},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::reset_library_state();
    open_connection();
    // The limit is set only after the connection is open, so it strikes K_Set_Form alone. With
    // room for 2 bytes, the 4 bytes of the form do not fit.
    testing::set_buffer_limit(c.limit);
    EXPECT_EQ(K_Set_Form(c.null ? nullptr : c.file.c_str()), c.code);
    // Lifted before the checks, so the small limit cannot affect the next case or a later test.
    testing::set_buffer_limit(SIZE_MAX);
    EXPECT_EQ(output(), "");
    EXPECT_EQ(boxes_, (std::vector<Box>{{"K_Set_Form()", c.text, 0}}));
  }
}

// The entry is written before the arguments are checked: the null file and the labset of 0 are
// both refused and still logged. K_Set_Form_New and K_Print_Form_Save are called too but leave no
// entry, which the comparison of the whole log proves.
TEST_F(StoredFormsTest, LogEntries) {
  enable_command_log();
  K_Set_Form(nullptr);
  K_Set_Form_New("F");
  K_Del_Form("F");
  K_Execute_Form("F", nullptr);
  K_Print_Form(0, 2, "F", "a,b");
  K_Print_Form_Save(1, 1);
  EXPECT_EQ(command_log(),
            "K_Set_Form()\r\n\tformfile: (NULL)\r\n"
            "K_Del_Form()\r\n\tformname: F\r\n"
            "K_Execute_Form()\r\n\tform_out: F\r\n\tvar: (NULL)\r\n"
            "K_Print_Form()\r\n\tlabset: 0\r\n\tcopies: 2\r\n\tform_out: F\r\n\tvar: a,b\r\n");
}

}  // namespace
}  // namespace winkova::test
