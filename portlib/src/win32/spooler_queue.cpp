// Kind 12: a queue of the Windows print spooler. Each write becomes one RAW document, titled
// with its job number, which the spooler holds once the document has ended.
#include <algorithm>
#include <string>
#include <vector>

#include "kovaport.h"
#include "openers.h"
#include "print_queues.h"
#include "system_calls.h"

namespace kovaport {
namespace {

constexpr DWORD kChunk = 64 * 1024;

int last_error() { return static_cast<int>(GetLastError()); }

// The queue named, or the default queue for an empty name; throws when there is none.
std::string queue_name(const std::string& name) {
  if (!name.empty()) return name;
  char found[MAX_PATH + 1] = {};
  DWORD size = sizeof found;
  if (!sys().GetDefaultPrinterA(found, &size)) {
    throw PortError{KOVAPORT_E_NOT_FOUND, "print spooler: no default queue"};
  }
  return found;
}

bool open_printer(const std::string& queue, HANDLE* printer) {
  PRINTER_DEFAULTSA defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
  *printer = nullptr;
  return sys().OpenPrinterA(const_cast<char*>(queue.c_str()), printer, &defaults);
}

class SpoolerConnection final : public Connection {
 public:
  SpoolerConnection(HANDLE printer, std::string queue)
      : printer_(printer), queue_(std::move(queue)), target_("print queue " + queue_) {}
  ~SpoolerConnection() override {
    if (printer_) sys().ClosePrinter(printer_);
  }
  SpoolerConnection(const SpoolerConnection&) = delete;
  SpoolerConnection& operator=(const SpoolerConnection&) = delete;

  // The spooler takes a document whole or not at all: a failed write returns 0 and deletes
  // what was spooled. Both write modes return once the spooler holds the whole job.
  Transfer write(uint16_t job, std::span<const uint8_t> bytes, bool, Progress& progress) override {
    if (!printer_ && !open_printer(queue_, &printer_)) return failed(last_error());
    std::string title = "Job " + std::to_string(job);
    char datatype[] = "RAW";
    DOC_INFO_1A document{title.data(), nullptr, datatype};
    if (sys().StartDocPrinterA(printer_, 1, reinterpret_cast<BYTE*>(&document)) == 0) {
      return failed(last_error());
    }
    if (!sys().StartPagePrinter(printer_)) return abort(last_error());
    size_t done = 0;
    while (done < bytes.size()) {
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(kChunk, bytes.size() - done));
      DWORD written = 0;
      if (!sys().WritePrinter(printer_, const_cast<uint8_t*>(bytes.data() + done), chunk,
                              &written) ||
          written == 0) {
        return abort(written == 0 && GetLastError() == 0 ? ERROR_WRITE_FAULT : last_error());
      }
      done += written;
      progress.advance(done);
    }
    if (!sys().EndPagePrinter(printer_)) return abort(last_error());
    if (!sys().EndDocPrinter(printer_)) return abort(last_error());
    return Transfer{bytes.size()};
  }

  size_t read(std::span<uint8_t>, int) override { return 0; }
  const std::string& target() const override { return target_; }

 private:
  Transfer failed(int error) const {
    const PortError failure = system_error(target_, error);
    return Transfer{0, KOVAPORT_E_QUEUE, failure.reason};
  }
  // A handle whose document was aborted does not start another everywhere (Wine's spooler
  // refuses it as an invalid parameter): the next write opens the queue again.
  Transfer abort(int error) {
    const Transfer transfer = failed(error);
    sys().AbortPrinter(printer_);
    sys().ClosePrinter(printer_);
    printer_ = nullptr;
    return transfer;
  }

  HANDLE printer_;
  std::string queue_;
  std::string target_;
};

}  // namespace

std::unique_ptr<Connection> open_queue(const OpenRequest& request) {
  const std::string queue = queue_name(request.name);
  HANDLE printer = nullptr;
  if (!open_printer(queue, &printer)) {
    const int error = last_error();
    PortError failure = system_error("print queue " + queue, error);
    if (failure.code != KOVAPORT_E_NOT_FOUND) failure.code = KOVAPORT_E_QUEUE;
    throw failure;
  }
  return std::make_unique<SpoolerConnection>(printer, queue);
}

std::vector<PrintQueue> list_print_queues() {
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0, count = 0;
  EnumPrintersA(flags, nullptr, 2, nullptr, 0, &needed, &count);
  std::vector<BYTE> buffer(std::max<DWORD>(needed, 1));
  if (!EnumPrintersA(flags, nullptr, 2, buffer.data(), needed, &needed, &count)) {
    throw system_error("print spooler", last_error());
  }
  char default_name[MAX_PATH + 1] = {};
  DWORD size = sizeof default_name;
  if (!GetDefaultPrinterA(default_name, &size)) default_name[0] = '\0';
  const auto* printers = reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data());
  std::vector<PrintQueue> queues;
  for (DWORD i = 0; i < count; ++i) {
    PrintQueue queue{printers[i].pPrinterName ? printers[i].pPrinterName : "", false, ""};
    queue.is_default = queue.name == default_name;
    for (const char* value : {printers[i].pComment, printers[i].pPortName})
      if (queue.info.empty() && value && *value && queue.name != value) queue.info = value;
    queues.push_back(std::move(queue));
  }
  return queues;
}

}  // namespace kovaport
