/*
 * Builds the jobs the preview tests feed in, renders them, and examines the resulting label
 * pictures. Text rows become a Mask, which the download builders pack into bytes for a job; render
 * turns a job into labels, and cropping, counting, digests, PNG reading or zbarimg then check the
 * pictures. The other half drives a running server: ServeProcess starts the program and learns its
 * ports from standard output, and Sender connects to such a port. TempDir, Sender and ServeProcess
 * release what they hold in their destructors.
 */
#include "support.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "preview/png.h"

namespace kovapreview::test {

// The first row sets the width: longer rows are cut to it, and shorter ones must not occur, since
// the characters are indexed unchecked.
Mask picture(const std::vector<std::string>& rows) {
  Mask m(rows.empty() ? 0 : static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) m.set(x, y, rows[size_t(y)][size_t(x)] == '#' ? 1 : 0);
  return m;
}

std::vector<std::string> rows_of(const Mask& mask) {
  std::vector<std::string> rows;
  for (int y = 0; y < mask.height; ++y) {
    std::string row;
    for (int x = 0; x < mask.width; ++x) row.push_back(mask.at(x, y) ? '#' : '.');
    rows.push_back(row);
  }
  return rows;
}

std::string pcx_of(const Mask& p) {
  // Whole bytes first, then up to a multiple of 4: a width of 10 needs 2 bytes and gets a stride
  // of 4.
  const int stride = ((p.width + 7) / 8 + 3) & ~3;
  std::string out(128, '\0');
  out[0] = 10, out[1] = 5, out[2] = 1, out[3] = 1;
  // Low byte first whatever the host's byte order: 300 is stored as 2C 01.
  const auto u16 = [&](size_t at, int v) {
    out[at] = static_cast<char>(v & 0xFF);
    out[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  // The header holds the last column and row, not the size, so a width of 10 is written as 9.
  u16(8, p.width - 1), u16(10, p.height - 1), u16(12, 3), u16(14, 3);
  out[65] = 1;
  u16(66, stride), u16(68, 1);
  for (int y = 0; y < p.height; ++y) {
    // Starting from all ones makes the padding white too; black dots then clear their bit,
    // leftmost dot in the high bit. A dot at x = 9 turns byte 1 from FF into BF.
    std::string row(size_t(stride), '\xFF');
    for (int x = 0; x < p.width; ++x)
      if (p.at(x, y))
        row[size_t(x / 8)] = static_cast<char>(row[size_t(x / 8)] & ~(0x80 >> (x % 8)));
    for (size_t i = 0; i < row.size();) {
      size_t n = 1;
      while (i + n < row.size() && row[i + n] == row[i]) ++n;
      const auto v = static_cast<unsigned char>(row[i]);
      // Bytes from C0 up would read as a run count, so even a single one is written as a run: FF
      // becomes C1 FF.
      if (n == 1 && v < 0xC0) {
        out.push_back(static_cast<char>(v));
      } else {
        // A count byte holds at most 63. A run of 130 gives two full runs (FF) and one of 4 (C4);
        // an exact multiple of 63 leaves no remainder to write.
        for (size_t k = 0; k < n / 63; ++k) out += std::string{'\xFF', static_cast<char>(v)};
        if (n % 63) out += std::string{static_cast<char>(0xC0 + n % 63), static_cast<char>(v)};
      }
      i += n;
    }
  }
  return out;
}

std::string graphic_download(const std::string& name, const Mask& p) {
  const std::string pcx = pcx_of(p);
  return "GM\"" + name + "\"" + std::to_string(pcx.size()) + "\n" + pcx;
}

// Here a set bit is black, the reverse of pcx_of, and rows are padded only to whole bytes. Count,
// height, code and width take one byte each, so larger values would not fit.
std::string soft_font_download(char name, int height, const std::vector<Glyph>& glyphs) {
  std::string out = "\r\nES\"";
  out += name;
  out += '"';
  out += static_cast<char>(glyphs.size());
  out += '\0';
  out += static_cast<char>(height);
  for (const Glyph& g : glyphs) {
    // A glyph of zero width still gets one blank byte per row.
    const int row_bytes = std::max(1, (g.picture.width + 7) / 8);
    out += static_cast<char>(g.code);
    out += static_cast<char>(g.picture.width);
    out += static_cast<char>(row_bytes);
    for (int y = 0; y < height; ++y) {
      std::string row(size_t(row_bytes), '\0');
      for (int x = 0; x < g.picture.width; ++x)
        if (g.picture.at(x, y))
          row[size_t(x / 8)] = static_cast<char>(row[size_t(x / 8)] | (0x80 >> (x % 8)));
      out += row;
    }
  }
  return out + "\r\n";
}

std::vector<PrintedLabel> render(const std::string& job, Report* report) {
  PrinterOptions options;
  // Fixed so that output that depends on the clock is the same on every run; tm counts years from
  // 1900 and months from 0.
  std::tm clock{};
  clock.tm_year = 2026 - 1900, clock.tm_mon = 11, clock.tm_mday = 22;
  clock.tm_hour = 16, clock.tm_min = 5, clock.tm_sec = 9;
  options.clock = clock;
  return render_job(job, options, report);
}

// Only the right and bottom edges are checked, so x and y must not be negative. Dots past those
// edges keep the new mask's initial value.
Mask crop(const Mask& image, int x, int y, int w, int h) {
  Mask out(w, h);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col)
      if (x + col < image.width && y + row < image.height)
        out.set(col, row, image.at(x + col, y + row));
  return out;
}

// The rectangle is half open: x = 2 with w = 3 covers columns 2 to 4. A result of 0 together with
// a matching crop settles the whole image.
int black_outside(const Mask& image, int x, int y, int w, int h) {
  int n = 0;
  for (int row = 0; row < image.height; ++row)
    for (int col = 0; col < image.width; ++col)
      if (image.at(col, row) && (col < x || col >= x + w || row < y || row >= y + h)) ++n;
  return n;
}

TempDir::TempDir() {
  char name[] = "/tmp/kova-test-XXXXXX";
  path = mkdtemp(name);
}
TempDir::~TempDir() { std::filesystem::remove_all(path); }

ReadImage read_png(const std::string& path) {
  ReadImage out;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return out;
  // Must be set between the two read calls: the buffer size below and the conversion to one byte
  // per dot both depend on it.
  png.format = PNG_FORMAT_GRAY;
  std::vector<png_byte> grey(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, grey.data(), 0, nullptr)) return out;
  out.image = Mask(static_cast<int>(png.width), static_cast<int>(png.height));
  for (size_t i = 0; i < grey.size(); ++i) out.image.dots[i] = grey[i] < 128 ? 1 : 0;
  // The resolution, from the pHYs chunk that the simplified reader does not report.
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    png_structp read = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(read);
    // libpng reports errors by jumping back here with a nonzero value; the read is then skipped,
    // dpi stays 0 and the cleanup below still runs.
    if (!setjmp(png_jmpbuf(read))) {
      png_init_io(read, f);
      png_read_info(read, info);
      // Rounding matters: 203 dpi is stored as 7992 dots per metre, which converts back to
      // 202.997. Without the chunk the result is 0.
      out.dpi = static_cast<int>(std::lround(png_get_x_pixels_per_meter(read, info) * 0.0254));
    }
    png_destroy_read_struct(&read, &info, nullptr);
    std::fclose(f);
  }
  return out;
}

