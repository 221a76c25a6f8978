// Connections through libwinkova.so and the real port library: files, a TCP printer on the
// loopback, printers that fail in the middle of a job, and raw data both ways.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "integration/integration_test.h"
#include "integration/tcp_listener.h"
#include "integration/usb_printer_tree.h"
#include "kovaport.h"
#include "support/dns_sd_publisher.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using namespace std::chrono_literals;

class Connections : public IntegrationTest {
 protected:
  std::string path(const char* name) const { return IntegrationTest::path(name).string(); }

  // Queues `bytes` ahead of the next job, so that the job is that large.
  static void queue(const std::string& bytes) {
    ASSERT_EQ(K_WriteData(0, bytes.data(), static_cast<uint32_t>(bytes.size())), 0);
  }
};

TEST_F(Connections, FileTypesCreateOrAppendAndAMissingDeviceIsNotCreated) {
  // Type 3 creates the file; type 0 only opens what exists, and writes behind its content.
  ASSERT_EQ(K_CreatePort(3, 0, path("label.prn").c_str()), 0);
  ASSERT_EQ(K_Set_Prncomport(96, 'N', 8, 1), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  ASSERT_EQ(K_CreatePort(0, 0, path("label.prn").c_str()), 0);
  ASSERT_EQ(K_Print_MCopy(1, 2), 0);
  K_ClosePrn();
  EXPECT_EQ(read_file(path("label.prn")), "N\r\nY96,N,8,1\r\nP1\r\nP1,2\r\n");
  EXPECT_TRUE(boxes_.empty());

  EXPECT_EQ(K_CreatePort(0, 0, path("missing").c_str()), KOVA_E_PORT_NOT_FOUND);
  EXPECT_FALSE(std::filesystem::exists(path("missing")));
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].title, "PortOpen()");
  EXPECT_EQ(boxes_[1].title, "K_CreatePort()");
  EXPECT_EQ(boxes_[1].text, "The port open failed.");
}

TEST_F(Connections, JobsReachATcpPrinter) {
  TcpListener printer;
  ASSERT_EQ(K_CreatePort(5, 0, printer.address().c_str()), 0);
  ASSERT_EQ(K_Error_Reporting('s'), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  ASSERT_EQ(K_Print_MCopy(2, 3), 0);
  EXPECT_EQ(printer.wait_for(17), "N\r\nUS\r\nP1\r\nP2,3\r\n");
  EXPECT_TRUE(boxes_.empty());
}

// A printer that hangs up in the middle of a job, or stops reading until the stall timeout,
// and then reads again: the failed job stays queued whole and its label is finished, so the
// next order follows it with only its own text, and a retry with nothing composed sends the
// queued job alone. What the failed connection took first is a part of the same job.
TEST_F(Connections, FailedJobArrivesOnceAndTheNextLabelCarriesOnlyItsOwnElements) {
  struct Case {
    const char* name;
    bool stall;  // stops reading (else hangs up after 1000 bytes)
    bool retry;  // nothing composed after the failure (else the next order)
  };
  const std::string download(1 << 20, 'g');
  const std::string order1 = "N\r\nA10,10,0,3,1,1,N,\"ORDER-1\"\r\nP1\r\n";
  const std::string order2 = "N\r\nA10,10,0,3,1,1,N,\"ORDER-2\"\r\nP1\r\n";
  for (const Case& c :
       {Case{"hang up, next order", false, false}, Case{"hang up, retry", false, true},
        Case{"stall, next order", true, false}, Case{"stall, retry", true, true}}) {
    SCOPED_TRACE(c.name);
    K_Set_CommTimeout(0, 300);
    TcpListener printer(c.stall ? TcpListener::Mode::kStall : TcpListener::Mode::kRead);
    if (!c.stall) printer.hang_up_after(1000);
    ASSERT_EQ(K_CreatePort(5, 0, printer.address().c_str()), 0);
    queue(download);
    ASSERT_EQ(K_Prn_Text(10, 10, 0, 3, 1, 1, 'N', "ORDER-1"), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(K_Print_Out(1), KOVA_E_SHORT_WRITE);
    if (c.stall) {
      EXPECT_GE(std::chrono::steady_clock::now() - start, 250ms);
    }
    ASSERT_FALSE(boxes_.empty());

    printer.set_mode(TcpListener::Mode::kRead);
    printer.hang_up_after(0);
    if (!c.retry) {
      ASSERT_EQ(K_Prn_Text(10, 10, 0, 3, 1, 1, 'N', "ORDER-2"), 0);
    }
    ASSERT_EQ(K_Print_Out(1), 0);
    K_ClosePrn();
    const std::string whole = download + order1 + (c.retry ? "" : order2);
    std::string got = printer.wait_for(whole.size());
    for (int i = 0; i < 100 && !got.ends_with(whole); ++i)
      got = printer.wait_for(got.size() + 1, 50);
    EXPECT_TRUE(got.ends_with(whole)) << got.size() << " bytes received";
    EXPECT_TRUE(download.starts_with(got.substr(0, got.size() - whole.size())));
    EXPECT_EQ(printer.connections(), 2);
    boxes_.clear();
  }
}

TEST_F(Connections, RefusedAddressGivesThePortsCodeAndBothWarnings) {
  int port = 0;
  {
    TcpListener gone;
    port = gone.port();
  }
  const std::string address = "127.0.0.1:" + std::to_string(port);
  EXPECT_EQ(K_CreatePort(5, 0, address.c_str()), KOVA_E_PORT_REFUSED);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].title, "PortOpen()");
  EXPECT_NE(boxes_[0].text.find(PortErrorText(KOVAPORT_E_REFUSED)), std::string::npos)
      << boxes_[0].text;
  EXPECT_EQ(boxes_[1].title, "K_CreatePort()");
  EXPECT_EQ(boxes_[1].text, "The port open failed.");
}

