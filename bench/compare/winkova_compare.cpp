// The Winkova side of scripts/bench's comparisons, one measurement a run:
//   winkova_compare compose FIELDS WOUT COUT
//                                           seconds of the fields and the print call, then of
//                                           the C loop that writes the same job
//                                           (composition_floor.c), and the job's length; the
//                                           first of three rounds writes their jobs into WOUT
//                                           and COUT
//   winkova_compare bmp FILE OUT            seconds of the BMP's download and print into OUT
//   winkova_compare bmp-job FILE OUT        the same as a whole process (prints nothing)
//   winkova_compare send FILE HOST:PORT     seconds of K_WriteData(1, ...) sending the file
//                                           whole, read into memory first as a program has it
//   winkova_compare send-job FILE HOST:PORT K_WriteData(1, ...) of the file as a whole
//                                           process: the file mapped, one call (prints nothing)
//   winkova_compare make-bmp W H FILE       a 24-bit picture of flat areas, edges and noise
//   winkova_compare make-labels N FILE      N labels, each a box, lines, 10 text fields, a
//                                           Code 128 barcode and a QR code, one job each
//   winkova_compare labels N HOST:PORT MODE seconds of N one-label print calls to the printer,
//                                           in network delivery MODE (acknowledged, confirmed)
//   winkova_compare label-job FILE          that label's job, into FILE
//   winkova_compare raw-labels N FILE HOST:PORT MODE  seconds of the same N jobs by hand
//   winkova_compare write-acknowledged FILE HOST:PORT  write() of the file and a wait for the
//                                           printer's acknowledgement, as a whole process
//   winkova_compare thread-printers T N DIR T threads with a printer each, N labels into
//                                           DIR/tI.prn
//   winkova_compare file-labels N FILE      N labels into FILE
//   winkova_compare load PORT SENDERS MS FILE  SENDERS threads sending FILE as a job, one
//                                           connection after the other, as fast as the server on
//                                           127.0.0.1:PORT takes them, for MS: prints the jobs
//                                           it took whole (closed cleanly after the sender's end)
#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_picture.h"
#include "compare/composition_floor.h"
#include "winkova.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

constexpr char kField[] = "Lot 2024-11-07 / Batch A17 / 1";  // 30 bytes

// The fields of the one-label jobs.
constexpr const char* kLabelFields[10] = {"Ship to: Warehouse 7, Dock B",
                                          "Order 2024-118-5531",
                                          "Parcel 3 of 5",
                                          "Weight 4.2 kg",
                                          "Lot 2024-11-07 / Batch A17",
                                          "Handle with care",
                                          "Route 14 / Stop 22",
                                          "Packed by station 3",
                                          "Best before 2025-06-30",
                                          "Thank you for your order"};

// The fields and the print call, into `out`: seconds.
double compose_winkova(int fields, const char* out, int& result) {
  if ((result = K_CreatePrn(10, out)) != 0) return 0;
  const auto start = Clock::now();
  for (int i = 0; i < fields; ++i) K_Prn_Text(100, 50 + i % 1000, 0, 3, 1, 1, 'N', kField);
  result = K_Print_Out(1);
  const double seconds = seconds_since(start);
  K_ClosePrn();
  return seconds;
}

// The same job by the hand-written C loop, into `out`: seconds; `size` its length, 0 when it
// failed. Its file is opened and its block freed outside the timing, as the library's are.
double compose_floor(int fields, const char* out, size_t& size) {
  const int fd = open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return size = 0;
  void* block = nullptr;
  const auto start = Clock::now();
  size = composition_floor(fd, fields, kField, &block);
  const double seconds = seconds_since(start);
  std::free(block);
  close(fd);
  return seconds;
}

