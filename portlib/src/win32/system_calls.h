// The system calls that the Windows connections make, through one table, as on POSIX systems
// (posix/system_calls.h): the files' and devices' handles, the serial line's settings, the
// spooler's documents and Winsock's sockets. The table holds the system's own calls from load
// on; the port library's tests put stand-ins in their place that fail the n-th call.
#pragma once

// winsock2.h before windows.h, windows.h before the headers that build on it
// clang-format off
#include <winsock2.h>
#include <windows.h>
#include <winspool.h>
// clang-format on

namespace kovaport {

// A member of the table, named as the system's call and of its type (its calling convention
// included).
#define KOVAPORT_SYSTEM_CALL(function) decltype(&::function) function = ::function

struct SystemCalls {
  // Files and devices.
  KOVAPORT_SYSTEM_CALL(CreateFileA);
  KOVAPORT_SYSTEM_CALL(CloseHandle);
  KOVAPORT_SYSTEM_CALL(GetFileType);
  KOVAPORT_SYSTEM_CALL(CreateEventA);
  KOVAPORT_SYSTEM_CALL(WriteFile);
  KOVAPORT_SYSTEM_CALL(ReadFile);
  KOVAPORT_SYSTEM_CALL(WaitForSingleObject);
  KOVAPORT_SYSTEM_CALL(CancelIoEx);
  KOVAPORT_SYSTEM_CALL(GetOverlappedResult);
  KOVAPORT_SYSTEM_CALL(FlushFileBuffers);
  // Serial lines.
  KOVAPORT_SYSTEM_CALL(GetCommState);
  KOVAPORT_SYSTEM_CALL(SetCommState);
  KOVAPORT_SYSTEM_CALL(SetCommTimeouts);
  KOVAPORT_SYSTEM_CALL(ClearCommError);
  KOVAPORT_SYSTEM_CALL(PurgeComm);
  // The spooler.
  KOVAPORT_SYSTEM_CALL(GetDefaultPrinterA);
  KOVAPORT_SYSTEM_CALL(OpenPrinterA);
  KOVAPORT_SYSTEM_CALL(ClosePrinter);
  KOVAPORT_SYSTEM_CALL(StartDocPrinterA);
  KOVAPORT_SYSTEM_CALL(StartPagePrinter);
  KOVAPORT_SYSTEM_CALL(WritePrinter);
  KOVAPORT_SYSTEM_CALL(EndPagePrinter);
  KOVAPORT_SYSTEM_CALL(EndDocPrinter);
  KOVAPORT_SYSTEM_CALL(AbortPrinter);
  // Sockets.
  KOVAPORT_SYSTEM_CALL(socket);
  KOVAPORT_SYSTEM_CALL(ioctlsocket);
  KOVAPORT_SYSTEM_CALL(connect);
  KOVAPORT_SYSTEM_CALL(select);
  KOVAPORT_SYSTEM_CALL(send);
  KOVAPORT_SYSTEM_CALL(recv);
  KOVAPORT_SYSTEM_CALL(shutdown);
  KOVAPORT_SYSTEM_CALL(getsockopt);
  KOVAPORT_SYSTEM_CALL(setsockopt);
  KOVAPORT_SYSTEM_CALL(WSAIoctl);
  KOVAPORT_SYSTEM_CALL(closesocket);
};

#undef KOVAPORT_SYSTEM_CALL

// The table in force.
extern SystemCalls g_system_calls;
inline const SystemCalls& sys() { return g_system_calls; }

namespace testing {
// The system's own calls, as the table holds them at load.
const SystemCalls& real_system_calls();
// The table in force, for a test to replace entries of. Internal to the port library.
SystemCalls& system_calls();
}  // namespace testing

}  // namespace kovaport