TEST_F(Connections, RawDataAndAnswersTravelBothWays) {
  TcpListener printer;
  printer.reply_with("READY\r\n");
  ASSERT_EQ(K_CreatePort(5, 0, printer.address().c_str()), 0);
  ASSERT_EQ(K_WriteData(1, "~!S\r\n", 5), 0);
  char answer[16] = {};
  EXPECT_EQ(K_ReadData(answer, 3, 5000), 3u);
  EXPECT_EQ(std::string(answer, 3), "REA");
  EXPECT_EQ(K_GetPrinterResponse(answer, sizeof answer), 4);
  EXPECT_EQ(std::string(answer, 4), "DY\r\n");
  // Nothing more comes: the polling read gives up after its timeout with what it has.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(K_ReadData(answer, 4, 100), 0u);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 99ms);  // ticks are whole milliseconds
  ASSERT_EQ(K_TFeedTest(), 0);
  EXPECT_EQ(printer.wait_for(12),
            "~!S\r\n\x1b"
            "KIMT\r\n");
}

TEST_F(Connections, UsbPrintersAreListedDescribedAndOpenedByNumber) {
  std::string printed;
  {
    UsbPrinterTree usb;
    if (!usb.unavailable().empty()) GTEST_SKIP() << usb.unavailable();
    usb.add(0, "MFG:Acme;CMD:KOVA;MDL:LP 2844;");
    usb.add(3, "MFG:Kova;MDL:K-4;");
    const std::string list = "Acme LP 2844\nKova K-4";
    ASSERT_EQ(K_GetUSBBufferLen(), static_cast<int>(list.size()));
    std::string names(list.size() + 4, '#');
    ASSERT_EQ(K_EnumUSB(names.data()), 0);
    EXPECT_EQ(names, list + '\0' + "###");

    char name[32] = {}, path[32] = {};
    int name_len = sizeof name, path_len = sizeof path;
    ASSERT_EQ(K_GetUSBDeviceInfo(2, name, &name_len, path, &path_len), 0);
    EXPECT_STREQ(name, "Kova K-4");
    EXPECT_EQ(name_len, 8);
    EXPECT_EQ(path, UsbPrinterTree::node(3));
    EXPECT_EQ(path_len, 12);

    ASSERT_EQ(K_CreateUSBPort(2), 0);
    ASSERT_EQ(K_Print_Out(1), 0);
    K_ClosePrn();
    printed = read_file(UsbPrinterTree::node(3));
    EXPECT_EQ(read_file(UsbPrinterTree::node(0)), "");
    EXPECT_EQ(K_CreateUSBPort(3), KOVA_E_USB_NUMBER);
  }
  EXPECT_EQ(printed, "N\r\nP1\r\n");
  K_GetUSBBufferLen();  // the printers of the real system again
}

