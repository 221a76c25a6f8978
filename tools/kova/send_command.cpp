// kova send FILE...: raw job files to a printer, as they are.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "cli.h"
#include "destination.h"
#include "winkova.h"

namespace kova {
namespace {

// A file goes out in writes of at most this many bytes (a write's count is 32-bit, and the
// file need not fit in memory); most files are one write, with one progress bar.
constexpr uintmax_t kWriteBytes = 64 << 20;

}  // namespace

int run_send(const std::vector<std::string>& args) {
  const Arguments a(args, {{"to", 't', true}});
  if (!a.ok()) return usage_error("send", a.error());
  if (a.operands().empty()) return usage_error("send", "give the job files to send");
  std::string error;
  const auto destination = parse_destination(a.value("to").value_or(""), error);
  if (!destination) return usage_error("send", error);
  // Every file is opened before the connection, so that a missing file sends nothing.
  std::vector<std::unique_ptr<std::ifstream>> files;
  for (const std::string& name : a.operands()) {
    files.push_back(std::make_unique<std::ifstream>(name, std::ios::binary));
    if (!*files.back()) {
      complain("cannot read " + name + ": " + std::strerror(errno));
      return kFailure;
    }
    // A directory opens but cannot be read: refused here, before the destination is opened
    // (and a file destination emptied).
    if (std::filesystem::is_directory(name)) {
      complain("cannot read " + name + ": " + std::strerror(EISDIR));
      return kFailure;
    }
  }
  if (open_destination(*destination, "send") != 0) return kFailure;
  K_Set_ProcessDlg(1);  // a progress bar on a terminal for large files
  int status = kSuccess;
  std::vector<char> block;
  for (size_t i = 0; i < files.size() && status == kSuccess; ++i) {
    uint64_t sent = 0;
    std::ifstream& in = *files[i];
    std::error_code size_error;
    const uintmax_t size = std::filesystem::file_size(a.operands()[i], size_error);
    block.resize(static_cast<size_t>(size_error ? kWriteBytes
                                                : std::clamp<uintmax_t>(size, 1, kWriteBytes)));
    while (status == kSuccess && in) {
      in.read(block.data(), static_cast<std::streamsize>(block.size()));
      const auto n = static_cast<uint32_t>(in.gcount());
      if (n == 0) break;
      if (K_WriteData(1, block.data(), n) != 0) {
        complain("sending " + a.operands()[i] + " failed after " + std::to_string(sent) +
                 " bytes: the printer did not take the rest");
        status = kFailure;
      }
      sent += n;
    }
    if (in.bad()) {
      complain("cannot read " + a.operands()[i] + ": " + std::strerror(errno));
      status = kFailure;
    }
    if (status == kSuccess) std::cout << "sent " << a.operands()[i] << " (" << sent << " bytes)\n";
  }
  K_ClosePrn();
  if (status == kSuccess) status = finish_destination(*destination, "send");
  return status;
}

}  // namespace kova
