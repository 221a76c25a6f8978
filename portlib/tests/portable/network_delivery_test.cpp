// Kind 13's two delivery modes against printers on the loopback that behave as real ones do:
// each row of the promise in docs/port-library.md. Acknowledged: no job ever prints twice, and
// one that did not print was reported. Confirmed: a job that counts was read whole, one that
// was not read is reported, and sending it again prints it once. The same rows run on Linux and,
// through Winsock, under Wine.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <regex>
#include <set>

#include "endpoints.h"
#include "kovaport.h"

namespace kovaport::test {
namespace {

constexpr int kAcknowledged = KOVAPORT_DELIVERY_ACKNOWLEDGED;
constexpr int kConfirmed = KOVAPORT_DELIVERY_CONFIRMED;

std::string job(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "N\r\nP%04d\r\n", n);
  return text;
}
const size_t kJobSize = job(0).size();

// How often each job came whole in what the printer read.
std::map<int, int> printed(const std::string& received) {
  std::map<int, int> times;
  const std::regex label("N\r\nP([0-9]{4})\r\n");
  for (auto at = std::sregex_iterator(received.begin(), received.end(), label);
       at != std::sregex_iterator(); ++at) {
    ++times[std::stoi((*at)[1])];
  }
  return times;
}

class Delivery : public PortTest {
 protected:
  void start(const FakePrinter& printer, int mode, int stall_ms = 30000) {
    PortSetTimeouts(0, 0, 0, 1000, stall_ms);
    ASSERT_EQ(PortSetNetworkDelivery(mode), kAcknowledged);
    ASSERT_EQ(PortOpen(KOVAPORT_KIND_NETWORK, printer.name().c_str(), 0, 0, 0, 0, 0, 0, 0, 1), 0);
  }
  void TearDown() override {
    PortTest::TearDown();
    PortSetNetworkDelivery(kAcknowledged);
  }
  // Skips a confirmed row that needs a reset told apart from a close, where the system cannot.
  bool cannot_tell_reset(int mode) {
    return mode == kConfirmed && reset_after_half_close_reads_as_close();
  }
  uint32_t write(int n) {
    const std::string bytes = job(n);
    return PortWrite(static_cast<uint16_t>(n), static_cast<uint32_t>(bytes.size()), bytes.data(),
                     0);
  }
  // Acknowledged mode's promise over jobs 1 to `jobs`: none printed twice, and each one that
  // did not print reported. Gives how often each printed.
  std::map<int, int> expect_promise(const std::string& received, int jobs) const {
    const std::map<int, int> times = printed(received);
    const std::set<int> named = reported();
    for (int n = 1; n <= jobs; ++n) {
      const int count = times.contains(n) ? times.at(n) : 0;
      EXPECT_LE(count, 1) << "job " << n << " printed twice";
      if (count == 0) {
        EXPECT_TRUE(named.contains(n)) << "job " << n << " lost unreported";
      }
    }
    return times;
  }
  // The jobs that the reports of unconfirmed jobs named.
  std::set<int> reported() const {
    std::set<int> jobs;
    const std::regex named("carried jobs? ([0-9]+)(?: to ([0-9]+))?");
    for (const std::string& message : messages) {
      std::smatch found;
      if (!std::regex_search(message, found, named)) continue;
      const int first = std::stoi(found[1]);
      const int last = found[2].matched ? std::stoi(found[2]) : first;
      for (int n = first; n <= last; ++n) jobs.insert(n);
    }
    return jobs;
  }
};

std::string mode_name(int mode) { return mode == kConfirmed ? "Confirmed" : "Acknowledged"; }

// Printers that read each job: one that reads everything and closes when the host does, and
// one that closes after each job. The jobs follow each other at once, often before the
// printer's close of the last one has come back.
struct Reader {
  const char* name;
  size_t close_after;
};

class ReadingPrinters : public Delivery,
                        public ::testing::WithParamInterface<std::tuple<Reader, int>> {};

TEST_P(ReadingPrinters, JobsBackToBackPrintOnceOrAreReported) {
  const auto [reader, mode] = GetParam();
  FakePrinter printer("127.0.0.1", {.close_after = reader.close_after});
  start(printer, mode);
  constexpr int kJobs = 50;
  for (int n = 1; n <= kJobs; ++n) EXPECT_EQ(write(n), kJobSize) << n;
  // The printer's end of the first connection comes before the close, which reports it (a
  // reset after the close is never seen).
  if (reader.close_after) printer.received(1);
  PortClose();
  const std::map<int, int> times = expect_promise(printer.all_received(), kJobs);
  if (mode == kConfirmed || reader.close_after == 0) {
    EXPECT_EQ(times.size(), static_cast<size_t>(kJobs));
    EXPECT_TRUE(messages.empty()) << messages.front();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Loopback, ReadingPrinters,
    ::testing::Combine(::testing::Values(Reader{"ReadsEverything", 0},
                                         Reader{"ClosesAfterEachJob", kJobSize}),
                       ::testing::Values(kAcknowledged, kConfirmed)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + mode_name(std::get<1>(info.param));
    });

// A printer that takes the bytes into its system and, this many milliseconds later, resets
// the connection without having read them; the next connection it reads.
class ResetsUnread : public Delivery, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(ResetsUnread, LostJobsAreReportedAndNeverSentTwice) {
  const auto [delay_ms, mode] = GetParam();
  if (cannot_tell_reset(mode)) GTEST_SKIP() << "a reset after the half-close reads as a close";
  FakePrinter printer("127.0.0.1", {.reset_unread_after_ms = delay_ms, .misbehaving = 1});
  start(printer, mode);
  if (mode == kAcknowledged) {
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(write(n), kJobSize);
    ASSERT_FALSE(printer.received(1).empty());  // the reset is behind us
    EXPECT_EQ(write(4), kJobSize);
    PortClose();
    const std::map<int, int> times = expect_promise(printer.all_received(), 4);
    EXPECT_TRUE(reported().contains(1));
    EXPECT_EQ(times.at(4), 1);
  } else {
    EXPECT_EQ(write(1), 0u);
    EXPECT_EQ(PortLastError(), KOVAPORT_E_IO);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("reset the connection"), std::string::npos) << messages[0];
    EXPECT_EQ(write(1), kJobSize);
    PortClose();
    EXPECT_EQ(printed(printer.all_received()), (std::map<int, int>{{1, 1}}));
  }
}

INSTANTIATE_TEST_SUITE_P(Loopback, ResetsUnread,
                         ::testing::Combine(::testing::Values(2, 30, 200, 1000),
                                            ::testing::Values(kAcknowledged, kConfirmed)),
                         [](const auto& info) {
                           return "After" + std::to_string(std::get<0>(info.param)) + "ms" +
                                  mode_name(std::get<1>(info.param));
                         });

class EachMode : public Delivery, public ::testing::WithParamInterface<int> {};

// A printer that reads each job whole and then resets the connection, as some embedded
// network stacks end every connection. Acknowledged mode reports the reset and sends nothing
// twice; confirmed mode cannot tell such a printer's reset from one that threw the job away,
// and fails every job.
TEST_P(EachMode, PrinterThatReadsWholeThenResets) {
  if (cannot_tell_reset(GetParam()))
    GTEST_SKIP() << "a reset after the half-close reads as a close";
  FakePrinter printer("127.0.0.1", {.close_after = kJobSize, .reset_at_close = true});
  start(printer, GetParam());
  if (GetParam() == kAcknowledged) {
    EXPECT_EQ(write(1), kJobSize);
    ASSERT_FALSE(printer.received(1).empty());
    EXPECT_EQ(write(2), kJobSize);
    EXPECT_EQ(PortLastError(), KOVAPORT_E_UNCONFIRMED);
    EXPECT_EQ(reported(), std::set<int>{1});
    PortClose();
    EXPECT_EQ(printed(printer.all_received()), (std::map<int, int>{{1, 1}, {2, 1}}));
  } else {
    EXPECT_EQ(write(1), 0u);
    EXPECT_EQ(PortLastError(), KOVAPORT_E_IO);
    PortClose();
    EXPECT_EQ(printed(printer.all_received()), (std::map<int, int>{{1, 1}}));
  }
}

// A printer that takes a job into its system and then stops reading; its next connection it
// reads. Acknowledged mode counts what the printer's system took, and reports it once the
// connection has to be dropped; confirmed mode fails the job after the stall timeout.
TEST_P(EachMode, PrinterThatStalls) {
  FakePrinter printer("127.0.0.1", {.never_read = true, .misbehaving = 1});
  start(printer, GetParam(), 200);
  if (GetParam() == kAcknowledged) {
    EXPECT_EQ(write(1), kJobSize);
    const std::string big(16 << 20, 'b');
    EXPECT_LT(PortWrite(2, static_cast<uint32_t>(big.size()), big.data(), 0), big.size());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("took no data for 200 ms"), std::string::npos) << messages[0];
    EXPECT_EQ(reported(), std::set<int>{1});
    EXPECT_EQ(PortWrite(2, static_cast<uint32_t>(big.size()), big.data(), 0), big.size());
    PortClose();
    const std::string received = printer.all_received();
    EXPECT_TRUE(received == big) << received.size() << " bytes";
  } else {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(write(1), 0u);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(190));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("did not close the connection"), std::string::npos) << messages[0];
    EXPECT_EQ(write(1), kJobSize);
    PortClose();
    EXPECT_EQ(printed(printer.all_received()), (std::map<int, int>{{1, 1}}));
  }
}