// The number of `name` in a line-feed separated list (from 1), or 0.
int number_in(const std::string& list, const std::string& name) {
  int number = 1;
  for (size_t start = 0; start <= list.size(); ++number) {
    const size_t end = std::min(list.find('\n', start), list.size());
    if (list.compare(start, end - start, name) == 0) return number;
    start = end + 1;
  }
  return 0;
}

TEST_F(Connections, PublishedNetworkPrinterIsListedAndPrintedToByNumber) {
  TcpListener printer;
  const std::string name = "Winkova Test Printer " + std::to_string(getpid());
  DnsSdPublisher publisher(name, printer.port());
  if (!publisher.established()) {
    if (in_ci()) FAIL() << "the Avahi daemon is not running: " << publisher.said();
    GTEST_SKIP() << "the Avahi daemon is not running (scripts/start-test-services starts it)";
  }
  // A browse is bounded in time, so a service announced a moment ago may need another.
  std::string names;
  int number = 0;
  for (int tries = 0; tries < 3 && number == 0; ++tries) {
    const int length = K_GetNetPrinterBufferLen();
    if (length <= 0) continue;
    names.assign(static_cast<size_t>(length) + 1, '#');
    ASSERT_EQ(K_EnumNetPrinter(names.data()), 0);
    ASSERT_EQ(names.back(), '\0');
    names.pop_back();
    number = number_in(names, name);
  }
  ASSERT_GT(number, 0) << "listed: " << names;
  ASSERT_EQ(K_CreateNetPort(number), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  EXPECT_EQ(printer.wait_for(7), "N\r\nP1\r\n");
  EXPECT_TRUE(boxes_.empty());
}

// Reads from `fd` until `count` bytes have come or nothing has come for `quiet`.
std::string read_from(int fd, size_t count, std::chrono::milliseconds quiet = 5s) {
  std::string got;
  for (auto last = std::chrono::steady_clock::now();
       got.size() < count && std::chrono::steady_clock::now() - last < quiet;) {
    pollfd wait{fd, POLLIN, 0};
    if (poll(&wait, 1, 50) <= 0) continue;
    char chunk[65536];
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    got.append(chunk, static_cast<size_t>(n));
    last = std::chrono::steady_clock::now();
  }
  return got;
}

// Type 2 opens the port library's kind given as nPort: here serial kind 4 on the line named,
// with the host settings given before.
// A serial line that stops reading until the stall timeout and then reads again: as with the
// network printers, the failed job stays queued whole and arrives once, and the next label
// carries only its own elements. What the line took first is a part of the same job.
TEST_F(Connections, SerialLineThatStopsReadingGetsEachLabelOnce) {
  const std::string download(1 << 20, 'g');
  const std::string order1 = "N\r\nA10,10,0,3,1,1,N,\"ORDER-1\"\r\nP1\r\n";
  const std::string order2 = "N\r\nA10,10,0,3,1,1,N,\"ORDER-2\"\r\nP1\r\n";
  for (bool retry : {false, true}) {
    SCOPED_TRACE(retry ? "retry" : "next order");
    int master = -1, line = -1;
    char name[128] = {};
    ASSERT_EQ(openpty(&master, &line, name, nullptr, nullptr), 0);
    K_Set_CommTimeout(0, 300);
    ASSERT_EQ(K_CreatePort(2, KOVAPORT_KIND_COM1, name), 0);
    queue(download);
    ASSERT_EQ(K_Prn_Text(10, 10, 0, 3, 1, 1, 'N', "ORDER-1"), 0);
    EXPECT_EQ(K_Print_Out(1), KOVA_E_SHORT_WRITE);

    // The line reads again: everything that comes until it has been quiet for a second.
    std::string got;
    std::thread reader([&] { got = read_from(master, SIZE_MAX, 1s); });
    if (!retry) {
      ASSERT_EQ(K_Prn_Text(10, 10, 0, 3, 1, 1, 'N', "ORDER-2"), 0);
    }
    EXPECT_EQ(K_Print_Out(1), 0);
    reader.join();
    K_ClosePrn();
    const std::string whole = download + order1 + (retry ? "" : order2);
    EXPECT_TRUE(got.ends_with(whole)) << got.size() << " bytes received";
    EXPECT_TRUE(got.size() >= whole.size() &&
                download.starts_with(got.substr(0, got.size() - whole.size())));
    close(line);
    close(master);
    boxes_.clear();
  }
}

TEST_F(Connections, HostSerialSettingsReachTheLineAndTheJobGoesOut) {
  int master = -1, line = -1;
  char name[128] = {};
  ASSERT_EQ(openpty(&master, &line, name, nullptr, nullptr), 0);
  // 19200 baud (index 8), 7 data bits, even parity, 2 stop bits, RTS/CTS.
  ASSERT_EQ(K_Set_Prncomport_PC(8, 7, 2, 2, 0, 1, 0), 0);
  ASSERT_EQ(K_CreatePort(2, KOVAPORT_KIND_COM1, name), 0);
  termios seen{};
  ASSERT_EQ(tcgetattr(line, &seen), 0);
  // A pseudo-terminal always keeps 8 bits without parity; speed, stop bits and flow
  // control it keeps as set.
  EXPECT_EQ(cfgetospeed(&seen), static_cast<speed_t>(B19200));
  EXPECT_TRUE(seen.c_cflag & CSTOPB);
  EXPECT_TRUE(seen.c_cflag & CRTSCTS);
  EXPECT_FALSE(seen.c_iflag & (IXON | IXOFF));

  ASSERT_EQ(K_Set_Prncomport(19, 'E', 7, 2), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  EXPECT_EQ(read_from(master, 18), "N\r\nY19,E,7,2\r\nP1\r\n");
  K_ClosePrn();
  K_Set_Prncomport_PC(0, 0, 0, 0, 0, 0, 0);  // the port library's defaults for later opens
  close(line);
  close(master);
}

TEST_F(Connections, PrintQueueTakesTheJobAndAMissingQueueFailsTheOpen) {
  const char* queue = std::getenv("KOVAPORT_TEST_QUEUE");
  const char* file = std::getenv("KOVAPORT_TEST_QUEUE_FILE");
  if (!queue || !file) {
    if (in_ci()) FAIL() << "the print service with its test queue is not running";
    GTEST_SKIP() << "no print service with a test queue (scripts/start-test-services starts it)";
  }
  ASSERT_EQ(K_CreatePort(6, 0, queue), 0);
  // Tests run side by side on the one queue: this job carries this process's number.
  const std::string tag = "winkova queue " + std::to_string(getpid());
  ASSERT_EQ(K_Prn_Text(10, 10, 0, 1, 1, 1, 'N', tag.c_str()), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  const std::string job = "N\r\nA10,10,0,1,1,1,N,\"" + tag + "\"\r\nP1\r\n";
  std::string printed;
  for (int tries = 0; tries < 200 && printed.find(job) == std::string::npos; ++tries) {
    std::this_thread::sleep_for(50ms);
    printed = read_file(file);
  }
  EXPECT_NE(printed.find(job), std::string::npos) << printed;
  EXPECT_TRUE(boxes_.empty());

  EXPECT_EQ(K_CreatePort(6, 0, "winkova-no-such-queue"), KOVA_E_PORT_NOT_FOUND);
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(boxes_.back().title, "K_CreatePort()");
  EXPECT_EQ(boxes_.back().text, "The port open failed.");
}

}  // namespace
}  // namespace winkova::test
