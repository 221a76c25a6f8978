// kova send FILE...: raw job files to a printer, as they are.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>

#include "cli.h"
#include "destination.h"
#include "winkova.h"

namespace kova {

int run_send(const std::vector<std::string>& args) {
  const Arguments a(args, {{"to", 't', true}});
  if (!a.ok()) return usage_error("send", a.error());
  if (a.operands().empty()) return usage_error("send", "give the job files to send");
  std::string error;
  const auto destination = parse_destination(a.value("to").value_or(""), error);
  if (!destination) return usage_error("send", error);
  // Every file is read before the connection opens, so that a missing file sends nothing.
  std::vector<std::string> jobs;
  for (const std::string& file : a.operands()) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      complain("cannot read " + file + ": " + std::strerror(errno));
      return kFailure;
    }
    jobs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (open_destination(*destination, "send") != 0) return kFailure;
  K_Set_ProcessDlg(1);  // a progress bar on a terminal for large files
  int status = kSuccess;
  for (size_t i = 0; i < jobs.size() && status == kSuccess; ++i) {
    if (K_WriteData(1, jobs[i].data(), static_cast<uint32_t>(jobs[i].size())) != 0) {
      complain("sending " + a.operands()[i] + " failed: the printer did not take the whole file");
      status = kFailure;
    } else {
      std::cout << "sent " << a.operands()[i] << " (" << jobs[i].size() << " bytes)\n";
    }
  }
  K_ClosePrn();
  if (status == kSuccess) status = finish_destination(*destination, "send");
  return status;
}

}  // namespace kova
