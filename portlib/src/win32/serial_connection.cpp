// Kinds 4 to 6: a serial port, with the settings of PortSetSerial in its DCB and the port's
// timeouts in its COMMTIMEOUTS.
#include <algorithm>

#include "handle_connection.h"
#include "kovaport.h"
#include "openers.h"
#include "system_calls.h"

namespace kovaport {
namespace {

[[noreturn]] void refuse(const std::string& target, const std::string& why) {
  throw PortError{KOVAPORT_E_SERIAL_SETTINGS, target + ": " + why};
}

std::string error_reason(const std::string& target, DWORD error) {
  return system_error(target, static_cast<int>(error)).reason;
}

// The line's DCB with `settings`: raw bytes, no replacement of errors or NULs.
DCB line_settings(DCB line, const SerialSettings& settings) {
  line.DCBlength = sizeof line;
  line.BaudRate = static_cast<DWORD>(kBaudRates[settings.baud_index]);
  line.ByteSize = static_cast<BYTE>(settings.byte_size);
  line.Parity = settings.parity == 0 ? NOPARITY : settings.parity == 1 ? ODDPARITY : EVENPARITY;
  line.fParity = settings.parity != 0;
  line.StopBits = settings.stop_bits == 2 ? TWOSTOPBITS : ONESTOPBIT;
  line.fBinary = TRUE;
  line.fErrorChar = FALSE;
  line.fNull = FALSE;
  line.fAbortOnError = FALSE;
  line.fOutxCtsFlow = settings.cts;
  line.fRtsControl = settings.cts ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
  line.fOutxDsrFlow = settings.dsr;
  line.fDsrSensitivity = FALSE;
  line.fDtrControl = settings.dsr ? DTR_CONTROL_HANDSHAKE : DTR_CONTROL_ENABLE;
  line.fOutX = line.fInX = settings.xon_xoff;
  line.fTXContinueOnXoff = TRUE;
  line.XonChar = 0x11;
  line.XoffChar = 0x13;
  line.XonLim = 256;
  line.XoffLim = 256;
  return line;
}

// The settings that matter for the bytes on the line are those the port has now.
bool taken(const DCB& now, const DCB& wanted) {
  return now.BaudRate == wanted.BaudRate && now.ByteSize == wanted.ByteSize &&
         now.Parity == wanted.Parity && now.StopBits == wanted.StopBits;
}

// Sets the line; a line that does not take the settings is put back as it was. A line that
// refuses the modem-control part alone (ERROR_NOT_SUPPORTED: a line without modem lines) but
// took the rest works.
void configure(HANDLE port, const std::string& target, const SerialSettings& settings) {
  DCB line{};
  line.DCBlength = sizeof line;
  if (!sys().GetCommState(port, &line)) refuse(target, error_reason(target, GetLastError()));
  const DCB wanted = line_settings(line, settings);
  DCB copy = wanted;
  if (!sys().SetCommState(port, &copy)) {
    const DWORD error = GetLastError();
    DCB now{};
    now.DCBlength = sizeof now;
    const bool partly =
        error == ERROR_NOT_SUPPORTED && sys().GetCommState(port, &now) && taken(now, wanted);
    if (!partly) {
      sys().SetCommState(port, &line);
      refuse(target, error_reason(target, error));
    }
  }
  // A driver may keep its old speed without saying so.
  DCB now{};
  now.DCBlength = sizeof now;
  if (!sys().GetCommState(port, &now) || now.BaudRate != wanted.BaudRate) {
    sys().SetCommState(port, &line);
    refuse(target,
           "the line does not take " + std::to_string(kBaudRates[settings.baud_index]) + " baud");
  }
}

class SerialConnection final : public HandleConnection {
 public:
  using HandleConnection::HandleConnection;
  void apply(const SerialSettings& settings) override { configure(handle(), target(), settings); }

 protected:
  // Waits until the port's output queue is empty, giving up when it does not go down for the
  // stall timeout; the bytes still queued are not counted as delivered.
  void deliver(Transfer& transfer) override {
    DWORD lowest = MAXDWORD;
    int64_t since = ticks_ms();
    for (;;) {
      DWORD errors = 0;
      COMSTAT status{};
      if (!sys().ClearCommError(handle(), &errors, &status) || status.cbOutQue == 0) return;
      if (status.cbOutQue < lowest) {
        lowest = status.cbOutQue;
        since = ticks_ms();
      } else if (ticks_ms() - since >= timeouts().write_stall_ms) {
        transfer.done -= std::min<size_t>(transfer.done, status.cbOutQue);
        transfer.code = KOVAPORT_E_IO;
        transfer.stalled = true;
        transfer.reason = target() + ": " + std::to_string(status.cbOutQue) +
                          " bytes were not taken by the printer within " +
                          std::to_string(timeouts().write_stall_ms) + " ms";
        return;
      }
      Sleep(2);
    }
  }
};

// Reads return what has come as soon as something has, or nothing after the read timeout;
// a write of one chunk gives up after the stall timeout.
void set_timeouts(HANDLE port, const Timeouts& timeouts) {
  COMMTIMEOUTS waits{};
  waits.ReadIntervalTimeout = MAXDWORD;
  if (timeouts.read_ms > 0) {
    waits.ReadTotalTimeoutMultiplier = MAXDWORD;
    waits.ReadTotalTimeoutConstant = static_cast<DWORD>(timeouts.read_ms);
  }
  waits.WriteTotalTimeoutConstant = static_cast<DWORD>(timeouts.write_stall_ms);
  sys().SetCommTimeouts(port, &waits);
}

}  // namespace

std::unique_ptr<Connection> open_serial(const OpenRequest& request) {
  // A serial port is opened for exclusive use by the system.
  const HANDLE port = open_handle(request.name, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING,
                                  FILE_FLAG_OVERLAPPED);
  auto line = std::make_unique<SerialConnection>(port, true, request.name, request.timeouts);
  DCB probe{};
  probe.DCBlength = sizeof probe;
  if (!sys().GetCommState(port, &probe)) refuse(request.name, "not a serial line");
  line->apply(request.serial);
  set_timeouts(port, request.timeouts);
  sys().PurgeComm(port, PURGE_RXCLEAR);
  return line;
}

}  // namespace kovaport
