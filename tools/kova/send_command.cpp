// kova send FILE...: raw job files to a printer, as they are.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <span>

#include "cli.h"
#include "destination.h"
#include "mapped_file.h"
#include "winkova.h"

namespace kova {
namespace {

// A file goes out in writes of at most this many bytes (a write's count is 32-bit, and the
// file need not fit in memory); most files are one write, with one progress bar. A regular
// file is mapped a piece at a time instead of read, so that its bytes leave as soon as the
// connection takes them.
constexpr uint64_t kWriteBytes = 64 << 20;
constexpr long kMostCopies = 10000;

struct Closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Closer>;

struct Source {
  std::string name;
  File file;
  uint64_t size = 0;
};

// Standard input is read whole into a temporary file first: its size is then known, it can
// be sent more than once, and a read that fails sends nothing.
std::optional<Source> open_source(const std::string& name) {
  Source s{name, nullptr, 0};
  if (name == "-") {
    s.name = "standard input";
    s.file.reset(std::tmpfile());
    if (!s.file) {
      complain("cannot keep standard input: " + std::string(std::strerror(errno)));
      return std::nullopt;
    }
    std::vector<char> block(1 << 16);
    size_t n;
    while ((n = std::fread(block.data(), 1, block.size(), stdin)) > 0) {
      if (std::fwrite(block.data(), 1, n, s.file.get()) != n) {
        complain("cannot keep standard input: " + std::string(std::strerror(errno)));
        return std::nullopt;
      }
      s.size += n;
    }
    if (std::ferror(stdin)) {
      complain("cannot read standard input: " + std::string(std::strerror(errno)));
      return std::nullopt;
    }
    return s;
  }
  // A directory opens but cannot be read: refused here, before the destination is opened
  // (and a file destination emptied).
  if (std::filesystem::is_directory(name)) {
    complain("cannot read " + name + ": " + std::strerror(EISDIR));
    return std::nullopt;
  }
  s.file.reset(std::fopen(name.c_str(), "rb"));
  if (!s.file) {
    complain("cannot read " + name + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::error_code size_error;
  s.size = std::filesystem::file_size(name, size_error);
  if (size_error) s.size = kWriteBytes;
  return s;
}

// The next piece of the source, at most kWriteBytes from `offset`: mapped from a regular
// file, else read into `block`. Empty at the end of the source or when it cannot be read.
std::span<const char> next_piece(Source& s, uint64_t offset, std::optional<uint64_t> size,
                                 std::optional<MappedPiece>& mapped, std::vector<char>& block) {
  mapped.reset();
  if (size) {
    const size_t n = static_cast<size_t>(std::min(*size - offset, kWriteBytes));
    if (n == 0) return {};
    mapped = MappedPiece::map(s.file.get(), offset, n);
    if (mapped) return mapped->bytes();
    if (fseeko(s.file.get(), static_cast<off_t>(offset), SEEK_SET) != 0) return {};
    block.resize(n);
  } else {
    block.resize(static_cast<size_t>(std::clamp<uint64_t>(s.size, 1, kWriteBytes)));
  }
  const size_t got = std::fread(block.data(), 1, block.size(), s.file.get());
  return {block.data(), got};
}

// Sends the source from its start. Returns whether the printer took all of it.
bool send_source(Source& s, std::vector<char>& block) {
  std::rewind(s.file.get());
  // A regular file is sent as it is at this moment, from the page cache.
  const std::optional<uint64_t> size = regular_file_size(s.file.get());
  const CutShortGuard guard("cannot read " + s.name + ": it was cut short while being sent");
  std::optional<MappedPiece> mapped;
  uint64_t sent = 0;
  while (true) {
    const std::span<const char> piece = next_piece(s, sent, size, mapped, block);
    if (piece.empty()) break;
    if (K_WriteData(1, piece.data(), static_cast<uint32_t>(piece.size())) != 0) {
      complain_with_detail("sending " + s.name + " failed after " + std::to_string(sent) + " bytes",
                           "the printer did not take the rest");
      return false;
    }
    sent += piece.size();
  }
  if (std::ferror(s.file.get())) {
    complain("cannot read " + s.name + ": " + std::strerror(errno));
    return false;
  }
  say() << "sent " << s.name << " (" << sent << " bytes)\n";
  return true;
}

}  // namespace

int run_send(const std::vector<std::string>& args) {
  const Arguments a(args, {{"to", 't', true}, {"copies", 'n', true}});
  if (!a.ok()) return usage_error("send", a.error());
  if (a.operands().empty())
    return usage_error("send", "give the job files to send (- for standard input)");
  const auto copies = a.number("copies", 1, 1, kMostCopies);
  if (!copies)
    return usage_error("send", "--copies wants a count 1 to " + std::to_string(kMostCopies));
  if (std::count(a.operands().begin(), a.operands().end(), "-") > 1)
    return usage_error("send", "standard input (-) can be given once");
  std::string error;
  const auto destination = command_destination(a, error);
  if (!destination) return usage_error("send", error);
  // Every file is opened before the connection, so that a missing file sends nothing.
  std::vector<Source> sources;
  for (const std::string& name : a.operands()) {
    auto s = open_source(name);
    if (!s) return kFailure;
    sources.push_back(std::move(*s));
  }
  if (open_destination(*destination, "send") != 0) return kFailure;
  K_Set_ProcessDlg(verbosity() > kQuiet ? 1 : 0);  // a progress bar on a terminal for large files
  bool ok = true;
  std::vector<char> block;
  for (long copy = 0; copy < *copies && ok; ++copy)
    for (size_t i = 0; i < sources.size() && ok; ++i) ok = send_source(sources[i], block);
  K_ClosePrn();
  return ok ? finish_destination(*destination, "send") : kFailure;
}

}  // namespace kova
