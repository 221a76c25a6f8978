// Faults at the far end of each connection kind that one machine can stage, against a
// sequence of labels printed through the library: each label that a print call reported
// printed arrives exactly once and whole, in order, a failed one follows with the next print
// (or is lost with its report when the connection had to be opened again), a print call that
// retries it prints it once and no blank label, none carries another's elements, and each
// failure is reported with its cause.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <thread>

#include "faults/far_end.h"
#include "support/files.h"
#include "winkova.h"

namespace winkova::faults {
namespace {

constexpr int kLabels = 5;
constexpr int kFaultyLabel = 3;
constexpr int kStallMs = 300;

struct Case {
  const char* name;
  std::function<std::unique_ptr<FarEnd>(const std::filesystem::path& dir)> far_end;
  Fault fault;
  int result;          // of the faulty label's print call: 0 or 1000
  const char* cause;   // what its report says, one of several texts separated by '|'
  bool open_again;     // the connection is opened again once the fault is over
  int lines = 60;      // lines of text per label
  bool retry = false;  // the program prints the failed label again with nothing new composed
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::string& describe(std::string& text, const std::vector<int>& labels) {
  for (const int label : labels) text += std::to_string(label) + " ";
  return text;
}

// Composes label `n` of the sequence: its order number on every line, so that a label that
// carried another's elements is seen.
void compose(int n, int lines) {
  K_Set_Labwidth(812);
  for (int line = 0; line < lines; ++line) {
    char text[160];
    std::snprintf(text, sizeof text, "ORDER-%04d line %03d: 12 Harbour Road, Dock %d, pallet %d", n,
                  line, n, line);
    K_Prn_Text(20, 20 + 24 * (line % 40), 0, 2, 1, 1, 'N', text);
  }
}

// The labels whose whole job appears in `pieces`, in order.
std::vector<int> labels_in(const std::vector<std::string>& pieces,
                           const std::vector<std::string>& jobs) {
  std::vector<int> found;
  for (const std::string& piece : pieces) {
    for (size_t at = 0; at < piece.size();) {
      bool matched = false;
      for (size_t label = 0; label < jobs.size() && !matched; ++label) {
        const std::string& job = jobs[label];
        if (piece.compare(at, job.size(), job) == 0) {
          found.push_back(static_cast<int>(label) + 1);
          at += job.size();
          matched = true;
        }
      }
      if (!matched) ++at;
    }
  }
  return found;
}

bool names_cause(const std::string& text, const std::string& causes) {
  for (size_t from = 0;;) {
    const size_t bar = causes.find('|', from);
    if (text.find(causes.substr(from, bar - from)) != std::string::npos) return true;
    if (bar == std::string::npos) return false;
    from = bar + 1;
  }
}

class Faults : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/winkova-faults-XXXXXX";
    dir_ = mkdtemp(pattern);
    KovaSetMessageBoxHandler(&record_box, &boxes_);
    // Each label's job as a printer gets it when nothing goes wrong.
    for (int n = 1; n <= kLabels; ++n) {
      const std::string clean = (dir_ / "clean.prn").string();
      ASSERT_EQ(K_CreatePrn(10, clean.c_str()), 0);
      compose(n, GetParam().lines);
      ASSERT_EQ(K_Print_Out(1), 0);
      K_ClosePrn();
      jobs_.push_back(winkova::test::read_file(clean));
    }
    K_Set_CommTimeout(0, kStallMs);
  }
  void TearDown() override {
    K_ClosePrn();
    K_Set_CommTimeout(0, 30000);
    KovaSetMessageBoxHandler(nullptr, nullptr);
    std::filesystem::remove_all(dir_);
  }

  static void record_box(void* user, const char* title, const char* text, int) {
    static_cast<std::vector<std::string>*>(user)->push_back(std::string(title) + ": " + text);
  }

  std::filesystem::path dir_;
  std::vector<std::string> jobs_;
  std::vector<std::string> boxes_;
};

TEST_P(Faults, EachLabelArrivesOnceWholeAndInOrderAndEachFailureSaysWhy) {
  const Case& c = GetParam();
  std::unique_ptr<FarEnd> printer = c.far_end(dir_);
  if (printer->name().empty()) {
    GTEST_SKIP() << "the print service is not running (scripts/start-test-services starts it)";
  }
  ASSERT_EQ(K_CreatePrn(printer->selection(), printer->name().c_str()), 0);

  std::vector<int> expected, waiting;  // reported printed; failed and still queued
  size_t expected_bytes = 0;
  for (int n = 1; n <= kLabels; ++n) {
    SCOPED_TRACE("label " + std::to_string(n));
    compose(n, c.lines);
    const bool faulty = n == kFaultyLabel;
    if (faulty) {
      printer->inject(c.fault);
      if (c.open_again) {
        ASSERT_EQ(K_CreatePrn(printer->selection(), printer->name().c_str()), 0);
        compose(n, c.lines);
      }
      boxes_.clear();
    }
    const int result = K_Print_Out(1);
    EXPECT_EQ(result, faulty ? c.result : 0);
    if (result == 0) {
      waiting.push_back(n);
      expected.insert(expected.end(), waiting.begin(), waiting.end());
      waiting.clear();
    } else {
      waiting.push_back(n);
      ASSERT_FALSE(boxes_.empty()) << "a failed print is reported";
      EXPECT_TRUE(names_cause(boxes_.back(), c.cause)) << boxes_.back();
    }
    if (faulty) {
      printer->clear();
      if (c.open_again) {
        // A connection opened again starts afresh: what was queued on the old one is gone.
        ASSERT_EQ(K_CreatePrn(printer->selection(), printer->name().c_str()), 0);
        waiting.clear();
      }
      if (c.retry) {
        // Sends the failed label, once, and no blank label after it.
        EXPECT_EQ(K_Print_Out(1), 0);
        expected.insert(expected.end(), waiting.begin(), waiting.end());
        waiting.clear();
      }
    }
  }
  K_ClosePrn();
  for (const int label : expected) expected_bytes += jobs_[static_cast<size_t>(label) - 1].size();
  // Once the bytes of the expected labels are there, until nothing more comes.
  std::vector<std::string> pieces = printer->arrived(expected_bytes);
  for (int quiet = 0; quiet < 100; ++quiet) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::vector<std::string> again = printer->arrived(0);
    if (again == pieces) break;
    pieces = std::move(again);
  }
  const std::vector<int> arrived = labels_in(pieces, jobs_);
  size_t prints = 0;  // print lines: a blank label would have one of its own
  for (const std::string& piece : pieces) {
    for (size_t at = piece.find("\r\nP1\r\n"); at != std::string::npos;
         at = piece.find("\r\nP1\r\n", at + 1)) {
      ++prints;
    }
  }
  EXPECT_EQ(prints, expected.size());
  std::string want, got;
  EXPECT_EQ(arrived, expected) << "expected labels " << describe(want, expected) << "got "
                               << describe(got, arrived);
}

