// Files, parallel ports and devices through a handle: kinds 0, 1 to 3 and 10, and the device
// under the serial and USB kinds.
#include "handle_connection.h"

#include <algorithm>
#include <cctype>

#include "kovaport.h"
#include "openers.h"

namespace kovaport {
namespace {

// Small enough pieces that a long write reports its progress and its stall as it goes.
constexpr DWORD kChunk = 64 * 1024;

bool is_disk(HANDLE handle) { return sys().GetFileType(handle) == FILE_TYPE_DISK; }

// "COMn" or "LPTn", any case.
bool is_port_name(const std::string& name) {
  if (name.size() < 4 || name.size() > 6) return false;
  std::string prefix = name.substr(0, 3);
  std::transform(prefix.begin(), prefix.end(), prefix.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return (prefix == "COM" || prefix == "LPT") &&
         std::all_of(name.begin() + 3, name.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

int64_t ticks_ms() { return static_cast<int64_t>(GetTickCount64()); }

std::string device_path(const std::string& name) {
  return is_port_name(name) ? "\\\\.\\" + name : name;
}

HANDLE open_handle(const std::string& path, DWORD access, DWORD share, DWORD creation,
                   DWORD flags) {
  const HANDLE handle = sys().CreateFileA(device_path(path).c_str(), access, share, nullptr,
                                          creation, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw system_error(path, static_cast<int>(GetLastError()));
  return handle;
}

HandleConnection::HandleConnection(HANDLE handle, bool overlapped, std::string target,
                                   const Timeouts& timeouts)
    : handle_(handle), overlapped_(overlapped), target_(std::move(target)), timeouts_(timeouts) {}

HandleConnection::~HandleConnection() { sys().CloseHandle(handle_); }

Transfer HandleConnection::failed(Transfer transfer, DWORD error) const {
  const PortError failure = system_error(target_, static_cast<int>(error));
  transfer.code = failure.code;
  transfer.reason = failure.reason;
  return transfer;
}

DWORD HandleConnection::transfer_some(bool writing, void* bytes, DWORD count, DWORD wait_ms,
                                      DWORD* error) {
  *error = 0;
  OVERLAPPED request{};
  // Devices ignore the offset of a write; a file opened for appending writes at its end.
  if (writing) request.Offset = request.OffsetHigh = 0xFFFFFFFF;
  request.hEvent = sys().CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (!request.hEvent) {
    *error = GetLastError();
    return 0;
  }
  DWORD moved = 0;
  const BOOL started = writing ? sys().WriteFile(handle_, bytes, count, nullptr, &request)
                               : sys().ReadFile(handle_, bytes, count, nullptr, &request);
  if (!started && GetLastError() != ERROR_IO_PENDING) {
    *error = GetLastError();
  } else {
    if (sys().WaitForSingleObject(request.hEvent, wait_ms) != WAIT_OBJECT_0) {
      sys().CancelIoEx(handle_, &request);
      *error = WAIT_TIMEOUT;
    }
    // Waits for the cancelled request too: its buffer is ours until it has ended.
    if (!sys().GetOverlappedResult(handle_, &request, &moved, TRUE) && *error == 0) {
      *error = GetLastError();
    }
  }
  sys().CloseHandle(request.hEvent);
  return moved;
}

// A job sent again after a write that ended early goes on after what the system took of it, and
// after a sync that failed is only synced again: a file or device does not get it twice.
Transfer HandleConnection::write(uint16_t, std::span<const uint8_t> bytes, bool delivered,
                                 Progress& progress) {
  Transfer transfer = write_from(bytes, unfinished_.taken_before(bytes), progress);
  const size_t taken = transfer.done;
  if (transfer.code == 0 && delivered) deliver(transfer);
  unfinished_.keep(bytes, transfer.code != 0 ? taken : 0);
  return transfer;
}

Transfer HandleConnection::write_from(std::span<const uint8_t> bytes, size_t from,
                                      Progress& progress) {
  Transfer transfer;
  transfer.done = from;
  int64_t last_progress = ticks_ms();
  while (transfer.done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(kChunk, bytes.size() - transfer.done));
    void* at = const_cast<uint8_t*>(bytes.data() + transfer.done);
    DWORD written = 0;
    DWORD error = 0;
    if (overlapped_) {
      const int64_t left = timeouts_.write_stall_ms - (ticks_ms() - last_progress);
      written = left > 0 ? transfer_some(true, at, chunk, static_cast<DWORD>(left), &error) : 0;
      if (left <= 0) error = WAIT_TIMEOUT;
    } else if (!sys().WriteFile(handle_, at, chunk, &written, nullptr)) {
      error = GetLastError();
    }
    transfer.done += written;
    if (written > 0) {
      progress.advance(transfer.done);
      last_progress = ticks_ms();
    }
    if (error == WAIT_TIMEOUT ||
        (error == 0 && written == 0 && ticks_ms() - last_progress >= timeouts_.write_stall_ms)) {
      transfer.code = KOVAPORT_E_IO;
      transfer.stalled = true;
      transfer.reason = target_ + ": the printer took no data for " +
                        std::to_string(timeouts_.write_stall_ms) + " ms";
      return transfer;
    }
    if (error != 0) return failed(transfer, error);
    // A device that takes nothing without an error (a serial line's write timeout) is asked
    // again until the stall timeout is over.
    if (written == 0) Sleep(5);
  }
  return transfer;
}

void HandleConnection::deliver(Transfer& transfer) {
  // Disk files are synced; the devices have taken the bytes once the write ended.
  if (is_disk(handle_) && !sys().FlushFileBuffers(handle_)) {
    const DWORD error = GetLastError();
    transfer = failed(Transfer{}, error);
  }
}

size_t HandleConnection::read(std::span<uint8_t> into, int timeout_ms) {
  if (!overlapped_ || into.empty()) return 0;
  const DWORD count = static_cast<DWORD>(std::min<size_t>(into.size(), MAXDWORD));
  // Some drivers end a read at once with nothing: it is asked again until the timeout is over.
  const int64_t deadline = ticks_ms() + std::max(timeout_ms, 0);
  for (;;) {
    const int64_t left = std::max<int64_t>(0, deadline - ticks_ms());
    DWORD error = 0;
    const DWORD got = transfer_some(false, into.data(), count, static_cast<DWORD>(left), &error);
    if (got > 0 || (error != 0 && error != WAIT_TIMEOUT) || left == 0) return got;
    Sleep(static_cast<DWORD>(std::min<int64_t>(left, 10)));
  }
}

std::unique_ptr<Connection> open_device(const OpenRequest& request) {
  // A device is opened for reading too when the system allows, so that its answers can be
  // read; a file is appended to, never created or truncated.
  HANDLE handle = INVALID_HANDLE_VALUE;
  try {
    handle = open_handle(request.name, GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, FILE_FLAG_OVERLAPPED);
  } catch (const PortError& error) {
    if (error.code != KOVAPORT_E_PERMISSION) throw;
    handle = open_handle(request.name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         OPEN_EXISTING, FILE_FLAG_OVERLAPPED);
  }
  if (is_disk(handle)) {
    sys().CloseHandle(handle);
    handle = open_handle(request.name, FILE_APPEND_DATA | SYNCHRONIZE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, 0);
    return std::make_unique<HandleConnection>(handle, false, request.name, request.timeouts);
  }
  return std::make_unique<HandleConnection>(handle, true, request.name, request.timeouts);
}

std::unique_ptr<Connection> open_file(const OpenRequest& request) {
  // Nobody else writes to it while it is open, so each job follows the last.
  const HANDLE handle = open_handle(request.name, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL);
  return std::make_unique<HandleConnection>(handle, false, request.name, request.timeouts);
}

}  // namespace kovaport
