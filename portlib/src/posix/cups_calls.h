// The libcups calls of the print queue kind, taken together from the library when the first
// queue is opened. Like the system calls (system_calls.h), they can be replaced by the port
// library's tests, which fail each one in turn.
#pragma once

#include <cups/cups.h>

#include "system_library.h"

namespace kovaport {

inline SystemLibrary& libcups() {
  static SystemLibrary library("libcups.so.2", "print queues");
  return library;
}

struct CupsCalls {
  KOVAPORT_LIBRARY_CALL(libcups(), cupsCancelJob2);
  KOVAPORT_LIBRARY_CALL(libcups(), cupsCreateJob);
  KOVAPORT_LIBRARY_CALL(libcups(), cupsEncryption);
  KOVAPORT_LIBRARY_CALL(libcups(), cupsFinishDocument);
  KOVAPORT_LIBRARY_CALL(libcups(), cupsFreeDests);
  KOVAPORT_LIBRARY_CALL(libcups(), cupsGetDests2);
  KOVAPORT_LIBRARY_CALL(libcups(), cupsGetOption);
  KOVAPORT_LIBRARY_CALL(libcups(), cupsGetNamedDest);
  KOVAPORT_LIBRARY_CALL(libcups(), cupsLastError);
  KOVAPORT_LIBRARY_CALL(libcups(), cupsLastErrorString);
  KOVAPORT_LIBRARY_CALL(libcups(), cupsServer);
  KOVAPORT_LIBRARY_CALL(libcups(), cupsStartDocument);
  KOVAPORT_LIBRARY_CALL(libcups(), cupsWriteRequestData);
  KOVAPORT_LIBRARY_CALL(libcups(), httpAddrFreeList);
  KOVAPORT_LIBRARY_CALL(libcups(), httpAddrGetList);
  KOVAPORT_LIBRARY_CALL(libcups(), httpClose);
  KOVAPORT_LIBRARY_CALL(libcups(), httpConnect2);
  KOVAPORT_LIBRARY_CALL(libcups(), httpSetTimeout);
  KOVAPORT_LIBRARY_CALL(libcups(), ippPort);
};

namespace testing {
// libcups' own calls (loaded at the first use; throws PortError without libcups).
const CupsCalls& loaded_cups_calls();
// Makes the queue kind call `calls` instead; null puts libcups' own back. Internal to the port
// library, as system_calls() is.
void replace_cups_calls(const CupsCalls* calls);
}  // namespace testing

}  // namespace kovaport
