#include "job_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

#include "cli.h"

namespace kova {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

volatile std::sig_atomic_t stops_requested = 0;

// A live job gives the printer up when another job waits and its sender has been quiet this
// long, or the other has waited this long: one slow sender never holds up the others.
constexpr milliseconds kYieldQuiet{250};
constexpr milliseconds kYieldWait{1000};
// With every place taken, a sender quiet this long gives its place to a new one.
constexpr milliseconds kEvictQuiet{250};
// While stopping, a job being received ends once its sender is quiet this long.
constexpr milliseconds kStopQuiet{1000};
// What the printer executes between two looks at the connections.
constexpr size_t kFeedBytes = 1 << 20;
constexpr size_t kReadBytes = 256 << 10;

struct Job {
  uint64_t id = 0;   // names its file while it is received
  int number = 0;    // given when the printer takes it
  std::string stem;  // job-NNNN, likewise
  std::string peer;
  int fd = -1;       // its bytes, written as they come and read by the printer
  std::string path;
  uint64_t kept = 0, fed = 0;
  bool ended = false, cut = false;
  Clock::time_point first_byte, ended_at;
  std::vector<std::string> images;
  ~Job() {
    if (fd >= 0) close(fd);
    if (number == 0) unlink(path.c_str());  // never drawn: its file goes with it
  }
};

struct Connection {
  int fd = -1;
  std::string peer;
  Clock::time_point opened, last_byte;
  uint64_t bytes = 0;
  std::shared_ptr<Job> job;  // what it is sending now
  bool closed = false;       // ended: it goes at the end of the step
  ~Connection() {
    if (fd >= 0) close(fd);
  }
};

std::string peer_of(int fd) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  char text[INET_ADDRSTRLEN] = "?";
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
  return std::string(text) + ":" + std::to_string(ntohs(address.sin_port));
}

std::string wall_clock_now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::string counted(uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Connections beyond the open-file limit cannot be taken: each takes a socket and a file.
size_t connection_bound(size_t wanted) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return std::min<size_t>(wanted, 400);
  if (limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 1 << 16);
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
  }
  const size_t spare = 128;  // the web view, the images being written, the libraries
  const size_t room = limit.rlim_cur > spare * 2 ? (limit.rlim_cur - spare) / 2 : 16;
  return std::min(wanted, room);
}

class Server {
 public:
  Server(int listener, const ServeOptions& options, JobHistory& history, int first_job)
      : listener_(listener),
        options_(options),
        history_(history),
        printer_(options.printer),
        next_number_(first_job),
        spool_(fs::path(options.dir) / ".incoming"),
        max_connections_(connection_bound(options.max_connections)),
        buffer_(std::max(kReadBytes, kFeedBytes)) {
    std::error_code error;
    fs::remove_all(spool_, error);  // what a run that was killed left
    fs::create_directories(spool_, error);
    printer_.on_label([this](const winkova::preview::PrintedLabel& label) { keep_image(label); });
  }
  ~Server() {
    connections_.clear();
    ready_.clear();
    printing_.reset();
    std::error_code error;
    fs::remove_all(spool_, error);
  }

  int run() {
    while (true) {
      if (stops_requested > stops_seen_) begin_stop(stops_requested);
      if (stopping_ && connections_.empty() && ready_.empty() && !printing_) return kSuccess;
      wait_for_connections();
      const auto now = Clock::now();
      end_slow_and_idle(now);
      take_next_job(now);
      print_some();
    }
  }

 private:
  // ----- Connections -----
  void wait_for_connections() {
    std::vector<pollfd> fds;
    const bool accepting =
        !stopping_ && (connections_.size() < max_connections_ || quietest() != nullptr);
    if (accepting) fds.push_back({listener_, POLLIN, 0});
    for (const auto& c : connections_) fds.push_back({c->fd, POLLIN, 0});
    const bool printer_has_work =
        printing_ ? printing_->fed < printing_->kept || printing_->ended : !ready_.empty();
    if (poll(fds.data(), fds.size(), printer_has_work ? 0 : 50) <= 0) return;
    size_t i = 0;
    if (accepting && (fds[i++].revents & POLLIN)) accept_connections();
    // Read from each ready connection; those that ended go.
    for (auto& c : connections_) {
      if (i < fds.size() && fds[i].fd == c->fd && fds[i].revents != 0 && !receive(*c))
        end_connection(*c);
      ++i;
    }
    drop_closed();
  }