// The library and the C loop in turn, three rounds each; the figures are the third round's,
// so that neither pays for its first call's loading and first touches. The first round writes
// into the two files given (for scripts/bench to compare), the others to /dev/null.
int compose(int fields, const char* winkova_out, const char* floor_out) {
  K_Set_ProcessDlg(0);
  double winkova = 0, floor = 0;
  size_t size = 0;
  for (int round = 0; round < 3; ++round) {
    int result = 0;
    winkova = compose_winkova(fields, round == 0 ? winkova_out : "/dev/null", result);
    if (result != 0) return result;
    floor = compose_floor(fields, round == 0 ? floor_out : "/dev/null", size);
    if (size == 0) return 1;
  }
  std::printf("%.6f %.6f %zu\n", winkova, floor, size);
  return 0;
}

// A BMP file's download printed into `out`; as a measure, the second of two, the first printed
// into `out`.first, so that neither truncates a file just written (the Pillow side is measured
// the same way).
int bmp(const char* file, const char* out, bool report) {
  K_Set_ProcessDlg(0);
  double seconds = 0;
  const std::string first = std::string(out) + ".first";
  for (int round = 0; round < (report ? 2 : 1); ++round) {
    const auto start = Clock::now();
    if (K_CreatePrn(10, report && round == 0 ? first.c_str() : out) != 0) return 1;
    const int result = K_Get_Graphic_ColorBMP(0, 0, file) || K_Print_Out(1);
    K_ClosePrn();
    if (result != 0) return result;
    seconds = seconds_since(start);
  }
  if (report) std::printf("%.6f\n", seconds);
  return 0;
}

int send(const char* file, const char* address) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return 1;
  const auto size = static_cast<size_t>(in.tellg());
  std::unique_ptr<char[]> bytes(new char[size]);
  in.seekg(0);
  in.read(bytes.get(), static_cast<std::streamsize>(size));
  K_Set_ProcessDlg(0);
  if (K_CreatePrn(13, address) != 0) return 1;
  const auto start = Clock::now();
  const int result = K_WriteData(1, bytes.get(), static_cast<uint32_t>(size));
  const double seconds = seconds_since(start);
  K_ClosePrn();
  std::printf("%.6f\n", seconds);
  return result;
}

// A program that has its job in a file hands it to the library mapped, as kova send does.
int send_job(const char* file, const char* address) {
  const int fd = open(file, O_RDONLY);
  struct stat status;
  if (fd < 0 || fstat(fd, &status) != 0 || status.st_size == 0) return 1;
  const auto size = static_cast<size_t>(status.st_size);
  void* bytes = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
  close(fd);
  if (bytes == MAP_FAILED) return 1;
  K_Set_ProcessDlg(0);
  if (K_CreatePrn(13, address) != 0) return 1;
  const int result = K_WriteData(1, bytes, static_cast<uint32_t>(size));
  K_ClosePrn();
  munmap(bytes, size);
  return result;
}

int make_bmp(int width, int height, const char* path) {
  const std::string file =
      winkova::benchmarks::bmp_file_of(winkova::benchmarks::packed_picture(width, height));
  std::ofstream(path, std::ios::binary)
      .write(file.data(), static_cast<std::streamsize>(file.size()));
  return 0;
}

int make_labels(int labels, const char* path) {
  K_Set_ProcessDlg(0);
  if (K_CreatePrn(10, path) != 0) return 1;
  int result = 0;
  for (int n = 1; n <= labels && result == 0; ++n) {
    const std::string number = std::to_string(100000 + n);
    result |= K_Set_Labwidth(812) || K_Set_Labgap(1218, 24);
    result |= K_Draw_Box(10, 10, 4, 790, 1190);
    result |= K_Draw_Line('O', 20, 420, 770, 3) || K_Draw_Line('O', 20, 760, 770, 3);
    for (int f = 0; f < 10; ++f) {
      const std::string text = "Field " + std::to_string(f) + " of parcel " + number;
      result |= K_Prn_Text(40, 40 + 36 * f, 0, 3, 1, 1, 'N', text.c_str());
    }
    result |= K_Prn_Barcode(40, 460, 0, "1", 3, 6, 200, 'B', ("PARCEL" + number).c_str());
    result |= K_Bar2d_QR(480, 800, 2, 6, 'M', 'A', 0, 0, 0,
                         ("https://example.com/parcel/" + number).c_str());
    result |= K_Print_Out(1);
  }
  K_ClosePrn();
  return result;
}

