#include "job_intake.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <vector>

#include "cli.h"
#include "job_drawing.h"

namespace kova {
namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

// A job still coming in that the printers draw as it arrives ends when a whole job waits
// behind it and its sender has been quiet this long, or the other has waited this long: its
// sender's next bytes are its next job.
constexpr milliseconds kYieldQuiet{250};
constexpr milliseconds kYieldWait{1000};
// With every place taken, a sender quiet this long gives its place to a new one.
constexpr milliseconds kEvictQuiet{250};
// While stopping, a job being received ends once its sender is quiet this long, and every one
// still coming in this long after the stop was asked for is refused.
constexpr milliseconds kStopQuiet{1000};
constexpr milliseconds kStopGrace{3000};
// Bytes that wait for room on disk while nothing else is left to draw wait this long for the
// jobs just drawn to be kept (and older ones to go), then their job is cut there.
constexpr milliseconds kDiskPatience{1000};
// What one read takes from a connection.
constexpr size_t kReadBytes = 64 << 10;

// A sender: one connection to the port, and the job it is sending.
struct Sender {
  int fd = -1;
  std::string peer;
  Clock::time_point opened, last_byte;
  uint64_t bytes = 0;
  std::shared_ptr<ServedJob> job;  // what it is sending now
  std::string held;                // read, waiting for room on disk
  bool closed = false;             // ended: it goes at the end of the step
  ~Sender() {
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

// Connections beyond the open-file limit cannot be taken: each takes a socket and a file.
size_t connection_bound(size_t wanted) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return std::min<size_t>(wanted, 400);
  if (limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 1 << 16);
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
  }
  const size_t spare = 256;  // the waiting jobs, the web view, the images being written
  const size_t room = limit.rlim_cur > spare * 2 ? (limit.rlim_cur - spare) / 2 : 16;
  return std::min(wanted, room);
}

}  // namespace

struct Intake::Inside {
  int listener;
  const IntakeOptions& options;
  JobQueue& queue;
  JobHistory& history;
  int next_number;
  fs::path spool;
  size_t max_connections;
  std::vector<char> buffer = std::vector<char>(kReadBytes);
  std::vector<std::unique_ptr<Sender>> connections;
  std::deque<std::shared_ptr<ServedJob>> ready;  // whole, waiting behind the live job
  std::shared_ptr<ServedJob> live;               // the queue's last job, still coming in
  uint64_t jobs_started = 0, jobs_whole = 0;
  long jobs_taken = 0;
  bool stopping = false, disk_wait = false, paused = false;
  Clock::time_point stop_asked, paused_since, disk_wait_since;

  Inside(int l, const IntakeOptions& o, JobQueue& q, JobHistory& h, int first)
      : listener(l),
        options(o),
        queue(q),
        history(h),
        next_number(first),
        spool(fs::path(o.dir) / ".incoming"),
        max_connections(connection_bound(o.max_connections)) {}

  // ----- The loop -----
  void run(const std::function<int()>& stops) {
    while (true) {
      const int asked = stops();
      const auto now = Clock::now();
      if (asked > 0 && !stopping) begin_stop(now);
      if (asked > 1 || (stopping && now - stop_asked >= kStopGrace)) {
        refuse_all("the server stopped before the job was whole");
        break;
      }
      if (done()) break;
      flush_held();
      step(now);
      end_slow_and_idle(Clock::now());
      hand_over(Clock::now());
    }
    hand_over(Clock::now());
  }

  bool done() const {
    const bool taken = options.jobs > 0 && jobs_taken >= options.jobs;
    return (stopping || taken) && connections.empty() && ready.empty() && !live;
  }

  // Whether the printers have room for more: else nothing is read (the senders wait) and no
  // sender is taken (they wait in the backlog). While stopping, reading goes on for the
  // jobs under way.
  bool printers_have_room() const {
    return stopping || (queue.waiting() + ready.size() < options.max_queued_jobs &&
                        queue.waiting_bytes() < options.max_queued_bytes);
  }

