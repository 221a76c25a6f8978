// kova serve as the library's network printer: jobs over TCP, previews written, stored
// graphics kept from one job to the next.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support.h"
#include "winkova.h"

namespace kovapreview::test {
namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts kova serve on a free port for `jobs` jobs into the directory; returns its output
// stream and sets the address it listens on.
std::FILE* start_server(const std::string& dir, int jobs, std::string& address) {
  const std::string command = "timeout 60 '" KOVA_BINARY "' serve --port 0 --jobs " +
                              std::to_string(jobs) + " --out '" + dir + "'";
  std::FILE* server = popen(command.c_str(), "r");
  char line[256] = {};
  if (!server || !std::fgets(line, sizeof line, server)) return server;
  const std::string banner = line;
  const size_t colon = banner.find("127.0.0.1:");
  if (colon != std::string::npos)
    address = "127.0.0.1:" + std::to_string(std::stoi(banner.substr(colon + 10)));
  return server;
}

std::string rest_of(std::FILE* server) {
  std::string output;
  char line[256];
  while (std::fgets(line, sizeof line, server)) output += line;
  return output;
}

TEST(KovaServe, PrintsAndPreviewsWhatTheLibrarySends) {
  TempDir dir;
  std::ofstream(dir.path + "/job-0001.prn") << "N\r\nP1\r\n";  // a job of an earlier run, kept
  std::string address;
  std::FILE* server = start_server(dir.path, 2, address);
  ASSERT_NE(server, nullptr);
  ASSERT_FALSE(address.empty());

  // The first job: a graphic stored ahead of the label, and a label with a barcode.
  const Mask logo = picture({"########", "#......#", "########"});
  const std::string download = graphic_download("LOGO", logo);
  ASSERT_EQ(K_CreatePrn(13, address.c_str()), 0);
  ASSERT_EQ(K_WriteData(0, download.data(), static_cast<uint32_t>(download.size())), 0);
  ASSERT_EQ(K_Set_Labwidth(400), 0);
  ASSERT_EQ(K_Set_Labgap(200, 16), 0);
  ASSERT_EQ(K_Prn_Barcode(40, 40, 0, "1", 2, 4, 80, 'B', "SERVE-1"), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  K_ClosePrn();
  // The second job, a new connection: the graphic is still in the printer.
  const std::string recall = "N\r\nGG5,5,\"LOGO\"\r\nP1\r\n";
  ASSERT_EQ(K_CreatePrn(13, address.c_str()), 0);
  ASSERT_EQ(K_WriteData(1, recall.data(), static_cast<uint32_t>(recall.size())), 0);
  K_ClosePrn();

  const std::string output = rest_of(server);
  EXPECT_EQ(pclose(server), 0) << output;
  EXPECT_EQ(slurp(dir.path + "/job-0001.prn"), "N\r\nP1\r\n");

  const std::string job1 = slurp(dir.path + "/job-0002.prn");
  EXPECT_EQ(job1.substr(0, download.size()), download);
  EXPECT_NE(job1.find("B40,40,0,1,2,4,80,B,\"SERVE-1\"\r\n"), std::string::npos);
  EXPECT_EQ(zbar_decode_file(dir.path + "/job-0002-1.png"), "CODE-128:SERVE-1\n") << output;
  const std::string report2 = slurp(dir.path + "/job-0003.txt");
  EXPECT_NE(report2.find("drawn: graphic 1"), std::string::npos) << report2;
  EXPECT_EQ(report2.find("not stored"), std::string::npos) << report2;
  EXPECT_TRUE(std::filesystem::exists(dir.path + "/job-0003-1.png"));
}

// Past job 9999 the numbers take a fifth digit, and a new run still numbers on after them.
TEST(KovaServe, NumbersOnPastTheFourDigitJobs) {
  TempDir dir;
  std::ofstream(dir.path + "/job-9999.prn") << "N\r\n";
  std::ofstream(dir.path + "/job-10000.prn") << "N\r\n";
  std::string address;
  std::FILE* server = start_server(dir.path, 1, address);
  ASSERT_NE(server, nullptr);
  ASSERT_FALSE(address.empty());
  const std::string job = "N\r\nP1\r\n";
  ASSERT_EQ(K_CreatePrn(13, address.c_str()), 0);
  ASSERT_EQ(K_WriteData(1, job.data(), static_cast<uint32_t>(job.size())), 0);
  K_ClosePrn();
  const std::string output = rest_of(server);
  EXPECT_EQ(pclose(server), 0) << output;
  EXPECT_EQ(slurp(dir.path + "/job-10000.prn"), "N\r\n");
  EXPECT_EQ(slurp(dir.path + "/job-10001.prn"), job) << output;
}

using Clock = std::chrono::steady_clock;

// A small label whose bar's width tells the sender apart.
std::string small_job(int n) {
  return "N\r\nq200\r\nQ40,8\r\nLO0,0," + std::to_string(1 + n % 199) + ",8\r\nP1\r\n";
}

// Waits up to `ms` for the job file whose bytes are `job` and the first image beside it.
bool job_drawn(const std::string& dir, const std::string& job, int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  do {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() != ".prn" || slurp(entry.path().string()) != job) continue;
      const std::string stem = entry.path().stem().string();
      if (std::filesystem::exists(dir + "/" + stem + "-1.png") &&
          std::filesystem::exists(dir + "/" + stem + ".txt"))
        return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (Clock::now() < end);
  return false;
}

// Many senders that connect, send and close at the same moment: every one's job is drawn,
// each connection its own job.
TEST(KovaServe, TakesHundredsOfSendersAtOnce) {
  TempDir dir;
  constexpr int kSenders = 500;
  ServeProcess server(KOVA_BINARY,
                      {"--port", "0", "--jobs", std::to_string(kSenders), "--keep",
                       std::to_string(kSenders), "--out", dir.path},
                      dir.path + "/log.txt");
  ASSERT_NE(server.port(), 0);
  std::atomic<int> ready = 0, failed = 0;
  std::vector<std::thread> senders;
  for (int i = 0; i < kSenders; ++i)
    senders.emplace_back([&, i] {
      ++ready;
      while (ready < kSenders) std::this_thread::yield();
      Sender s(server.port());
      if (!s.send(small_job(i))) ++failed;
    });
  for (auto& t : senders) t.join();
  EXPECT_EQ(failed, 0);
  ASSERT_EQ(server.wait(), 0) << slurp(dir.path + "/log.txt");
  std::multiset<std::string> received;
  for (int n = 1; n <= kSenders; ++n) {
    char stem[32];
    std::snprintf(stem, sizeof stem, "/job-%04d", n);
    received.insert(slurp(dir.path + stem + ".prn"));
    EXPECT_TRUE(std::filesystem::exists(dir.path + stem + "-1.png")) << stem;
  }
  std::multiset<std::string> sent;
  for (int i = 0; i < kSenders; ++i) sent.insert(small_job(i));
  EXPECT_EQ(received, sent);
  // A line for each job on standard error, counted in words that agree with the count.
  const std::string log = slurp(dir.path + "/log.txt");
  EXPECT_NE(log.find("job-0001 from 127.0.0.1:"), std::string::npos) << log;
  EXPECT_NE(log.find("1 label printed, 1 image, "), std::string::npos) << log;
}

// A sender that connects and sends nothing, and senders that trickle a byte at a time, do
// not keep an honest job from being drawn at once.
TEST(KovaServe, IdleAndTricklingSendersDoNotHoldUpOthers) {
  TempDir dir;
  ServeProcess server(KOVA_BINARY, {"--port", "0", "--out", dir.path}, dir.path + "/log.txt");
  ASSERT_NE(server.port(), 0);
  Sender idle(server.port());
  std::atomic<bool> done = false;
  std::vector<std::thread> tricklers;
  for (int i = 0; i < 5; ++i)
    tricklers.emplace_back([&] {
      Sender s(server.port());
      const std::string job = small_job(7);
      for (size_t k = 0; !done; k = (k + 1) % job.size()) {
        s.send(job.substr(k, 1));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the tricklers are under way
  const std::string honest = small_job(42) + "A0,20,0,1,1,1,N,\"honest\"\r\nP1\r\n";
  const auto sent = Clock::now();
  {
    Sender s(server.port());
    ASSERT_TRUE(s.send(honest));
  }
  EXPECT_TRUE(job_drawn(dir.path, honest, 5000)) << slurp(dir.path + "/log.txt");
  EXPECT_LT(Clock::now() - sent, std::chrono::milliseconds(1500));
  done = true;
  for (auto& t : tricklers) t.join();
  idle.close();
  server.terminate();
  EXPECT_EQ(server.wait(), 0);
}

// Senders that hold every place the server has and send nothing: a new sender takes the
// place of the one quiet longest, instead of waiting for their idle timeout.
TEST(KovaServe, HeldConnectionsGiveWayToNewSenders) {
  TempDir dir;
  ServeProcess server(KOVA_BINARY, {"--port", "0", "--out", dir.path, "--max-connections", "20"},
                      dir.path + "/log.txt");
  ASSERT_NE(server.port(), 0);
  std::vector<std::unique_ptr<Sender>> held;
  for (int i = 0; i < 40; ++i) held.push_back(std::make_unique<Sender>(server.port()));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // all of them quiet a while
  const std::string job = small_job(5);
  const auto sent = Clock::now();
  {
    Sender s(server.port());
    ASSERT_TRUE(s.send(job));
  }
  EXPECT_TRUE(job_drawn(dir.path, job, 5000));
  EXPECT_LT(Clock::now() - sent, std::chrono::milliseconds(1500));
  held.clear();
  server.terminate();
  EXPECT_EQ(server.wait(), 0);
}

// The idle timeout closes a connection that sends nothing; the least rate closes one that
// sends, but too slowly.
TEST(KovaServe, CutsOffIdleAndSlowSenders) {
  TempDir dir;
  ServeProcess server(
      KOVA_BINARY, {"--port", "0", "--out", dir.path, "--idle-timeout", "1", "--min-rate", "1000"},
      dir.path + "/log.txt");
  ASSERT_NE(server.port(), 0);
  Sender idle(server.port()), slow(server.port());
  const auto start = Clock::now();
  std::thread trickle([&] {
    for (int i = 0; i < 40 && slow.send("x"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  });
  EXPECT_TRUE(idle.closed_within(4000));
  EXPECT_TRUE(slow.closed_within(4000));
  trickle.join();
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(4));
  server.terminate();
  EXPECT_EQ(server.wait(), 0);
  const std::string log = slurp(dir.path + "/log.txt");
  EXPECT_NE(log.find("sent nothing for 1 s, connection closed"), std::string::npos) << log;
  EXPECT_NE(log.find("sending too slowly, connection closed"), std::string::npos) << log;
}

// The server keeps the newest jobs: no more than --keep, their files within --max-disk,
// however many come; a job longer than --max-job is cut there and says so.
TEST(KovaServe, KeepsTheNewestJobsWithinItsBounds) {
  TempDir top;
  const auto run = [&](const std::vector<std::string>& options,
                       const std::vector<std::string>& jobs, const std::string& dir) {
    std::vector<std::string> args = {"--port", "0",      "--out",
                                     dir,      "--jobs", std::to_string(jobs.size())};
    args.insert(args.end(), options.begin(), options.end());
    ServeProcess server(KOVA_BINARY, args, top.path + "/log.txt");
    for (const std::string& job : jobs) {
      Sender s(server.port());
      s.send(job);
      s.close();
      job_drawn(dir, job, 5000);  // one after the other, so that their order is known
    }
    return server.wait();
  };
  const std::string counted = top.path + "/counted";
  std::vector<std::string> five;
  for (int i = 0; i < 5; ++i) five.push_back(small_job(i));
  ASSERT_EQ(run({"--keep", "3"}, five, counted), 0);
  for (int n = 1; n <= 5; ++n) {
    const std::string prn = counted + "/job-000" + std::to_string(n) + ".prn";
    EXPECT_EQ(std::filesystem::exists(prn), n > 2) << prn;
    EXPECT_EQ(std::filesystem::exists(counted + "/job-000" + std::to_string(n) + "-1.png"), n > 2);
  }

  // 30 jobs of 22 KB each through 100 KiB of disk.
  const std::string sized = top.path + "/sized";
  std::string lines;
  for (int i = 0; i < 2000; ++i) lines += "LO0,0,1,1\r\n";
  std::vector<std::string> large;
  for (int i = 0; i < 30; ++i) large.push_back(small_job(i) + lines + "P1\r\n");
  ASSERT_EQ(run({"--max-disk", "100K"}, large, sized), 0);
  uint64_t total = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sized))
    if (entry.is_regular_file()) total += entry.file_size();
  EXPECT_LE(total, 100u << 10);
  EXPECT_EQ(slurp(sized + "/job-0030.prn"), large.back());
  EXPECT_FALSE(std::filesystem::exists(sized + "/job-0001.prn"));

  // Pictures count as they are written, those drawn as the job comes in too: a job whose
  // pictures and bytes would pass the bound keeps what fits, and its report says what not.
  const std::string pictured = top.path + "/pictured";
  std::string noisy = "q800\r\nQ800,0\r\n";
  for (uint32_t label = 0, seed = 1; label < 40; ++label) {
    noisy += "N\r\n";
    for (int i = 0; i < 100; ++i) {
      seed = seed * 1103515245 + 12345;
      noisy +=
          "LO" + std::to_string(seed % 790) + "," + std::to_string((seed >> 12) % 790) + ",3,3\r\n";
    }
    noisy += "P1\r\n";
  }
  {
    // Half of it while the printers draw it as it comes (its pictures written at once), then
    // the rest once it is whole.
    ServeProcess server(KOVA_BINARY,
                        {"--port", "0", "--out", pictured, "--jobs", "1", "--max-disk", "80K"},
                        top.path + "/log.txt");
    Sender s(server.port());
    ASSERT_TRUE(s.send(noisy.substr(0, noisy.size() / 2)));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(s.send(noisy.substr(noisy.size() / 2)));
    s.close();
    ASSERT_EQ(server.wait(), 0);
  }
  const std::string report = slurp(pictured + "/job-0001.txt");
  // What did not fit is said: pictures left out, or the rest of the job cut.
  EXPECT_NE(report.find("--max-disk"), std::string::npos) << report;
  uint64_t pictured_total = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(pictured))
    if (entry.is_regular_file()) pictured_total += entry.file_size();
  EXPECT_LE(pictured_total, (80u << 10) + report.size());
  EXPECT_TRUE(std::filesystem::exists(pictured + "/job-0001-1.png"));

  const std::string cut = top.path + "/cut";
  ASSERT_EQ(run({"--max-job", "1K"}, {large[0]}, cut), 0);
  EXPECT_EQ(slurp(cut + "/job-0001.prn"), large[0].substr(0, 1024));
  EXPECT_NE(slurp(cut + "/job-0001.txt").find("cut: only the first 1024 bytes"), std::string::npos);
}

// A stop asked for while a job comes in lets that job finish and be drawn.
TEST(KovaServe, StopsOnceTheJobBeingReceivedIsIn) {
  TempDir dir;
  ServeProcess server(KOVA_BINARY, {"--port", "0", "--out", dir.path}, dir.path + "/log.txt");
  ASSERT_NE(server.port(), 0);
  const std::string job = small_job(3) + "A0,10,0,1,1,1,N,\"last\"\r\nP1\r\n";
  Sender s(server.port());
  ASSERT_TRUE(s.send(job.substr(0, 10)));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  server.terminate();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(s.send(job.substr(10)));
  s.close();
  EXPECT_EQ(server.wait(10), 0);
  EXPECT_EQ(slurp(dir.path + "/job-0001.prn"), job);
  EXPECT_TRUE(std::filesystem::exists(dir.path + "/job-0001-2.png"));
}

}  // namespace
}  // namespace kovapreview::test

namespace kovapreview::test {
namespace {

// What a sender under load learnt of one job: the port it sent from, the job, and whether the
// server read all of it (it closed the connection cleanly after the sender's end).
struct SentJob {
  int port = 0;
  std::string bytes;
};

// `senders` threads that each send small jobs one connection after the other, as fast as the
// server takes them, for `ms`; the jobs the server read whole.
std::vector<SentJob> send_under_load(int port, int senders, int ms) {
  std::mutex mutex;
  std::vector<SentJob> acknowledged;
  std::vector<std::thread> threads;
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  for (int t = 0; t < senders; ++t)
    threads.emplace_back([&, t] {
      for (int n = 0; Clock::now() < end; ++n) {
        Sender s(port);
        if (s.fd < 0) {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          continue;
        }
        sockaddr_in local{};
        socklen_t length = sizeof local;
        getsockname(s.fd, reinterpret_cast<sockaddr*>(&local), &length);
        const std::string job = small_job(n) + "A0,20,0,1,1,1,N,\"S" + std::to_string(t) + "-" +
                                std::to_string(n) + "\"\r\nP1\r\n";
        if (!s.send(job) || shutdown(s.fd, SHUT_WR) != 0) continue;
        // The server closes its end once it has read the job to its end; a reset, or no
        // answer, means it did not take it.
        pollfd p{s.fd, POLLIN, 0};
        char byte;
        if (poll(&p, 1, 15000) == 1 && recv(s.fd, &byte, 1, 0) == 0) {
          std::lock_guard lock(mutex);
          acknowledged.push_back({ntohs(local.sin_port), job});
        }
      }
    });
  for (auto& t : threads) t.join();
  return acknowledged;
}

// Waits up to `ms` until every job file in the folder has its report.
bool all_reported(const std::string& dir, int ms) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  do {
    bool all = true;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().extension() == ".prn" &&
          !std::filesystem::exists(std::filesystem::path(entry.path()).replace_extension(".txt")))
        all = false;
    if (all) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (Clock::now() < end);
  return false;
}

// Each job the server read whole is drawn (its file, its picture and its report) or refused
// with its reason in a report that names its sender. Returns the jobs that are neither.
std::vector<std::string> unaccounted(const std::string& dir, const std::vector<SentJob>& sent,
                                     int* refused) {
  std::map<std::string, std::string> drawn;  // the job's bytes -> its stem
  std::set<int> refused_ports;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".prn") {
      const std::string report = slurp(dir + "/" + stem + ".txt");
      if (report.rfind("refused: ", 0) != 0 && std::filesystem::exists(dir + "/" + stem + "-1.png"))
        drawn[slurp(entry.path().string())] = stem;
    } else if (entry.path().extension() == ".txt") {
      const std::string report = slurp(entry.path().string());
      const size_t from = report.find("from 127.0.0.1:");
      if (report.rfind("refused: ", 0) == 0 && from != std::string::npos)
        refused_ports.insert(std::atoi(report.c_str() + from + 15));
    }
  }
  std::vector<std::string> missing;
  *refused = 0;
  for (const SentJob& job : sent) {
    if (drawn.count(job.bytes)) continue;
    if (refused_ports.count(job.port)) {
      ++*refused;
      continue;
    }
    std::string where;
    const std::string marker = job.bytes.substr(job.bytes.rfind("\"S"));
    // Where the first few went is looked for in every file; the rest are only named, so that
    // many missing jobs are reported in seconds, not in minutes of reading the folder again.
    if (missing.size() < 3) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (slurp(entry.path().string()).find(marker) == std::string::npos) continue;
        const auto report = std::filesystem::path(entry.path()).replace_extension(".txt");
        where += " " + entry.path().string() + " [" + slurp(report.string()).substr(0, 300) + "]";
      }
    }
    missing.push_back(std::to_string(job.port) + ": " + marker + where);
  }
  return missing;
}

