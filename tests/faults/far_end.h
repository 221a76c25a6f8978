// The far ends of the fault tests: a printer at the other end of each connection kind that
// this machine can stage, which keeps what it received and can be made to fail the way real
// printers and lines do.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace winkova::faults {

enum class Fault {
  none,
  closes_mid_job,     // the printer drops the connection in the middle of the next job
  stops_reading,      // the printer takes nothing more (out of paper) until it is cleared
  refuses,            // the printer turns new connections away until it is cleared
  gone_between_jobs,  // the printer closes its connection between two jobs and comes back
  goes_away,          // the reader, the line or the queue is gone, for good
};

// A printer at the far end of one connection.
class FarEnd {
 public:
  virtual ~FarEnd() = default;
  // The K_CreatePrn selection and name that reach it.
  virtual int selection() const = 0;
  virtual std::string name() const = 0;
  virtual void inject(Fault fault) = 0;
  // The fault is over: the printer reads again, takes connections again.
  virtual void clear() = 0;
  // What arrived, each piece in order: one per connection, or the one stream of a line.
  // Waits a while for `bytes` in all to have come.
  virtual std::vector<std::string> arrived(size_t bytes) = 0;
};

// Bytes read by a thread of the far end's own, and whether it reads at the moment.
class Reader {
 public:
  ~Reader();
  // Starts reading `fd`, which the reader closes when it stops.
  void start(int fd);
  void stop();  // closes the descriptor: the far end goes away
  // Stops reading once what came so far is read (the printer took the last job, then stops),
  // or reads again.
  void pause(bool paused);
  std::string bytes();
  // Waits up to a few seconds until `count` bytes have come.
  std::string wait_for(size_t count);

 private:
  void run(int fd);
  std::atomic<bool> pausing_{false};  // asked to stop reading
  std::atomic<bool> paused_{false};   // no longer reading
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string bytes_;
  std::thread thread_;
};

// A network printer on the loopback: one connection at a time, each one's bytes kept.
class TcpPrinter final : public FarEnd {
 public:
  TcpPrinter();
  ~TcpPrinter() override;
  int selection() const override { return 13; }
  std::string name() const override;
  void inject(Fault fault) override;
  void clear() override;
  std::vector<std::string> arrived(size_t bytes) override;

 private:
  void listen_again();
  void drop();  // ends the connection now, between two jobs
  void serve();
  bool serve_connection(int fd);
  int port_ = 0;
  std::atomic<int> listener_{-1};
  std::atomic<bool> stop_{false};
  std::atomic<bool> pausing_{false};
  std::atomic<bool> paused_{false};
  std::atomic<bool> drop_connection_{false};
  std::atomic<size_t> close_after_{0};  // close the connection after this many more bytes
  std::atomic<int> closed_{0};          // connections ended so far
  std::mutex mutex_;
  std::vector<std::string> connections_;
  std::thread thread_;
};

// A FIFO with a reader at its other end.
class FifoPrinter final : public FarEnd {
 public:
  explicit FifoPrinter(const std::string& path);
  ~FifoPrinter() override;
  int selection() const override { return 0; }
  std::string name() const override { return path_; }
  void inject(Fault fault) override;
  void clear() override;
  std::vector<std::string> arrived(size_t bytes) override { return {reader_.wait_for(bytes)}; }

 private:
  void read_again();
  std::string path_;
  bool gone_ = false;
  Reader reader_;
};

// A pseudo-terminal whose slave side stands for a serial line (selection 4 with its name) or a
// printer node (selection 0); the test reads the master side. Going away, the line hangs up in
// the middle of the job being written; once cleared, a new line stands in its place.
class PtyPrinter final : public FarEnd {
 public:
  explicit PtyPrinter(int selection);
  ~PtyPrinter() override;
  int selection() const override { return selection_; }
  std::string name() const override { return node_; }
  void inject(Fault fault) override;
  void clear() override;
  std::vector<std::string> arrived(size_t bytes) override;

 private:
  void open_line();
  int selection_;
  std::string node_;
  std::vector<std::unique_ptr<Reader>> lines_;
  std::thread hang_up_;
};

// A queue of the test print service whose device appends each job to a file. Empty name()
// when the service is not running.
class QueuePrinter final : public FarEnd {
 public:
  QueuePrinter();
  ~QueuePrinter() override;
  bool available() const { return !queue_.empty(); }
  int selection() const override { return 12; }
  std::string name() const override { return queue_; }
  void inject(Fault fault) override;
  void clear() override;
  std::vector<std::string> arrived(size_t bytes) override;

 private:
  bool add();
  std::string server_, queue_, file_;
};

// An existing file, appended to; a full disk is staged as the device that is always full.
class FilePrinter final : public FarEnd {
 public:
  explicit FilePrinter(const std::string& path);
  int selection() const override { return 0; }
  std::string name() const override { return full_ ? "/dev/full" : path_; }
  void inject(Fault fault) override { full_ = fault == Fault::goes_away; }
  void clear() override { full_ = false; }
  std::vector<std::string> arrived(size_t bytes) override;

 private:
  std::string path_;
  bool full_ = false;
};

}  // namespace winkova::faults
