/*
 * Maps pieces of a regular file read-only, unmaps each when its owner goes, and makes SIGBUS end
 * the process with a message. A piece of length 0 owns nothing, so a moved-from one releases
 * nothing. The message and the earlier SIGBUS action are kept for the whole process, so one guard
 * is meant to live at a time.
 */
#include "mapped_file.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace kova {

std::optional<uint64_t> regular_file_size(std::FILE* file) {
  struct stat status;
  if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return static_cast<uint64_t>(status.st_size);
}

// mmap wants `offset` to be a multiple of the page size.
std::optional<MappedPiece> MappedPiece::map(std::FILE* file, uint64_t offset, size_t length) {
  if (length == 0) return std::nullopt;
  void* address =
      mmap(nullptr, length, PROT_READ, MAP_SHARED, fileno(file), static_cast<off_t>(offset));
  if (address == MAP_FAILED) return std::nullopt;
  // The connection reads the piece from its start to its end, once.
  madvise(address, length, MADV_SEQUENTIAL);
  return MappedPiece(address, length);
}

MappedPiece::MappedPiece(MappedPiece&& other) noexcept
    : address_(other.address_), length_(other.length_) {
  other.length_ = 0;
}

// The swap leaves this object's old mapping in `other`, whose destructor unmaps it.
MappedPiece& MappedPiece::operator=(MappedPiece&& other) noexcept {
  std::swap(address_, other.address_);
  std::swap(length_, other.length_);
  return *this;
}

MappedPiece::~MappedPiece() {
  if (length_ > 0) munmap(address_, length_);
}

namespace {

// What the handler writes: set before it is installed, read only by it.
char cut_short_message[1024];
size_t cut_short_length = 0;
struct sigaction previous_action;

// Only async-signal-safe calls here, so the text is built beforehand. Returning would repeat the
// access that faulted.
void on_cut_short(int) {
  (void)!write(STDERR_FILENO, cut_short_message, cut_short_length);
  _exit(1);
}

}  // namespace

CutShortGuard::CutShortGuard(const std::string& message) {
  const std::string line = "kova: " + message + "\n";
  cut_short_length = std::min(line.size(), sizeof cut_short_message);
  std::memcpy(cut_short_message, line.data(), cut_short_length);
  struct sigaction action {};
  action.sa_handler = on_cut_short;
  sigemptyset(&action.sa_mask);
  sigaction(SIGBUS, &action, &previous_action);
}

CutShortGuard::~CutShortGuard() { sigaction(SIGBUS, &previous_action, nullptr); }

}  // namespace kova
