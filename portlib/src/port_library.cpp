// Entry points of the port library. No connection kind is built yet: every open answers
// "unsupported kind" and no write is accepted.
#include <cstdio>

#include "kovaport.h"

namespace {

KovaPortMessageHandler g_handler = nullptr;
void* g_user = nullptr;

}  // namespace

int PortSetTimeouts(int, int, int, int, int) noexcept { return 0; }
int PortOpen(int, const char*, int, int, int, int, int, int, int, int) noexcept {
  return KOVAPORT_E_UNSUPPORTED_KIND;
}
int PortOpenNumber(int, int, int, int, int, int, int, int, int) noexcept {
  return KOVAPORT_E_UNSUPPORTED_KIND;
}
int PortClose(void) noexcept { return 0; }
uint32_t PortWrite(uint16_t, uint32_t, const void*, int) noexcept { return 0; }
int PortRead(void*, int) noexcept { return 0; }
void PortErrorDialogOn(void) noexcept {}
void PortErrorDialogOff(void) noexcept {}
void PortProcessDialogOn(void) noexcept {}
void PortProcessDialogOff(void) noexcept {}
int PortSetSerial(int, int, int, int, int, int, int) noexcept { return 0; }
int PortUSBCount(void) noexcept { return 0; }
int PortNetCount(void) noexcept { return 0; }
int PortUSBName(int, char*, int) noexcept { return 0; }
int PortUSBPath(int, char*, int) noexcept { return 0; }
int PortNetName(int, char*, int) noexcept { return 0; }
int PortNetAddress(int, char*, int) noexcept { return 0; }
const char* PortErrorText(int code) noexcept {
  return code == KOVAPORT_E_UNSUPPORTED_KIND ? "This connection kind is not supported." : "";
}
void PortSetMessageBoxHandler(KovaPortMessageHandler handler, void* user) noexcept {
  g_handler = handler;
  g_user = user;
}
void PortSetProgressHandler(KovaPortProgressHandler, void*) noexcept {}
