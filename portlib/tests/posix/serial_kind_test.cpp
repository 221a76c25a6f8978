// Kinds 4 to 6: serial lines, here a pseudo-terminal whose master side checks what the line
// was set to and what came down it.
#include <termios.h>
#include <unistd.h>

#include "device_roots.h"
#include "endpoints.h"
#include "kovaport.h"
#include "serial_line.h"

namespace kovaport::test {
namespace {

// Each test opens the terminal's slave node through the port library and looks at the result from
// the master, which `line_` holds. The serial settings belong to the process, not to an open port:
// they can be set before an open and carry over to the next one, so every test has to leave them
// at their defaults.
class SerialKind : public PortTest {
 protected:
  void TearDown() override {
    PortTest::TearDown();
    PortSetSerial(0, 0, 0, 0, 0, 0, 0);
    kovaport::testing::set_device_root("");
  }
  int open(const std::string& name, int kind = KOVAPORT_KIND_COM1) {
    return PortOpen(kind, name.c_str(), 0, 0, 0, 0, 0, 0, 0, 1);
  }
  uint32_t write(const std::string& bytes, int mode = 1) {
    return PortWrite(1, static_cast<uint32_t>(bytes.size()), bytes.data(), mode);
  }
  // On Linux, asking the master for its attributes gives those of the slave, so this shows what
  // the library set. A failed call is reported but does not end the test, and the zeroed struct
  // comes back.
  termios seen() {
    termios line{};
    EXPECT_EQ(tcgetattr(line_.master(), &line), 0);
    return line;
  }
  PseudoTerminal line_;
};

TEST_F(SerialKind, SettingsOutOfRangeAreRefused) {
  // Each row puts one argument outside its range and leaves the rest at 0, so a refusal can only
  // come from that argument. Byte size has a gap: 0, 7 and 8 are taken, 6 and 9 are not.
  const int cases[][7] = {
      {16, 0, 0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0, 0, 0}, {0, 6, 0, 0, 0, 0, 0}, {0, 9, 0, 0, 0, 0, 0},
      {0, 0, 3, 0, 0, 0, 0},  {0, 0, -1, 0, 0, 0, 0}, {0, 0, 0, 3, 0, 0, 0}, {0, 0, 0, 0, 2, 0, 0},
      {0, 0, 0, 0, 0, -1, 0}, {0, 0, 0, 0, 0, 0, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PortSetSerial(c[0], c[1], c[2], c[3], c[4], c[5], c[6]), KOVAPORT_E_SERIAL_SETTINGS)
        << c[0] << c[1] << c[2] << c[3] << c[4] << c[5] << c[6];
  }
  // Index 15 is the last one taken, next to the 16 refused above.
  EXPECT_EQ(PortSetSerial(15, 7, 2, 2, 1, 1, 1), 0);
}

TEST_F(SerialKind, LineIsRaw9600WithoutFlowControlUntilSet) {
  ASSERT_EQ(open(line_.node()), 0);
  const termios line = seen();
  EXPECT_EQ(cfgetospeed(&line), B9600);
  EXPECT_FALSE(line.c_cflag & (CSTOPB | CRTSCTS));
  EXPECT_FALSE(line.c_iflag & (IXON | IXOFF));
  // A new pseudo-terminal starts with echo, line editing and output processing on, so these flags
  // are clear only if the open cleared them.
  EXPECT_FALSE(line.c_lflag & (ECHO | ICANON));
  EXPECT_FALSE(line.c_oflag & OPOST) << "line feeds must not become CR LF";
}

// Stop bits 0 and 1 both mean one stop bit, and only 2 sets CSTOPB.
struct LineCase {
  int baud_index, stop_bits, cts, xon_xoff;
  speed_t speed;
  bool two_stop_bits;
};

TEST_F(SerialKind, OtherEndSeesSpeedStopBitsAndFlowControl) {
  const LineCase cases[] = {
      {1, 0, 0, 0, B110, false},  {4, 1, 1, 0, B1200, false},    {7, 2, 0, 1, B9600, true},
      {8, 2, 1, 1, B19200, true}, {11, 0, 0, 0, B115200, false}, {15, 0, 0, 0, B921600, false},
  };
  for (const LineCase& c : cases) {
    // Set before the open, and again on the open line.
    ASSERT_EQ(PortSetSerial(c.baud_index, 8, 0, c.stop_bits, 0, c.cts, c.xon_xoff), 0);
    ASSERT_EQ(open(line_.node()), 0);
    termios line = seen();
    EXPECT_EQ(cfgetospeed(&line), c.speed) << c.baud_index;
    EXPECT_EQ(cfgetispeed(&line), c.speed) << c.baud_index;
    EXPECT_EQ((line.c_cflag & CSTOPB) != 0, c.two_stop_bits) << c.baud_index;
    EXPECT_EQ((line.c_cflag & CRTSCTS) != 0, c.cts == 1) << c.baud_index;
    EXPECT_EQ((line.c_iflag & IXON) != 0, c.xon_xoff == 1) << c.baud_index;
    // All zeros on the open line must undo the row at once: after {8, 2, 1, 1} the speed falls
    // from 19200 to 9600, and the second stop bit and both flow controls go.
    ASSERT_EQ(PortSetSerial(0, 0, 0, 0, 0, 0, 0), 0);
    line = seen();
    EXPECT_EQ(cfgetospeed(&line), B9600);
    EXPECT_FALSE(line.c_cflag & (CSTOPB | CRTSCTS));
    PortClose();
  }
}

// A pseudo-terminal keeps 8 data bits without parity whatever it is told, so byte size and
// parity are checked on the settings the line is given.
TEST(SerialSettings, ByteSizeAndParityReachTheLineSettings) {
  struct {
    int byte_size, parity;
    tcflag_t size, parity_flags;
  } const cases[] = {
      {0, 0, CS8, 0},
      {8, 1, CS8, PARENB | PARODD},
      {7, 2, CS7, PARENB},
      {7, 0, CS7, 0},
  };
  for (const auto& c : cases) {
    termios line{};
    // Starts from odd parity and 5 bits, so that a bit the function fails to clear shows up, as in
    // the rows without parity.
    line.c_cflag = PARENB | PARODD | CS5;
    line = line_settings(line, *SerialSettings::from(0, c.byte_size, c.parity, 0, 0, 0, 0));
    EXPECT_EQ(line.c_cflag & CSIZE, c.size) << c.byte_size;
    EXPECT_EQ(line.c_cflag & (PARENB | PARODD), c.parity_flags) << c.parity;
    EXPECT_EQ((line.c_iflag & INPCK) != 0, c.parity != 0) << c.parity;
  }
}

TEST_F(SerialKind, JobGoesDownTheLineAndTheAnswerComesBack) {
  PortSetTimeouts(0, 0, 2000, 1000, 30000);
  ASSERT_EQ(open(line_.node()), 0);
  // The job ends in a bare line feed. A line that still translated output would send 11 bytes for
  // these 8, one more carriage return for each of the three line feeds.
  const std::string job = "N\r\nP1\r\n\n";
  EXPECT_EQ(write(job, 1), job.size());
  EXPECT_EQ(line_.take(job.size()), job);
  line_.send("OK\r\n");
  char answer[8] = {};
  EXPECT_EQ(PortRead(answer, sizeof answer), 4);
  EXPECT_EQ(std::string(answer, 4), "OK\r\n");
}

TEST_F(SerialKind, LineThatGoesAwayGivesAShortCountAndAReport) {
  ASSERT_EQ(open(line_.node()), 0);
  line_.hang_up();
  // The hang-up comes after a good open, so the write is the first call to meet it.
  EXPECT_EQ(write("N\r\n"), 0u);
  EXPECT_EQ(PortLastError(), KOVAPORT_E_IO);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Input/output error"), std::string::npos) << messages[0];
}

TEST_F(SerialKind, SettingsTheOpenLineRefusesChangeNothing) {
  ASSERT_EQ(PortSetSerial(8, 8, 0, 0, 0, 0, 0), 0);
  ASSERT_EQ(open(line_.node()), 0);
  line_.hang_up();  // the line no longer takes settings
  // Index 11, two stop bits and CTS are all valid values; it is the dead line that refuses them.
  // They must not be kept for a later open either.
  EXPECT_EQ(PortSetSerial(11, 8, 0, 2, 0, 1, 0), KOVAPORT_E_SERIAL_SETTINGS);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("PortSetSerial()|", 0), 0u) << messages[0];
  // The first line is gone, so a second terminal shows which settings survived: index 8, which is
  // 19200, with one stop bit. `seen()` reads `line_` and cannot be used here.
  PseudoTerminal next;
  ASSERT_EQ(open(next.node()), 0);
  termios line{};
  ASSERT_EQ(tcgetattr(next.master(), &line), 0);
  EXPECT_EQ(cfgetospeed(&line), B19200);
  EXPECT_FALSE(line.c_cflag & (CSTOPB | CRTSCTS));
}

TEST_F(SerialKind, KindWithoutANameOpensItsOwnNode) {
  TempDir dev;
  // COM2 leads to ttyS1, one less than its number, so the link puts the terminal there. COM3 looks
  // for ttyS2, which this directory lacks, and the report must give that path.
  ASSERT_EQ(symlink(line_.node().c_str(), dev.path("ttyS1").c_str()), 0);
  kovaport::testing::set_device_root(dev.root());
  ASSERT_EQ(PortOpen(KOVAPORT_KIND_COM2, nullptr, 0, 0, 0, 0, 0, 0, 0, 1), 0);
  EXPECT_EQ(write("N\r\n"), 3u);
  EXPECT_EQ(line_.take(3), "N\r\n");
  EXPECT_EQ(PortOpen(KOVAPORT_KIND_COM3, "", 0, 0, 0, 0, 0, 0, 0, 1), KOVAPORT_E_NOT_FOUND);
  EXPECT_NE(messages.back().find(dev.path("ttyS2")), std::string::npos) << messages.back();
}

TEST_F(SerialKind, NodeThatIsNoSerialLineIsRefused) {
  TempDir dir;
  // A plain file opens but has no terminal attributes, so it gets the settings code, while a
  // missing path gets the not-found code.
  write_file(dir.path("plain"), "");
  EXPECT_EQ(open(dir.path("plain")), KOVAPORT_E_SERIAL_SETTINGS);
  EXPECT_EQ(open(dir.path("missing")), KOVAPORT_E_NOT_FOUND);
}

}  // namespace
}  // namespace kovaport::test
