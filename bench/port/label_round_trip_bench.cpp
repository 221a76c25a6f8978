// What a label costs on a network printer now that a write counts only once the printer has
// acknowledged every byte: one label's job through the port library to a printer on the
// loopback that reads everything, against the bare send of the same bytes, which only hands
// them to this host's queue.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "kovaport.h"

namespace {

// A printer on 127.0.0.1 that reads and drops everything it is sent.
class DrainingPrinter {
 public:
  DrainingPrinter() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    listen(listener_, 8);
    thread_ = std::thread([this] { serve(); });
  }
  ~DrainingPrinter() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }
  std::string name() const { return "127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }

 private:
  void serve() {
    char chunk[65536];
    int client = -1;
    while (!stop_) {
      pollfd fds[2] = {{listener_, POLLIN, 0}, {client, POLLIN, 0}};
      if (poll(fds, client >= 0 ? 2 : 1, 10) <= 0) continue;
      if (fds[0].revents & POLLIN) {
        if (client >= 0) close(client);
        client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      } else if (client >= 0 && read(client, chunk, sizeof chunk) <= 0) {
        close(client);
        client = -1;
      }
    }
    if (client >= 0) close(client);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A shipping label's job of about this many bytes (text, a barcode, a box, its print line).
std::string label_job(size_t size) {
  std::string job = "N\r\nq812\r\nA40,30,0,3,1,1,N,\"Ship to: A. Customer\"\r\n";
  while (job.size() + 5 < size) job += "A40,80,0,2,1,1,N,\"12 Harbour Road\"\r\n";
  return job + "P1\r\n";
}

void LabelToNetworkPrinter(benchmark::State& state) {
  DrainingPrinter printer;
  PortErrorDialogOff();
  PortOpen(KOVAPORT_KIND_NETWORK, printer.name().c_str(), 0, 0, 0, 0, 0, 0, 0, 1);
  const std::string job = label_job(static_cast<size_t>(state.range(0)));
  const int mode = static_cast<int>(state.range(1));
  for (auto _ : state) {
    if (PortWrite(1, static_cast<uint32_t>(job.size()), job.data(), mode) != job.size()) {
      state.SkipWithError("the printer did not take the label");
      break;
    }
  }
  PortClose();
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(mode ? "delivered mode" : "mode 0");
}
BENCHMARK(LabelToNetworkPrinter)
    ->ArgsProduct({{1024, 16 * 1024}, {0, 1}})
    ->ArgNames({"bytes", "mode"})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The same bytes handed to the socket alone: what a label cost when a write returned once
// this host had taken it.
void LabelHandedToTheSocket(benchmark::State& state) {
  DrainingPrinter printer;
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(printer.port()));
  connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  const std::string job = label_job(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    for (size_t done = 0; done < job.size();) {
      const ssize_t sent = send(fd, job.data() + done, job.size() - done, MSG_NOSIGNAL);
      if (sent <= 0) break;
      done += static_cast<size_t>(sent);
    }
  }
  close(fd);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LabelHandedToTheSocket)
    ->Arg(1024)
    ->Arg(16 * 1024)
    ->ArgName("bytes")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