int load(int port, int senders, int ms, const char* path) {
  std::ifstream in(path, std::ios::binary);
  const std::string job((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (job.empty()) return 1;
  std::atomic<long> taken = 0;
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  std::vector<std::thread> threads;
  for (int t = 0; t < senders; ++t)
    threads.emplace_back([&] {
      while (Clock::now() < end) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool sent =
            fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        for (size_t done = 0; sent && done < job.size();) {
          const ssize_t n = send(fd, job.data() + done, job.size() - done, MSG_NOSIGNAL);
          sent = n > 0;
          done += n > 0 ? static_cast<size_t>(n) : 0;
        }
        char byte;
        pollfd p{fd, POLLIN, 0};
        if (sent && shutdown(fd, SHUT_WR) == 0 && poll(&p, 1, 30000) == 1 &&
            recv(fd, &byte, 1, 0) == 0)
          ++taken;
        if (fd >= 0) close(fd);
        // A server that does not take connections is not asked again at once.
        if (!sent) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
  for (auto& t : threads) t.join();
  std::printf("%ld\n", taken.load());
  return 0;
}

// One shipping label of ten text fields (about 750 bytes), composed on the calling thread's
// printer and printed.
int print_label() {
  for (int f = 0; f < 10; ++f) {
    if (const int r = K_Prn_Text(40, 40 + 36 * f, 0, 3, 1, 1, 'N', kLabelFields[f]); r != 0)
      return r;
  }
  return K_Print_Out(1);
}

int delivery_mode(const char* name) {
  return std::strcmp(name, "confirmed") == 0 ? KOVA_DELIVERY_CONFIRMED : KOVA_DELIVERY_ACKNOWLEDGED;
}

// N one-label jobs to the printer at ADDRESS in MODE, each its own print call: prints the
// seconds of the prints (the open not counted).
int labels(int count, const char* address, const char* mode) {
  K_Set_ProcessDlg(0);
  KovaSetNetworkDelivery(delivery_mode(mode));
  if (K_CreatePrn(13, address) != 0) return 1;
  const auto start = Clock::now();
  int result = 0;
  for (int n = 0; n < count && result == 0; ++n) result = print_label();
  const double seconds = seconds_since(start);
  K_ClosePrn();
  std::printf("%.6f\n", seconds);
  return result;
}

// The job of one label, as the library writes it, into FILE: the bytes the hand-written
// loops send.
int label_job(const char* path) {
  K_Set_ProcessDlg(0);
  if (K_CreatePrn(10, path) != 0) return 1;
  const int result = print_label();
  K_ClosePrn();
  return result;
}

int connect_to(const char* address) {
  std::string host = address;
  const size_t colon = host.rfind(':');
  const int port = std::atoi(host.c_str() + colon + 1);
  host.resize(colon);
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, host.c_str(), &to.sin_addr);
  if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool write_all(int fd, const char* bytes, size_t size) {
  for (size_t done = 0; done < size;) {
    const ssize_t n = send(fd, bytes + done, size - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Waits until the printer has acknowledged every byte sent on `fd`.
void wait_acknowledged(int fd) {
  int queued = 0;
  while (ioctl(fd, SIOCOUTQ, &queued) == 0 && queued > 0) sched_yield();
}

std::string file_bytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The same N jobs written by hand: acknowledged, write() and a wait for the acknowledgement
// on one connection; confirmed, a connection a job, half-closed and read to its end. Prints
// the seconds of the jobs (the first connect not counted).
int raw_labels(int count, const char* job_file, const char* address, const char* mode) {
  const std::string job = file_bytes(job_file);
  const bool confirmed = delivery_mode(mode) == KOVA_DELIVERY_CONFIRMED;
  int fd = connect_to(address);
  if (job.empty() || fd < 0) return 1;
  const auto start = Clock::now();
  for (int n = 0; n < count; ++n) {
    if (fd < 0) fd = connect_to(address);
    if (fd < 0 || !write_all(fd, job.data(), job.size())) return 1;
    if (!confirmed) {
      wait_acknowledged(fd);
      continue;
    }
    shutdown(fd, SHUT_WR);
    char drop[256];
    while (recv(fd, drop, sizeof drop, 0) > 0) {
    }
    close(fd);
    fd = -1;
  }
  const double seconds = seconds_since(start);
  if (fd >= 0) close(fd);
  std::printf("%.6f\n", seconds);
  return 0;
}

// A whole process that writes FILE to ADDRESS with write() and waits for the printer's
// acknowledgement of every byte.
int write_acknowledged(const char* file, const char* address) {
  const int in = open(file, O_RDONLY);
  struct stat status;
  if (in < 0 || fstat(in, &status) != 0 || status.st_size == 0) return 1;
  const auto size = static_cast<size_t>(status.st_size);
  void* bytes = mmap(nullptr, size, PROT_READ, MAP_SHARED, in, 0);
  close(in);
  const int fd = connect_to(address);
  if (bytes == MAP_FAILED || fd < 0) return 1;
  const bool whole = write_all(fd, static_cast<const char*>(bytes), size);
  if (whole) wait_acknowledged(fd);
  close(fd);
  munmap(bytes, size);
  return whole ? 0 : 1;
}

// N labels to a file of the calling thread's own printer.
int labels_to_file(int count, const std::string& path) {
  if (K_CreatePrn(10, path.c_str()) != 0) return 1;
  int result = 0;
  for (int n = 0; n < count && result == 0; ++n) result = print_label();
  K_ClosePrn();
  return result;
}

// THREADS threads, each with a printer of its own, printing N labels into DIR/t<i>.prn.
int thread_printers(int threads, int count, const char* dir) {
  K_Set_ProcessDlg(0);
  std::atomic<int> failed = 0;
  std::vector<std::thread> running;
  for (int t = 0; t < threads; ++t) {
    running.emplace_back([&, t] {
      KovaPrinter* printer = KovaPrinterCreate();
      KovaPrinterSelect(printer);
      if (labels_to_file(count, std::string(dir) + "/t" + std::to_string(t) + ".prn") != 0)
        ++failed;
      KovaPrinterSelect(nullptr);
      KovaPrinterDestroy(printer);
    });
  }
  for (auto& t : running) t.join();
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "compose" && argc == 5) return compose(std::atoi(argv[2]), argv[3], argv[4]);
  if (what == "bmp" && argc == 4) return bmp(argv[2], argv[3], true);
  if (what == "bmp-job" && argc == 4) return bmp(argv[2], argv[3], false);
  if (what == "send" && argc == 4) return send(argv[2], argv[3]);
  if (what == "send-job" && argc == 4) return send_job(argv[2], argv[3]);
  if (what == "make-labels" && argc == 4) return make_labels(std::atoi(argv[2]), argv[3]);
  if (what == "load" && argc == 6)
    return load(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), argv[5]);
  if (what == "labels" && argc == 5) return labels(std::atoi(argv[2]), argv[3], argv[4]);
  if (what == "label-job" && argc == 3) return label_job(argv[2]);
  if (what == "raw-labels" && argc == 6)
    return raw_labels(std::atoi(argv[2]), argv[3], argv[4], argv[5]);
  if (what == "write-acknowledged" && argc == 4) return write_acknowledged(argv[2], argv[3]);
  if (what == "thread-printers" && argc == 5)
    return thread_printers(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
  if (what == "file-labels" && argc == 4) {
    K_Set_ProcessDlg(0);
    return labels_to_file(std::atoi(argv[2]), argv[3]);
  }
  if (what == "make-bmp" && argc == 5)
    return make_bmp(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
  std::cerr << "usage: winkova_compare compose FIELDS WOUT COUT | bmp FILE OUT | bmp-job FILE OUT |"
               " send FILE HOST:PORT | send-job FILE HOST:PORT | make-bmp W H FILE | make-labels N "
               "FILE\n";
  return 2;
}