std::unique_ptr<FarEnd> tcp(const std::filesystem::path&) { return std::make_unique<TcpPrinter>(); }
std::unique_ptr<FarEnd> fifo(const std::filesystem::path& dir) {
  return std::make_unique<FifoPrinter>((dir / "fifo").string());
}
std::unique_ptr<FarEnd> serial(const std::filesystem::path&) {
  return std::make_unique<PtyPrinter>(4);
}
std::unique_ptr<FarEnd> node(const std::filesystem::path&) {
  return std::make_unique<PtyPrinter>(0);
}
std::unique_ptr<FarEnd> queue(const std::filesystem::path&) {
  return std::make_unique<QueuePrinter>();
}
std::unique_ptr<FarEnd> file(const std::filesystem::path& dir) {
  return std::make_unique<FilePrinter>((dir / "labels.prn").string());
}

// Labels of this many lines are larger than what a pseudo-terminal holds unread, and than the
// window of the network printer: a printer that stops reading leaves the job on the way.
constexpr int kLineFilling = 1500;
constexpr int kWindowFilling = 400;

const Case kCases[] = {
    {"File", file, Fault::none, 0, "", false},
    {"FileOnAFullDisk", file, Fault::goes_away, KOVA_E_SHORT_WRITE, "No space left", true},
    {"Fifo", fifo, Fault::none, 0, "", false},
    {"FifoReaderStops", fifo, Fault::stops_reading, KOVA_E_SHORT_WRITE, "took no data", false},
    {"FifoReaderStopsAndTheLabelIsRetried", fifo, Fault::stops_reading, KOVA_E_SHORT_WRITE,
     "took no data", false, 60, true},
    {"FifoReaderGoesAway", fifo, Fault::goes_away, KOVA_E_SHORT_WRITE, "Broken pipe", false},
    {"SerialLine", serial, Fault::none, 0, "", false},
    {"SerialLineStopsReading", serial, Fault::stops_reading, KOVA_E_SHORT_WRITE, "took no data",
     false, kLineFilling},
    {"SerialLineStopsReadingAndTheLabelIsRetried", serial, Fault::stops_reading, KOVA_E_SHORT_WRITE,
     "took no data", false, kLineFilling, true},
    {"SerialLineHangsUpMidJob", serial, Fault::goes_away, KOVA_E_SHORT_WRITE, "Input/output error",
     true, kLineFilling},
    {"PrinterNodeStopsReading", node, Fault::stops_reading, KOVA_E_SHORT_WRITE, "took no data",
     false, kLineFilling},
    {"PrinterNodeGoesAwayMidJob", node, Fault::goes_away, KOVA_E_SHORT_WRITE, "Input/output error",
     true, kLineFilling},
    {"Network", tcp, Fault::none, 0, "", false},
    {"NetworkPrinterClosesMidJob", tcp, Fault::closes_mid_job, KOVA_E_SHORT_WRITE,
     "reset|Broken pipe|without reading", false, kWindowFilling},
    {"NetworkPrinterStopsReading", tcp, Fault::stops_reading, KOVA_E_SHORT_WRITE, "took no data",
     false, kWindowFilling},
    {"NetworkPrinterStopsReadingAndTheLabelIsRetried", tcp, Fault::stops_reading,
     KOVA_E_SHORT_WRITE, "took no data", false, kWindowFilling, true},
    {"NetworkPrinterRefuses", tcp, Fault::refuses, KOVA_E_SHORT_WRITE, "refused", false},
    {"NetworkPrinterGoneBetweenJobs", tcp, Fault::gone_between_jobs, 0, "", false},
    {"Queue", queue, Fault::none, 0, "", false},
    {"QueueDeleted", queue, Fault::goes_away, KOVA_E_SHORT_WRITE, "queue", false},
};

INSTANTIATE_TEST_SUITE_P(Kinds, Faults, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace winkova::faults
