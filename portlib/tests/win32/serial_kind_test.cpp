// Kinds 4 and 1 on Windows through ports the runner maps in the test prefix: COM1 is one end
// of a pseudo-terminal pair, COM2 the other end, where the test reads what came down the line.
#include <windows.h>

#include "endpoints.h"
#include "kovaport.h"

namespace kovaport::test {
namespace {

// The other end of the line, opened by the test itself.
class PeerLine {
 public:
  explicit PeerLine(const std::string& name) {
    handle_ = CreateFileA(("\\\\.\\" + name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                          OPEN_EXISTING, 0, nullptr);
    COMMTIMEOUTS waits{MAXDWORD, MAXDWORD, 200, 0, 0};
    if (handle_ != INVALID_HANDLE_VALUE) SetCommTimeouts(handle_, &waits);
  }
  ~PeerLine() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  bool open() const { return handle_ != INVALID_HANDLE_VALUE; }
  // What came, at least `count` bytes if they come within a few seconds.
  std::string take(size_t count) {
    std::string got;
    const int64_t deadline = now_ms() + 5000;
    while (got.size() < count && now_ms() < deadline) {
      char buffer[4096];
      DWORD read = 0;
      if (!ReadFile(handle_, buffer, sizeof buffer, &read, nullptr)) break;
      got.append(buffer, read);
    }
    return got;
  }

 private:
  HANDLE handle_;
};

class SerialKind : public PortTest {
 protected:
  void TearDown() override {
    PortTest::TearDown();
    PortSetSerial(0, 0, 0, 0, 0, 0, 0);
  }
  uint32_t write(const std::string& bytes, int mode = 1) {
    return PortWrite(1, static_cast<uint32_t>(bytes.size()), bytes.data(), mode);
  }
};

TEST_F(SerialKind, JobArrivesWholeWithTheSettingsOfTheLine) {
  REQUIRE_STAGED(peer, "KOVAPORT_TEST_COM_PEER");
  PeerLine line(peer);
  ASSERT_TRUE(line.open());
  // 19200 baud, two stop bits, XON/XOFF. A pseudo-terminal keeps 8 data bits without parity
  // whatever it is set to, so those are not read back here.
  ASSERT_EQ(PortSetSerial(8, 8, 0, 2, 0, 0, 1), KOVAPORT_OK);
  ASSERT_EQ(PortOpen(KOVAPORT_KIND_COM1, nullptr, 0, 0, 0, 0, 0, 0, 0, 1), KOVAPORT_OK)
      << (messages.empty() ? "" : messages[0]);
  std::string job;
  for (int label = 0; label < 200; ++label)
    job += "N\r\nA10,10,0,1,1,1,N,\"" + std::to_string(label) + "\"\r\nP1\r\n";
  EXPECT_EQ(write(job), job.size());
  EXPECT_EQ(line.take(job.size()), job);
  PortClose();
  // The settings stay on the line: read back through a handle of the test's own.
  const HANDLE com1 = CreateFileA("\\\\.\\COM1", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(com1, INVALID_HANDLE_VALUE);
  DCB settings{};
  settings.DCBlength = sizeof settings;
  ASSERT_TRUE(GetCommState(com1, &settings));
  CloseHandle(com1);
  EXPECT_EQ(settings.BaudRate, 19200u);
  EXPECT_EQ(settings.StopBits, TWOSTOPBITS);
  EXPECT_TRUE(settings.fOutX);
  EXPECT_TRUE(settings.fInX);
}

TEST_F(SerialKind, ReadWaitsTheReadTimeoutAndGivesWhatCame) {
  REQUIRE_STAGED(peer, "KOVAPORT_TEST_COM_PEER");
  PeerLine line(peer);
  ASSERT_TRUE(line.open());
  PortSetTimeouts(0, 0, 300, 0, 0);
  ASSERT_EQ(PortOpen(KOVAPORT_KIND_COM1, nullptr, 0, 0, 0, 0, 0, 0, 0, 1), KOVAPORT_OK);
  char answer[16] = {};
  const int64_t start = now_ms();
  EXPECT_EQ(PortRead(answer, sizeof answer), 0);
  const int64_t took = now_ms() - start;
  EXPECT_GE(took, 250);
  EXPECT_LT(took, 3000);
}

TEST_F(SerialKind, SettingsOutOfRangeChangeNothing) {
  EXPECT_EQ(PortSetSerial(16, 0, 0, 0, 0, 0, 0), KOVAPORT_E_SERIAL_SETTINGS);
  EXPECT_EQ(PortSetSerial(0, 6, 0, 0, 0, 0, 0), KOVAPORT_E_SERIAL_SETTINGS);
}

TEST_F(SerialKind, PortThatIsNotThereFailsTheOpen) {
  EXPECT_EQ(PortOpen(KOVAPORT_KIND_COM1, "COM77", 0, 0, 0, 0, 0, 0, 0, 1), KOVAPORT_E_NOT_FOUND);
}

}  // namespace
}  // namespace kovaport::test