uint64_t digest(const Mask& image) {
  uint64_t h = 14695981039346656037ull;
  const auto mix = [&h](uint64_t byte) { h = (h ^ byte) * 1099511628211ull; };
  // Mixing the size in first tells apart pictures with the same dots in another shape, such as 2
  // by 3 and 3 by 2.
  for (int shift = 0; shift < 32; shift += 8) mix(uint64_t(image.width >> shift) & 0xFF);
  for (int shift = 0; shift < 32; shift += 8) mix(uint64_t(image.height >> shift) & 0xFF);
  for (uint8_t d : image.dots) mix(d);
  return h;
}

std::string zbar_decode(const Mask& image, const std::string& name) {
  TempDir dir;
  const std::string file = dir.path + "/" + name + ".png";
  std::string error;
  if (!write_png(file, image, 203, error)) return "png: " + error;
  // The result is complete before dir is destroyed, so the file exists for as long as zbarimg
  // reads it.
  return zbar_decode_file(file);
}

std::string zbar_decode_file(const std::string& file) {
  const std::string command = "zbarimg -q \"" + file + "\" 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "zbarimg could not be started";
  std::string out;
  std::array<char, 4096> buffer{};
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

Sender::Sender(int port) {
  fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) close();
}
Sender::~Sender() { close(); }

