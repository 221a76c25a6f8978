// Kinds 0 and 10: files, FIFOs and existing nodes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "endpoints.h"
#include "kovaport.h"

namespace kovaport::test {
namespace {

// Every test keeps its files in dir, whose folder goes with the fixture, so no test sees what
// another left behind.
class FileKinds : public PortTest {
 protected:
  int open(int kind, const std::string& name) {
    return PortOpen(kind, name.c_str(), 0, 0, 0, 0, 0, 0, 0, 1);
  }
  uint32_t write(const std::string& bytes, int mode, uint16_t job = 1) {
    return PortWrite(job, static_cast<uint32_t>(bytes.size()), bytes.data(), mode);
  }
  TempDir dir;
};

// The open empties the file once, and each write then goes on at its end: 0 + 7 + 7 gives 14
// bytes, in either write mode.
TEST_F(FileKinds, FileIsTruncatedAtOpenAndTakesEachJobBehindTheLast) {
  const std::string path = dir.path("out.prn");
  write_file(path, "old content");
  ASSERT_EQ(open(KOVAPORT_KIND_FILE, path), 0);
  EXPECT_EQ(write("N\r\nP1\r\n", 0, 1), 7u);
  EXPECT_EQ(write("N\r\nP2\r\n", 1, 2), 7u);
  EXPECT_EQ(read_file(path), "N\r\nP1\r\nN\r\nP2\r\n");
  EXPECT_EQ(PortLastError(), 0);
  EXPECT_TRUE(messages.empty());
}

// The failed open must leave no file at the path, which access checks. With a file there, the open
// keeps its 6 bytes and the write adds 3 behind them.
TEST_F(FileKinds, DeviceIsNeverCreatedNorTruncated) {
  const std::string path = dir.path("node");
  EXPECT_EQ(open(KOVAPORT_KIND_DEVICE, path), KOVAPORT_E_NOT_FOUND);
  EXPECT_NE(access(path.c_str(), F_OK), 0);
  write_file(path, "kept\r\n");
  ASSERT_EQ(open(KOVAPORT_KIND_DEVICE, path), 0);
  EXPECT_EQ(write("N\r\n", 1), 3u);
  EXPECT_EQ(read_file(path), "kept\r\nN\r\n");
}

TEST_F(FileKinds, FifoCarriesTheJobToItsReaderAndSurvivesTheReaderLeaving) {
  const std::string path = dir.path("fifo");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  // The reader comes first, as a FIFO without one cannot be opened for writing without blocking.
  // O_NONBLOCK lets this open return before there is a writer.
  const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(open(KOVAPORT_KIND_DEVICE, path), 0);
  std::string got;
  // The thread has to run before the writes, since a write counts only bytes that were taken out
  // of the pipe. It ends after 10 bytes, 7 from the first job and 3 from the second.
  std::thread drain = read_on_a_thread(reader, got, 10);
  EXPECT_EQ(write("N\r\nP1\r\n", 1), 7u);
  EXPECT_EQ(write("N\r\n", 0), 3u);
  drain.join();
  EXPECT_EQ(got, "N\r\nP1\r\nN\r\n");
  close(reader);
  // The reader is gone: the write fails with a short count instead of ending the process.
  EXPECT_EQ(write("N\r\n", 0), 0u);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Broken pipe"), std::string::npos) << messages[0];
}

TEST_F(FileKinds, FifoNobodyReadsStallsTheWriteInBothModes) {
  const std::string path = dir.path("fifo");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  // The last value is the stall timeout, cut to 100 ms so that each write that gets nowhere ends
  // soon.
  PortSetTimeouts(0, 0, 0, 1000, 100);
  ASSERT_EQ(open(KOVAPORT_KIND_DEVICE, path), 0);
  // Fits the pipe, so it is accepted, but nobody takes it out: not delivered.
  EXPECT_EQ(write("N\r\nP1\r\n", 0), 0u);
  EXPECT_EQ(write("N\r\nP1\r\n", 1), 0u);
  // 4 MiB is far more than a pipe holds by default, so this write stalls with part of the job
  // still unsent.
  const std::string big(4 << 20, 'x');
  EXPECT_LT(write(big, 0), big.size());
  close(reader);
}

TEST_F(FileKinds, JobSentAgainAfterAStallReachesAFifoOnce) {
  // The pipe cannot take back what it holds: the job sent again goes on after it.
  const std::string path = dir.path("fifo");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  PortSetTimeouts(0, 0, 0, 1000, 100);
  ASSERT_EQ(open(KOVAPORT_KIND_DEVICE, path), 0);
  const std::string job = "N\r\nA1,1,0,1,1,1,N,\"ORDER-1\"\r\nP1\r\n";
  EXPECT_EQ(write(job, 0), 0u);
  std::string got;
  // The limit leaves room for a second copy. The job has 33 bytes and next has 7, so 40 arrive
  // where 66 are asked for, and the thread reads on until its time is up. A job sent twice would
  // show in got.
  std::thread drain = read_on_a_thread(reader, got, 2 * job.size());
  // The same bytes under the same job number count as whole once the reader takes the copy already
  // in the pipe.
  EXPECT_EQ(write(job, 0), job.size());
  const std::string next = "N\r\nP2\r\n";
  EXPECT_EQ(write(next, 0), next.size());
  drain.join();
  EXPECT_EQ(got, job + next);
  close(reader);
}

}  // namespace
}  // namespace kovaport::test