  void drop_closed() {
    std::erase_if(connections_, [](const auto& c) { return c->closed; });
  }

  // With every place taken, a new sender takes the place of the one quiet longest (at least
  // kEvictQuiet), so that senders that hold their connections and send nothing do not keep
  // the others out until their idle timeout.
  Connection* quietest() {
    Connection* found = nullptr;
    const auto now = Clock::now();
    for (auto& c : connections_)
      if (!c->closed && (!c->job || c->job != printing_) && now - c->last_byte >= kEvictQuiet &&
          (!found || c->last_byte < found->last_byte))
        found = c.get();
    return found;
  }

  void accept_connections() {
    while (true) {
      Connection* evicted = connections_.size() >= max_connections_ ? quietest() : nullptr;
      if (connections_.size() >= max_connections_ && !evicted) return;
      const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd < 0) return;  // none waiting, or no descriptor left: the others wait in the backlog
      if (evicted) {
        log_verbose("kova serve: " + evicted->peer + ": closed for a new sender");
        end_connection(*evicted);
        drop_closed();
      }
      auto c = std::make_unique<Connection>();
      c->fd = fd;
      c->peer = peer_of(fd);
      c->opened = c->last_byte = Clock::now();
      log_verbose("kova serve: connection from " + c->peer);
      connections_.push_back(std::move(c));
    }
  }

  // Reads what the connection has; false once the sender closed it or it failed.
  bool receive(Connection& c) {
    const ssize_t n = recv(c.fd, buffer_.data(), kReadBytes, 0);
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    if (n == 0) return false;
    c.last_byte = Clock::now();
    c.bytes += static_cast<uint64_t>(n);
    if (stops_requested > 1) return true;  // stopping at once: nothing more is taken
    if (!c.job && !start_job(c)) return false;
    keep_bytes(*c.job, buffer_.data(), static_cast<size_t>(n));
    return true;
  }

  bool start_job(Connection& c) {
    auto job = std::make_shared<Job>();
    job->id = ++jobs_started_;
    job->peer = c.peer;
    job->first_byte = Clock::now();
    job->path = (spool_ / (std::to_string(job->id) + ".prn")).string();
    job->fd = open(job->path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (job->fd < 0) {
      complain("cannot keep the job from " + c.peer + ": " + job->path + ": " + std::strerror(errno));
      return false;
    }
    c.job = std::move(job);
    return true;
  }

  // A job keeps its bytes up to its bound and what the disk bound leaves; the rest is
  // dropped, and the job marked cut.
  void keep_bytes(Job& job, const char* bytes, size_t n) {
    if (job.cut) return;
    const uint64_t room = options_.max_job_bytes - std::min(options_.max_job_bytes, job.kept);
    const size_t take = static_cast<size_t>(std::min<uint64_t>(n, room));
    if (take < n) job.cut = true;
    if (take == 0) return;
    if (!history_.make_room(incoming_bytes() + take)) {
      job.cut = true;
      return;
    }
    for (size_t done = 0; done < take;) {
      const ssize_t w = write(job.fd, bytes + done, take - done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        complain("cannot keep the job from " + job.peer + ": " + std::strerror(errno));
        job.cut = true;
        return;
      }
      done += static_cast<size_t>(w);
      job.kept += static_cast<uint64_t>(w);
    }
  }

  // What the jobs not yet kept in the history take on disk.
  uint64_t incoming_bytes() const {
    uint64_t total = printing_ ? printing_->kept : 0;
    for (const auto& j : ready_) total += j->kept;
    for (const auto& c : connections_)
      if (c->job && c->job != printing_) total += c->job->kept;
    return total;
  }

  // The connection's job is whole: it waits for the printer, unless the printer has it.
  void end_job(Connection& c) {
    if (!c.job) return;
    c.job->ended = true;
    c.job->ended_at = Clock::now();
    if (c.job != printing_) {
      // Waiting jobs hold no descriptor, so that however many wait, new senders can be taken.
      close(c.job->fd);
      c.job->fd = -1;
      ready_.push_back(c.job);
    }
    c.job.reset();
  }

  void end_connection(Connection& c) {
    end_job(c);
    c.closed = true;
    log_verbose("kova serve: " + c.peer + " closed after " + counted(c.bytes, "byte", "bytes"));
  }

  // Senders that send nothing for the idle timeout, or fall below the least rate (they may
  // take the idle timeout and a second for each min_rate bytes), are cut off.
  void end_slow_and_idle(Clock::time_point now) {
    const milliseconds idle(options_.idle_timeout_ms);
    for (auto& c : connections_) {
      const auto allowed =
          idle + milliseconds(options_.min_rate ? c->bytes * 1000 / options_.min_rate : 0);
      const bool quiet_while_stopping = stopping_ && now - c->last_byte >= kStopQuiet;
      if (now - c->last_byte >= idle || now - c->opened >= allowed || quiet_while_stopping ||
          stops_requested > 1) {
        if (!quiet_while_stopping && stops_requested <= 1)
          say_to_log("kova serve: " + c->peer + ": " +
                     (now - c->last_byte >= idle ? "sent nothing for " +
                                                       std::to_string(idle.count() / 1000) + " s"
                                                 : std::string("sending too slowly")) +
                     ", connection closed");
        end_connection(*c);
      }
    }
    drop_closed();
  }

  // The server's log is standard error: a line a job and a cut-off sender, and with
  // --verbose a line a connection and an image.
  void say_to_log(const std::string& line) {
    if (verbosity() > kQuiet) std::cerr << line << std::endl;
  }
  void log_verbose(const std::string& line) {
    if (verbosity() >= kVerbose) std::cerr << line << std::endl;
  }

  // ----- The printer -----
  // The printer takes the job that has waited longest whole, else a job still coming in,
  // which it then executes as it arrives. A job still coming in that holds the printer gives
  // it up when another waits: its job ends there, and what its sender sends next is a new job.
  void take_next_job(Clock::time_point now) {
    if (printing_ && !printing_->ended && printing_->fed == printing_->kept && !ready_.empty()) {
      for (auto& c : connections_)
        if (c->job == printing_ &&
            (now - c->last_byte >= kYieldQuiet || now - ready_.front()->ended_at >= kYieldWait))
          end_job(*c);
    }
    if (printing_) return;
    std::shared_ptr<Job> next;
    if (!ready_.empty()) {
      next = ready_.front();
      ready_.pop_front();
    } else {
      for (auto& c : connections_)
        if (c->job && (!next || c->job->id < next->id)) next = c->job;
    }
    if (next) take(std::move(next));
  }

  void take(std::shared_ptr<Job> job) {
    job->number = next_number_++;
    job->stem = job_stem(job->number);
    const std::string path = (fs::path(options_.dir) / (job->stem + ".prn")).string();
    std::error_code error;
    fs::rename(job->path, path, error);
    if (!error) job->path = path;
    if (job->fd < 0) job->fd = open(job->path.c_str(), O_RDONLY | O_CLOEXEC);
    printing_ = std::move(job);
    ++jobs_taken_;
    if (options_.jobs > 0 && jobs_taken_ >= options_.jobs) stop_after_this_job();
  }

  void print_some() {
    if (!printing_) return;
    Job& job = *printing_;
    if (job.fed < job.kept) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(kFeedBytes, job.kept - job.fed));
      const ssize_t r = pread(job.fd, buffer_.data(), n, static_cast<off_t>(job.fed));
      if (r > 0) {
        printer_.feed(std::string_view(buffer_.data(), static_cast<size_t>(r)));
        job.fed += static_cast<uint64_t>(r);
      } else {
        job.fed = job.kept;  // the file cannot be read back: what is left is lost
        job.cut = true;
      }
    }
    if (job.ended && job.fed >= job.kept) finish_job();
  }

  void keep_image(const winkova::preview::PrintedLabel& label) {
    if (!printing_) return;
    Job& job = *printing_;
    const int k = static_cast<int>(job.images.size()) + 1;
    if (const auto path = write_label(label, options_.dir, job.stem, k, options_.printer.dpi)) {
      job.images.push_back(fs::path(*path).filename().string());
      log_verbose("kova serve: " + job.stem + ": " + *path);
      if (!job.ended) show_live(job);
    }
  }

  // A job drawn while its sender still sends shows its labels as they come.
  void show_live(const Job& job) {
    JobRecord r;
    r.number = job.number;
    r.stem = job.stem;
    r.peer = job.peer;
    r.received = wall_clock_now();
    r.bytes = job.kept;
    r.images = job.images;
    r.report = "(still receiving)\n";
    history_.show_live(std::move(r));
  }

  void finish_job() {
    auto job = std::move(printing_);
    printer_.finish();
    auto report = printer_.take_report();
    const std::string base = (fs::path(options_.dir) / job->stem).string();
    std::string text = report.text();
    if (job->cut)
      text += "cut: only the first " + counted(job->kept, "byte", "bytes") +
              " of the job were kept and drawn\n";
    std::ofstream(base + ".txt", std::ios::binary) << text;
    close(job->fd);
    job->fd = -1;

    JobRecord r;
    r.number = job->number;
    r.stem = job->stem;
    r.peer = job->peer;
    r.received = wall_clock_now();
    r.seconds = std::chrono::duration<double>(Clock::now() - job->first_byte).count();
    r.bytes = job->kept;
    r.cut = job->cut;
    r.printed = report.printed;
    r.images = job->images;
    for (const auto& note : report.notes)
      if (note.kind != winkova::preview::Note::Kind::Setting &&
          note.kind != winkova::preview::Note::Kind::Approximated)
        r.errors += note.repeats;
    r.report = text;
    std::error_code error;
    for (const std::string& name : r.images)
      r.disk_bytes += fs::file_size(fs::path(options_.dir) / name, error);
    r.disk_bytes += job->kept + text.size();

    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f s", r.seconds);
    say_to_log("kova serve: " + r.stem + " from " + r.peer + ": " +
               counted(r.bytes, "byte", "bytes") + (r.cut ? " (cut)" : "") + ", " +
               counted(r.printed, "label printed", "labels printed") + ", " +
               counted(r.images.size(), "image", "images") + ", " + seconds + ", " +
               (r.errors ? counted(static_cast<uint64_t>(r.errors), "error", "errors") : "no errors"));
    history_.add(std::move(r), incoming_bytes());
  }

  // ----- Stopping -----
  void begin_stop(int requests) {
    stops_seen_ = requests;
    stopping_ = true;
    if (requests > 1) {
      ready_.clear();  // what has not been drawn yet is dropped
      for (auto& c : connections_) end_job(*c);
      connections_.clear();
      ready_.clear();
      return;
    }
    // Senders already connected and waiting are taken; then those that have sent nothing (not
    // even bytes still unread) have no job to finish.
    accept_connections();
    std::erase_if(connections_, [](const auto& c) {
      char byte;
      return !c->job && recv(c->fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
    });
  }

  // --jobs N: the Nth job is the last; the other connections and jobs are dropped.
  void stop_after_this_job() {
    stopping_ = true;
    std::vector<std::unique_ptr<Connection>> open;
    for (auto& c : connections_)
      if (c->job == printing_) open.push_back(std::move(c));
    connections_ = std::move(open);
    ready_.clear();
  }

  int listener_;
  const ServeOptions& options_;
  JobHistory& history_;
  winkova::preview::Printer printer_;
  int next_number_;
  fs::path spool_;
  size_t max_connections_;
  std::vector<char> buffer_;
  std::vector<std::unique_ptr<Connection>> connections_;
  std::deque<std::shared_ptr<Job>> ready_;  // whole jobs waiting for the printer, oldest first
  std::shared_ptr<Job> printing_;
  uint64_t jobs_started_ = 0;
  long jobs_taken_ = 0;
  int stops_seen_ = 0;
  bool stopping_ = false;
};

}  // namespace

void request_stop(int) {
  if (stops_requested < 2) stops_requested = stops_requested + 1;
}

int serve_jobs(int listener, const ServeOptions& options, JobHistory& history, int first_job) {
  Server server(listener, options, history, first_job);
  return server.run();
}

}  // namespace kova