bool Sender::send(const std::string& bytes) {
  size_t done = 0;
  while (fd >= 0 && done < bytes.size()) {
    // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a connection
    // closed by the peer into an error return instead of a SIGPIPE that would end the test
    // program.
    const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return fd >= 0;
}

// Both an orderly end (0) and a reset (negative) count as closed. Polling in 50 ms slices keeps
// the deadline checked while the peer is silent; a Sender without a connection gives false.
bool Sender::closed_within(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (fd >= 0 && std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char skipped[256];
    if (recv(fd, skipped, sizeof skipped, 0) <= 0) return true;
  }
  return false;
}

void Sender::close() {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

ServeProcess::ServeProcess(const std::string& kova, const std::vector<std::string>& args,
                           const std::string& log) {
  int out[2];
  // Close-on-exec drops both pipe ends in the new program, while the dup2 copy on standard output
  // survives. With the parent's write end closed as well, a child that dies early shows up as end
  // of file.
  if (pipe2(out, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, STDERR_FILENO);
    std::vector<std::string> all = {kova, "serve"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers refer into the strings of all, which must not change from here until execv.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(kova.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output copied from
    // the test process; wait() then reports 127.
    _exit(127);
  }
  ::close(out[1]);
  // The banner: "listening on 127.0.0.1:P, ..." and, with --http, "web view on
  // http://127.0.0.1:H/". Read for at most 10 s.
  std::string text;
  const bool web = std::find(args.begin(), args.end(), "--http") != args.end();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end &&
         std::count(text.begin(), text.end(), '\n') < (web ? 2 : 1)) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[256];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(out[0]);
  // atoi stops at the first character that is not a digit, so the comma or slash after a port ends
  // it. A missing marker gives 0, which also stands for a server that did not start.
  const auto number_after = [&](const std::string& marker) {
    const size_t at = text.find(marker);
    return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + marker.size());
  };
  port_ = number_after("listening on 127.0.0.1:");
  http_port_ = number_after("http://127.0.0.1:");
}

ServeProcess::~ServeProcess() {
  // wait(0) checks once and reaps a child that has already ended; otherwise the kill is followed
  // by a blocking waitpid, so no zombie remains.
  if (pid_ > 0 && wait(0) == -1) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void ServeProcess::terminate() { signal(SIGTERM); }

void ServeProcess::signal(int number) {
  // The guard matters because kill with -1 would signal every process the user may reach.
  if (pid_ > 0) kill(pid_, number);
}

int ServeProcess::wait(int seconds) {
  if (pid_ <= 0) return -1;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  do {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // Once reaped, the pid may be reused by the system, so it is forgotten; later signals do
      // nothing and later waits return -1.
      pid_ = -1;
      // Death by a signal is reported the way shells do: SIGTERM, 15, gives 143.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return -1;
}

}  // namespace kovapreview::test