// A printer that goes away between two jobs (switched off after the first) and comes back.
TEST_P(EachMode, PrinterThatGoesAwayBetweenJobs) {
  auto printer =
      std::make_unique<FakePrinter>("127.0.0.1", FakePrinter::Behaviour{.close_after = kJobSize});
  const int port = printer->port();
  start(*printer, GetParam());
  EXPECT_EQ(write(1), kJobSize);
  EXPECT_EQ(printer->received(1), std::vector<std::string>{job(1)});
  printer.reset();
  EXPECT_EQ(write(2), 0u);
  EXPECT_EQ(PortLastError(), KOVAPORT_E_REFUSED);
  FakePrinter back("127.0.0.1", {.port = port});
  EXPECT_EQ(write(2), kJobSize);
  PortClose();
  EXPECT_EQ(printed(back.all_received()), (std::map<int, int>{{2, 1}}));
  EXPECT_TRUE(reported().empty());
}

INSTANTIATE_TEST_SUITE_P(Loopback, EachMode, ::testing::Values(kAcknowledged, kConfirmed),
                         [](const auto& info) { return mode_name(info.param); });

TEST_F(Delivery, DestinationsDeliveryOptionSetsTheConnectionsMode) {
  FakePrinter printer("127.0.0.1");
  const std::string confirmed = "tcp://" + printer.name() + "?delivery=confirmed";
  ASSERT_EQ(PortOpenDestination(confirmed.c_str()), 0);
  EXPECT_EQ(PortSetNetworkDelivery(kAcknowledged), kConfirmed);
  // Closed while the printer is there: its end waits for the connections it took to end.
  PortClose();
}

TEST_F(Delivery, ModeIsTheConnectionsOwnAndAnUnknownOneChangesNothing) {
  EXPECT_EQ(PortSetNetworkDelivery(kConfirmed), kAcknowledged);
  EXPECT_EQ(PortSetNetworkDelivery(7), -1);
  KovaPortConnection* other = PortConnectionCreate();
  KovaPortConnection* previous = PortConnectionSelect(other);
  EXPECT_EQ(PortSetNetworkDelivery(kAcknowledged), kAcknowledged);
  PortConnectionSelect(previous);
  PortConnectionDestroy(other);
  EXPECT_EQ(PortSetNetworkDelivery(kAcknowledged), kConfirmed);
}

}  // namespace
}  // namespace kovaport::test