  void step(Clock::time_point now) {
    const bool pause = disk_wait || !printers_have_room();
    if (pause != paused) {
      paused = pause;
      if (paused) {
        paused_since = now;
      } else {
        // The time the server did not read is not the senders'.
        for (auto& c : connections)
          c->last_byte += now - paused_since, c->opened += now - paused_since;
      }
    }
    if (paused) {
      queue.wait_for_room(options.max_queued_jobs, options.max_queued_bytes, 10);
      return;
    }
    const bool taken = options.jobs > 0 && jobs_taken >= options.jobs;
    const bool accepting =
        !stopping && !taken && (connections.size() < max_connections || quietest() != nullptr);
    std::vector<pollfd> fds;
    if (accepting) fds.push_back({listener, POLLIN, 0});
    for (const auto& c : connections) fds.push_back({c->fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), 20) <= 0) return;
    size_t i = 0;
    if (accepting && (fds[i++].revents & POLLIN)) accept_connections();
    for (auto& c : connections) {
      if (i < fds.size() && fds[i].fd == c->fd && fds[i].revents != 0 && !receive(*c))
        end_connection(*c);
      ++i;
    }
    drop_closed();
  }

  void drop_closed() {
    std::erase_if(connections, [](const auto& c) { return c->closed; });
  }

  // ----- Connections -----
  // With every place taken, a new sender takes the place of the one quiet longest (at least
  // kEvictQuiet), so that senders that hold their connections and send nothing do not keep
  // the others out until their idle timeout.
  Sender* quietest() {
    Sender* found = nullptr;
    const auto now = Clock::now();
    for (auto& c : connections)
      if (!c->closed && (!c->job || c->job != live) && c->held.empty() &&
          now - c->last_byte >= kEvictQuiet && (!found || c->last_byte < found->last_byte))
        found = c.get();
    return found;
  }

  void accept_connections() {
    while (true) {
      Sender* evicted = connections.size() >= max_connections ? quietest() : nullptr;
      if (connections.size() >= max_connections && !evicted) return;
      const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd < 0) return;  // none waiting, or no descriptor left: the others wait in the backlog
      if (evicted) {
        log_verbose_line("kova serve: " + evicted->peer + ": closed for a new sender");
        end_connection(*evicted);
        drop_closed();
      }
      // Closed abortively unless its job was taken (end_connection): a sender whose job the
      // server did not take (a refusal, the process killed with the job's end read but not
      // yet kept) sees a reset, never a clean close.
      const linger abort{1, 0};
      setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
      auto c = std::make_unique<Sender>();
      c->fd = fd;
      c->peer = peer_of(fd);
      c->opened = c->last_byte = Clock::now();
      log_verbose_line("kova serve: connection from " + c->peer);
      connections.push_back(std::move(c));
    }
  }

  // Reads what the connection has; false once the sender closed it or it failed.
  bool receive(Sender& c) {
    if (!c.held.empty()) return true;  // nothing more until what it sent has room
    const ssize_t n = recv(c.fd, buffer.data(), buffer.size(), 0);
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    if (n == 0) return false;
    c.last_byte = Clock::now();
    c.bytes += static_cast<uint64_t>(n);
    if (!c.job && !start_job(c)) return false;
    keep_bytes(c, buffer.data(), static_cast<size_t>(n));
    return true;
  }

  bool start_job(Sender& c) {
    auto job = std::make_shared<ServedJob>();
    job->peer = c.peer;
    job->first_byte = Clock::now();
    job->path = (spool / (std::to_string(++jobs_started) + ".prn")).string();
    job->fd = open(job->path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (job->fd < 0) {
      complain("cannot keep the job from " + c.peer + ": " + job->path + ": " +
               std::strerror(errno));
      return false;
    }
    c.job = std::move(job);
    return true;
  }

  // A job keeps its bytes up to its bound; beyond, they are dropped and the job is marked
  // cut. Bytes that have no room on disk yet wait with their connection, which is not read
  // meanwhile; a job that alone cannot have room is cut there.
  void keep_bytes(Sender& c, const char* bytes, size_t n) {
    ServedJob& job = *c.job;
    if (job.cut) return;
    const uint64_t room = options.max_job_bytes - std::min(options.max_job_bytes, job.kept.load());
    const size_t take = static_cast<size_t>(std::min<uint64_t>(n, room));
    if (take < n) cut(job, "--max-job");
    if (take == 0) return;
    if (!history.reserve(take)) {
      c.held.assign(bytes, take);
      if (!disk_wait) disk_wait_since = Clock::now();
      disk_wait = true;
      return;
    }
    write_kept(job, bytes, take);
  }

  void write_kept(ServedJob& job, const char* bytes, size_t n) {
    for (size_t done = 0; done < n;) {
      const ssize_t w = write(job.fd, bytes + done, n - done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        complain("cannot keep the job from " + job.peer + ": " + std::strerror(errno));
        history.release(n - done);
        cut(job, std::string("the disk: ") + std::strerror(errno));
        break;
      }
      done += static_cast<size_t>(w);
      job.kept += static_cast<uint64_t>(w);
    }
    if (&job == live.get()) queue.bytes_came();
  }

  static void cut(ServedJob& job, const std::string& why) {
    if (!job.cut) job.cut_why = why;
    job.cut = true;
  }

  // Bytes waiting for room go on once there is: the printers turn waiting jobs into kept
  // ones, which make room as they go. When nothing waits for the printers, nothing will make
  // more: a job that does not fit is cut where the bound is.
  void flush_held() {
    if (!disk_wait) return;
    bool waiting = false;
    // Nothing but the job drawn as it comes (which waits for these very bytes) is left to
    // the printers, and the jobs they drew have had a second to be kept.
    const auto now = Clock::now();
    if (queue.waiting() > (live ? 1u : 0u) || !ready.empty()) disk_wait_since = now;
    const bool nothing_drains = now - disk_wait_since >= kDiskPatience;
    for (auto& c : connections) {
      if (c->held.empty()) continue;
      if (history.reserve(c->held.size())) {
        write_kept(*c->job, c->held.data(), c->held.size());
        c->held.clear();
      } else if (nothing_drains) {
        cut(*c->job, "--max-disk");
        c->held.clear();
      } else {
        waiting = true;
      }
    }
    disk_wait = waiting;
  }

  // The connection's job is whole: it waits for the printers, unless they have it already.
  void end_job(Sender& c) {
    if (!c.job) return;
    if (!c.held.empty()) {
      // What waited for room is kept if it has room now, else the job ends without it.
      if (history.reserve(c.held.size()))
        write_kept(*c.job, c.held.data(), c.held.size());
      else
        cut(*c.job, "--max-disk");
      c.held.clear();
    }
    auto job = std::move(c.job);
    job->whole_at = Clock::now();
    if (job != live) {
      // Whole before its sender is told (the connection closes after this): a run killed now
      // draws it at its next start.
      char name[48];
      std::snprintf(name, sizeof name, "whole-%012llu.prn",
                    static_cast<unsigned long long>(++jobs_whole));
      const std::string path = (spool / name).string();
      std::error_code error;
      fs::rename(job->path, path, error);
      if (!error) job->path = path;
    }
    if (job == live) {
      place(*job);
      job->whole = true;
      live.reset();
      queue.bytes_came();
    } else {
      ready.push_back(std::move(job));
    }
  }

  void end_connection(Sender& c) {
    end_job(c);
    const linger orderly{0, 0};
    setsockopt(c.fd, SOL_SOCKET, SO_LINGER, &orderly, sizeof orderly);
    c.closed = true;
    log_verbose_line("kova serve: " + c.peer + " closed after " +
                     counted(c.bytes, "byte", "bytes"));
  }

  // Senders that send nothing for the idle timeout, or fall below the least rate (they may
  // take the idle timeout and a second for each min_rate bytes), are cut off; while stopping,
  // so is one quiet for a second. What each sent is its job.
  void end_slow_and_idle(Clock::time_point now) {
    if (paused) return;
    const milliseconds idle(options.idle_timeout_ms);
    for (auto& c : connections) {
      if (!c->held.empty()) continue;
      const auto allowed =
          idle + milliseconds(options.min_rate ? c->bytes * 1000 / options.min_rate : 0);
      const bool quiet_while_stopping = stopping && now - c->last_byte >= kStopQuiet;
      if (now - c->last_byte >= idle || now - c->opened >= allowed || quiet_while_stopping) {
        if (!quiet_while_stopping)
          log_line("kova serve: " + c->peer + ": " +
                   (now - c->last_byte >= idle
                        ? "sent nothing for " + std::to_string(idle.count() / 1000) + " s"
                        : std::string("sending too slowly")) +
                   ", connection closed");
        end_connection(*c);
      }
    }
    drop_closed();
  }

  // ----- To the printers -----
  // A whole job gets its number and its place in the folder, in the order the printers take it.
  void number(ServedJob& job) {
    job.number = next_number++;
    job.stem = job_stem(job.number);
    ++jobs_taken;
  }
  void place(ServedJob& job) {
    const std::string path = (fs::path(options.dir) / (job.stem + ".prn")).string();
    std::error_code error;
    fs::rename(job.path, path, error);
    if (!error) job.path = path;
  }

  // Whole jobs go to the printers in the order they ended. A job still coming in is given to
  // them, to be drawn as it arrives, when they have nothing else; it gives way (its job ends
  // there) when a whole job waits behind it (kYieldQuiet, kYieldWait).
  void hand_over(Clock::time_point now) {
    if (live && !ready.empty())
      for (auto& c : connections)
        if (c->job == live && c->held.empty() &&
            (now - c->last_byte >= kYieldQuiet || now - ready.front()->whole_at >= kYieldWait))
          end_job(*c);
    while (!live && !ready.empty()) {
      auto job = std::move(ready.front());
      ready.pop_front();
      if (options.jobs > 0 && jobs_taken >= options.jobs) {
        refuse(*job, "kova serve was asked for " + std::to_string(options.jobs) + " jobs (--jobs)");
        continue;
      }
      number(*job);
      place(*job);
      job->whole = true;
      queue.push(std::move(job));
      if (options.jobs > 0 && jobs_taken >= options.jobs) close_others();
    }
    if (live || !ready.empty() || !queue.empty() ||
        (options.jobs > 0 && jobs_taken >= options.jobs))
      return;
    Sender* oldest = nullptr;
    for (auto& c : connections)
      if (c->job && c->job->kept > 0 && (!oldest || c->job->first_byte < oldest->job->first_byte))
        oldest = c.get();
    if (!oldest) return;
    live = oldest->job;
    number(*live);
    // Drawn as it comes, yet not whole: a run killed now refuses it under its number.
    const std::string path = (spool / (live->stem + ".prn")).string();
    std::error_code error;
    fs::rename(live->path, path, error);
    if (!error) live->path = path;
    queue.push(live);
    if (options.jobs > 0 && jobs_taken >= options.jobs) close_others();
  }

  // --jobs N is reached: the senders of other jobs are told so by their refusal.
  void close_others() {
    for (auto& c : connections) {
      if (c->job && c->job == live) continue;
      if (c->job) {
        auto job = std::move(c->job);
        refuse(*job, "kova serve was asked for " + std::to_string(options.jobs) + " jobs (--jobs)");
      }
      c->closed = true;
    }
    for (auto& job : ready)
      refuse(*job, "kova serve was asked for " + std::to_string(options.jobs) + " jobs (--jobs)");
    ready.clear();
    drop_closed();
  }

  // A job that will not be drawn: its report says why, and its bytes go.
  void refuse(ServedJob& job, const std::string& why) {
    const uint64_t bytes = job.kept;
    std::error_code error;
    fs::remove(job.path, error);
    history.release(bytes);
    refuse_job(history, options.dir, next_number++, job.peer, bytes, why);
  }

  // ----- Stopping -----
  // Senders already connected and waiting are taken; then those that have sent nothing (not
  // even bytes still unread) have no job to finish.
  void begin_stop(Clock::time_point now) {
    stopping = true;
    stop_asked = now;
    accept_connections();
    std::erase_if(connections, [](const auto& c) {
      char byte;
      return !c->job && recv(c->fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
    });
  }

  // The jobs still coming in are refused; those whole go to the printers.
  void refuse_all(const std::string& why) {
    for (auto& c : connections) {
      if (c->job && c->job != live) {
        auto job = std::move(c->job);
        refuse(*job, why);
      }
      c->closed = true;
    }
    if (live) {
      // Its printers have drawn part of it: it is ended there, and its report says so.
      cut(*live, why);
      live->whole_at = Clock::now();
      place(*live);
      live->whole = true;
      queue.bytes_came();
      live.reset();
    }
    drop_closed();
  }
};

Intake::Intake(int listener, const IntakeOptions& options, JobQueue& queue, JobHistory& history,
               int first_number)
    : inside_(std::make_unique<Inside>(listener, options, queue, history, first_number)) {
  std::error_code error;
  fs::create_directories(inside_->spool, error);
}

Intake::~Intake() = default;

void Intake::run(const std::function<int()>& stops) { inside_->run(stops); }

int Intake::next_number() const { return inside_->next_number; }

}  // namespace kova
