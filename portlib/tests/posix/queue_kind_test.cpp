// Kind 12: jobs through the print service to the test queue, whose device is a file that each
// job is appended to (scripts/start-test-services sets it up).
#include <cups/cups.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "endpoints.h"
#include "kovaport.h"
#include "services.h"

namespace kovaport::test {
namespace {

// The tests judge a job by what lands in the queue's file, which printed polls, because the
// service prints a job some time after it was handed over.
class QueueKind : public PortTest {
 protected:
  void SetUp() override {
    PortTest::SetUp();
    const char* queue = std::getenv("KOVAPORT_TEST_QUEUE");
    const char* file = std::getenv("KOVAPORT_TEST_QUEUE_FILE");
    // The check stands before the assignments because getenv gives null for an unset variable, and
    // a std::string must not be assigned from null.
    KOVAPORT_REQUIRE_SERVICE(queue && file, "the print service with its test queue");
    queue_ = queue;
    file_ = file;
  }
  int open(const char* name) { return PortOpen(KOVAPORT_KIND_QUEUE, name, 0, 0, 0, 0, 0, 0, 0, 1); }
  uint32_t write(uint16_t job, const std::string& bytes, int mode) {
    return PortWrite(job, static_cast<uint32_t>(bytes.size()), bytes.data(), mode);
  }
  // A job of this test's own: tests run side by side on the one queue.
  std::string job_named(const std::string& tag) {
    // The tag tells apart the jobs of one process, and the process number those of tests running
    // at the same time.
    return "N\r\nA1,1,0,1,1,1,N,\"" + tag + " " + std::to_string(getpid()) + "\"\r\nP1\r\n";
  }
  // The queue's file once it holds every one of `jobs`.
  std::string printed(std::initializer_list<std::string> jobs) {
    std::string content;
    // Waits at most about 10 seconds, 200 tries of 50 ms. When time runs out it returns what the
    // file holds by then, so callers have to search the content again.
    for (int tries = 0; tries < 200; ++tries) {
      content = read_file(file_);
      bool all = true;
      for (const std::string& job : jobs) all = all && content.find(job) != std::string::npos;
      if (all) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return content;
  }

  std::string queue_, file_;
};

TEST_F(QueueKind, EachWriteIsOneRawJobTitledWithItsNumber) {
  ASSERT_EQ(open(queue_.c_str()), 0);
  std::string binary = job_named("binary");
  // All 256 byte values, zero and the control characters included, show that nothing on the way
  // filters the job or takes it for text that ends at a zero byte.
  for (int byte = 0; byte < 256; ++byte) binary.push_back(static_cast<char>(byte));
  const std::string second = job_named("second");
  EXPECT_EQ(write(41, binary, 1), binary.size());
  EXPECT_EQ(write(42, second, 0), second.size());
  const std::string content = printed({binary, second});
  ASSERT_NE(content.find(binary), std::string::npos) << "the bytes arrive unchanged";
  EXPECT_LT(content.find(binary), content.find(second));

  cups_job_t* jobs = nullptr;
  // The 0 asks for the jobs of all users, and CUPS_WHICHJOBS_ALL includes finished ones, as both
  // jobs have normally been printed by now. On failure the count is -1, so the loop finds no title
  // and the check below fails.
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue_.c_str(), 0, CUPS_WHICHJOBS_ALL);
  int titled = 0;
  for (int i = 0; i < count; ++i) {
    const std::string title = jobs[i].title;
    if (title == "Job 41" || title == "Job 42") ++titled;
  }
  cupsFreeJobs(count, jobs);
  // At least 2, not exactly 2, because the service may still list jobs with these numbers from
  // earlier runs.
  EXPECT_GE(titled, 2);
  EXPECT_TRUE(messages.empty());
}

TEST_F(QueueKind, WithoutANameTheDefaultQueueTakesTheJob) {
  // The job can only turn up in the file when the test queue is also the service's default queue.
  ASSERT_EQ(open(nullptr), 0);
  const std::string job = job_named("default");
  EXPECT_EQ(write(1, job, 1), job.size());
  EXPECT_NE(printed({job}).find(job), std::string::npos);
}

TEST_F(QueueKind, QueueThatDoesNotExistFailsTheOpen) {
  EXPECT_EQ(open("no-such-queue"), KOVAPORT_E_NOT_FOUND);
  // Counted before the write below, which has no open port and may report a message of its own.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("no-such-queue"), std::string::npos) << messages[0];
  EXPECT_EQ(write(1, "N\r\n", 1), 0u);
}

// Works for any of the list's text getters. The getter has to end its text with a zero byte even
// when it has nothing to give, as the buffer starts uninitialised.
std::string queue_text(int (*text)(int, char*, int), int index) {
  char buffer[512];
  text(index, buffer, sizeof buffer);
  return buffer;
}

TEST_F(QueueKind, TheListHoldsTheTestQueueAsTheDefault) {
  const int count = PortQueueCount();
  ASSERT_GE(count, 1);
  // Stays -1 when no listed name matches, which the assertion after the loop catches before the
  // value serves as an index.
  int test_queue = -1;
  for (int i = 0; i < count; ++i)
    if (queue_text(PortQueueName, i) == queue_) test_queue = i;
  ASSERT_GE(test_queue, 0) << queue_text(PortQueueName, -1);
  EXPECT_EQ(PortQueueDefault(), test_queue);
  // Its device, as the test queue has no description.
  EXPECT_NE(queue_text(PortQueueInfo, test_queue), "");
  EXPECT_EQ(PortQueueProblem(nullptr, 0), 0);
  EXPECT_TRUE(messages.empty());
}

class QueueService : public PortTest {
 protected:
  void TearDown() override {
    // Null brings back the default server. This runs even after a failed assertion, so later tests
    // in the process do not inherit the dead socket path.
    cupsSetServer(nullptr);
    PortTest::TearDown();
  }
};

TEST_F(QueueService, ServiceThatCannotBeReachedFailsTheOpen) {
  TempDir dir;
  // CUPS takes a server name that starts with a slash as a local socket. Nothing exists at this
  // path in the new folder, so connecting fails without any network.
  cupsSetServer(dir.path("no-service.sock").c_str());
  EXPECT_EQ(PortOpen(KOVAPORT_KIND_QUEUE, "any", 0, 0, 0, 0, 0, 0, 0, 1), KOVAPORT_E_QUEUE);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("no-service.sock"), std::string::npos) << messages[0];
}

TEST_F(QueueService, ServiceThatCannotBeReachedListsNoQueueAndSaysWhere) {
  TempDir dir;
  cupsSetServer(dir.path("no-service.sock").c_str());
  // A list that could not be fetched gives -1, which keeps it apart from a service that has 0
  // queues.
  EXPECT_EQ(PortQueueCount(), -1);
  EXPECT_EQ(PortLastError(), KOVAPORT_E_QUEUE);
  char problem[512];
  PortQueueProblem(problem, sizeof problem);
  EXPECT_EQ(std::string(problem),
            "none answers at " + dir.path("no-service.sock") + "; is the print service running?");
  EXPECT_EQ(queue_text(PortQueueName, -1), "");
  EXPECT_EQ(PortQueueDefault(), -1);
  EXPECT_TRUE(messages.empty());  // a list is no failed open: no dialog
}

}  // namespace
}  // namespace kovaport::test
