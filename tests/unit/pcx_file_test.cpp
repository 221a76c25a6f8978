// PCX files sent as they are, stored graphics placed and deleted.
#include <gtest/gtest.h>

#include "support/library_fixture.h"
#include "support/system_objects.h"
#include "winkova.h"

namespace winkova::test {
namespace {

// Opening a connection empties the label body and the output, so each test can compare both
// buffers in full.
class PcxFileTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    open_connection();
  }
};

TEST_F(PcxFileTest, SendsTheFileByteForByteUnderItsName) {
  std::string bytes(1000, '\0');
  // Since 7 is odd, the low bytes of i * 7 run through all 256 values before they repeat. The data
  // thus holds zeros, line ends and bytes above 0x7F, and a copy that stops at a zero or alters
  // line ends would show.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  const std::string path = temp_dir_ + "/logo.pcx";
  write_file(path, bytes);
  ASSERT_EQ(K_Get_Pcx(5, 6, path.c_str()), 0);
  // The download line gives the size, 1000, and ends in a bare line feed; the raw bytes follow
  // with nothing after them. The line that places the graphic goes to the label body instead.
  EXPECT_EQ(output(), "GM\"logo\"1000\n" + bytes);
  EXPECT_EQ(body(), "GG5,6,\"logo\"\r\n");
}

TEST_F(PcxFileTest, NamesEndAtTheFirstFullStop) {
  struct Case {
    const char* file;
    const char* name;
  };
  for (const Case& c :
       {Case{"a.b.pcx", "a"}, Case{"plain", "plain"},
        Case{"a-file-name-longer-than-twenty-three.pcx", "a-file-name-longer-than-twenty-three"}}) {
    // Both buffers grow with each call, so they are emptied to keep one case out of the next.
    state().output.clear();
    state().label_body.clear();
    const std::string path = temp_dir_ + "/" + c.file;
    write_file(path, "not a PCX image at all");  // sent all the same
    ASSERT_EQ(K_Get_Pcx(0, 0, path.c_str()), 0) << c.file;
    // 22 is the length of the text written to the file.
    EXPECT_EQ(output(), std::string("GM\"") + c.name + "\"22\nnot a PCX image at all");
    EXPECT_EQ(body(), std::string("GG0,0,\"") + c.name + "\"\r\n");
  }
}

TEST_F(PcxFileTest, FailuresAppendNothing) {
  const std::string path = temp_dir_ + "/logo.pcx";
  write_file(path, "x");
  const NamedPipe pipe(temp_dir_ + "/pipe.pcx");
  ASSERT_NE(pipe.path(), "");
  struct Case {
    const char* what;
    int result, code;
    const char* title;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"x -1", K_Get_Pcx(-1, 0, path.c_str()), KOVA_E_GET_PCX_ARGUMENT, "K_Get_Pcx()",
       "The argument is error."},
      {"null file", K_Get_Pcx(0, 0, nullptr), KOVA_E_GET_PCX_ARGUMENT, "K_Get_Pcx()",
       "The argument is error."},
      {"missing file", K_Get_Pcx(0, 0, (temp_dir_ + "/none.pcx").c_str()), KOVA_E_GET_PCX_OPEN,
       "K_Get_Pcx()", "File open failed."},
      {"a folder", K_Get_Pcx(0, 0, temp_dir_.c_str()), KOVA_E_GET_PCX_OPEN, "K_Get_Pcx()",
       "File open failed."},
      // Refused at once: no writer is waited for.
      {"a named pipe", K_Get_Pcx(0, 0, pipe.path().c_str()), KOVA_E_GET_PCX_OPEN, "K_Get_Pcx()",
       "File open failed."},
      {"load empty", K_Load_Pcx(0, 0, ""), KOVA_E_LOAD_PCX_ARGUMENT, "K_Load_Pcx()",
       "The argument is error."},
      {"load y -1", K_Load_Pcx(0, -1, "logo"), KOVA_E_LOAD_PCX_ARGUMENT, "K_Load_Pcx()",
       "The argument is error."},
      {"delete null", K_Del_Pcx(nullptr), KOVA_E_DEL_PCX_ARGUMENT, "K_Del_Pcx()",
       "The argument is error."},
      {"delete empty", K_Del_Pcx(""), KOVA_E_DEL_PCX_ARGUMENT, "K_Del_Pcx()",
       "The argument is error."},
  };
  ASSERT_EQ(boxes_.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(cases[i].result, cases[i].code) << cases[i].what;
    EXPECT_EQ(boxes_[i], (Box{cases[i].title, cases[i].text, KOVA_MB_WARNING})) << cases[i].what;
  }
  EXPECT_EQ(output(), "");
  EXPECT_EQ(body(), "");
}

// The two lines land in different buffers. A job sends the queued output ahead of the label body,
// so their order on the wire is not the order of these calls.
TEST_F(PcxFileTest, LoadPlacesAndDeleteGoesToTheOutput) {
  ASSERT_EQ(K_Load_Pcx(7, 8, "logo"), 0);
  ASSERT_EQ(K_Del_Pcx("logo"), 0);
  EXPECT_EQ(body(), "GG7,8,\"logo\"\r\n");
  EXPECT_EQ(output(), "GK\"logo\"\r\n");
}

// A null file name is logged as (NULL), and the refused call has its entry like the others.
TEST_F(PcxFileTest, LogEntries) {
  enable_command_log();
  K_Get_Pcx(-1, 2, nullptr);
  K_Load_Pcx(3, 4, "a");
  K_Del_Pcx("b");
  EXPECT_EQ(command_log(),
            "K_Get_Pcx()\r\n\tx: -1\r\n\ty: 2\r\n\tfilename: (NULL)\r\n"
            "K_Load_Pcx()\r\n\tx: 3\r\n\ty: 4\r\n\tpcxname: a\r\n"
            "K_Del_Pcx()\r\n\tpcxname: b\r\n");
}

}  // namespace
}  // namespace winkova::test