struct LoadCase {
  const char* what;
  int stop_signal;  // sent to the server in the middle of the load
};

// 500 senders at full speed; in the middle the server is stopped (SIGTERM: within its bound,
// whatever the senders do) or killed. A new run in the folder draws what the first left, and
// then every job the server read whole is drawn, or refused with its reason.
TEST(KovaServe, LosesNoJobUnderLoadNorAcrossAStopOrAKill) {
  for (const LoadCase& c : {LoadCase{"stopped", SIGTERM}, LoadCase{"killed", SIGKILL}}) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::vector<std::string> args = {"--port", "0",       "--out",      dir.path,
                                           "--keep", "1000000", "--max-disk", "1T"};
    std::vector<SentJob> sent;
    {
      ServeProcess server(KOVA_BINARY, args, dir.path + "/log1.txt");
      ASSERT_NE(server.port(), 0);
      std::thread load([&] { sent = send_under_load(server.port(), 500, 3000); });
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      const auto stop = Clock::now();
      server.signal(c.stop_signal);
      const int status = server.wait(20);
      // Senders that keep sending do not hold the stop off: 3 s for the jobs under way, 4 s
      // for the printers, and some room for a loaded machine.
      if (c.stop_signal == SIGTERM) {
        EXPECT_EQ(status, 0) << slurp(dir.path + "/log1.txt");
        EXPECT_LT(Clock::now() - stop, std::chrono::seconds(12));
      }
      load.join();
    }
    ASSERT_GT(sent.size(), 500u);
    ServeProcess again(KOVA_BINARY, args, dir.path + "/log2.txt");
    ASSERT_NE(again.port(), 0);
    EXPECT_TRUE(all_reported(dir.path, 60000)) << slurp(dir.path + "/log2.txt");
    again.terminate();
    EXPECT_EQ(again.wait(20), 0);
    int refused = 0;
    const auto missing = unaccounted(dir.path, sent, &refused);
    EXPECT_TRUE(missing.empty()) << missing.size() << " of " << sent.size()
                                 << " jobs neither drawn nor refused, the first: " << missing[0];
    // Jobs are refused only while a stop ends those still coming in.
    if (c.stop_signal == SIGKILL) {
      EXPECT_EQ(refused, 0);
    }
  }
}

}  // namespace
}  // namespace kovapreview::test
