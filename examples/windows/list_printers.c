/* Lists the USB and network printers that winkova.dll finds through kovaport.dll, and prints a
 * small test label to one of them, chosen by its number in the list: the Windows form of
 * examples/list_printers.c. It loads the DLL by name and finds each export with GetProcAddress,
 * as a Visual Basic Declare or a C# DllImport does.
 *
 *   list_printers            lists the printers: USB printers with their device paths, then
 *                            network printers (found by DNS-SD where Windows has it)
 *   list_printers usb N      prints a test label to USB printer N of the list
 *   list_printers net N      prints a test label to network printer N of the list
 *   list_printers KIND NAME  prints a test label through K_CreatePrn(KIND, NAME), for the
 *                            other kinds (10 "label.prn", 4 "COM1", 1 "", 12 "Queue", 13 "host")
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "winkova.h" /* the return codes' names; the exports are found at run time */

/* The exports this program uses, with the types of winkova.h (WINAPI on x86). */
typedef int(WINAPI* CountCall)(void);
typedef int(WINAPI* ListCall)(char* buffer);
typedef int(WINAPI* NumberCall)(int number);
typedef int(WINAPI* DeviceInfoCall)(int number, char* name, int* name_length, char* path,
                                    int* path_length);
typedef int(WINAPI* CreatePrnCall)(int selection, const char* name);
typedef void(WINAPI* CloseCall)(void);
typedef int(WINAPI* TwoNumbersCall)(int a, int b);
typedef int(WINAPI* BoxCall)(int x, int y, int thickness, int hor_dots, int ver_dots);
typedef int(WINAPI* TextCall)(int x, int y, int ori, int font, int hor_factor, int ver_factor,
                              char mode, const char* data);
typedef int(WINAPI* BarcodeCall)(int x, int y, int ori, const char* type, int narrow, int width,
                                 int height, char human, const char* data);

static struct {
  CountCall K_GetUSBBufferLen, K_GetNetPrinterBufferLen;
  ListCall K_EnumUSB, K_EnumNetPrinter;
  DeviceInfoCall K_GetUSBDeviceInfo;
  NumberCall K_CreateUSBPort, K_CreateNetPort, K_Set_Labwidth, K_Print_Out;
  CreatePrnCall K_CreatePrn;
  CloseCall K_ClosePrn;
  TwoNumbersCall K_Set_Labgap;
  BoxCall K_Draw_Box;
  TextCall K_Prn_Text, K_Prn_Text_A;
  BarcodeCall K_Prn_Barcode;
} api;

/* Finds `name` in the DLL; a missing export ends the program. */
static FARPROC find(HMODULE dll, const char* name) {
  FARPROC call = GetProcAddress(dll, name);
  if (!call) {
    fprintf(stderr, "list_printers: winkova.dll has no %s\n", name);
    exit(1);
  }
  return call;
}

/* Each export is kept with its own type: FARPROC's bytes copied into it. */
#define FIND(name)                         \
  do {                                     \
    const FARPROC call = find(dll, #name); \
    memcpy(&api.name, &call, sizeof call); \
  } while (0)

static void load_api(void) {
  HMODULE dll = LoadLibraryA("winkova.dll");
  if (!dll) {
    fprintf(stderr, "list_printers: cannot load winkova.dll (error %lu)\n", GetLastError());
    exit(1);
  }
  FIND(K_GetUSBBufferLen);
  FIND(K_GetNetPrinterBufferLen);
  FIND(K_EnumUSB);
  FIND(K_EnumNetPrinter);
  FIND(K_GetUSBDeviceInfo);
  FIND(K_CreateUSBPort);
  FIND(K_CreateNetPort);
  FIND(K_Set_Labwidth);
  FIND(K_Print_Out);
  FIND(K_CreatePrn);
  FIND(K_ClosePrn);
  FIND(K_Set_Labgap);
  FIND(K_Draw_Box);
  FIND(K_Prn_Text);
  FIND(K_Prn_Text_A);
  FIND(K_Prn_Barcode);
}

/* The name list of one family, separated by line feeds; the caller frees it; null when there
 * are no printers. */
static char* name_list(CountCall buffer_len, ListCall enumerate) {
  const int length = buffer_len();
  if (length <= 0) return NULL;
  char* names = malloc((size_t)length + 1);
  if (!names) return NULL;
  if (enumerate(names) != 0) {
    free(names);
    return NULL;
  }
  return names;
}

static void print_list(const char* family, char* names, int with_path) {
  printf("%s printers:\n", family);
  if (!names) {
    printf("  none found\n");
    return;
  }
  int number = 1;
  for (char* name = strtok(names, "\n"); name; name = strtok(NULL, "\n"), ++number) {
    char path[512] = "";
    int path_len = sizeof path;
    if (with_path) api.K_GetUSBDeviceInfo(number, NULL, NULL, path, &path_len);
    /* The length changes only when the path was written. */
    if (with_path && path_len != (int)sizeof path)
      printf("  %2d  %s  (%s)\n", number, name, path);
    else
      printf("  %2d  %s\n", number, name);
  }
}

static int list_printers(void) {
  char* usb = name_list(api.K_GetUSBBufferLen, api.K_EnumUSB);
  print_list("USB", usb, 1);
  free(usb);
  char* network = name_list(api.K_GetNetPrinterBufferLen, api.K_EnumNetPrinter);
  print_list("Network", network, 0);
  free(network);
  return 0;
}

/* A 2 x 1.2 inch label at 203 dots per inch: a frame, a title and a Code 128 barcode, the
 * label of examples/list_printers.c. */
static int print_test_label(const char* connection) {
  int result = 0;
  if (result == 0) result = api.K_Set_Labwidth(406);
  if (result == 0) result = api.K_Set_Labgap(240, 24);
  if (result == 0) result = api.K_Draw_Box(8, 8, 3, 398, 232);
  if (result == 0) result = api.K_Prn_Text(24, 24, 0, 3, 1, 1, 'N', "Winkova test label");
  if (result == 0) result = api.K_Prn_Text_A(24, 64, 0, 2, 1, 1, 'N', connection);
  if (result == 0) result = api.K_Prn_Barcode(24, 104, 0, "1", 2, 4, 80, 'B', "WINKOVA-412");
  if (result == 0) result = api.K_Print_Out(1);
  api.K_ClosePrn();
  if (result != 0) {
    fprintf(stderr, "list_printers: printing to %s failed (code %d)\n", connection, result);
    return 1;
  }
  printf("list_printers: test label printed to %s\n", connection);
  return 0;
}

static int print_to_number(const char* family, int number) {
  /* Numbers refer to the list as it is now, so count the family first. */
  const int usb = strcmp(family, "usb") == 0;
  const int result = usb ? (api.K_GetUSBBufferLen(), api.K_CreateUSBPort(number))
                         : (api.K_GetNetPrinterBufferLen(), api.K_CreateNetPort(number));
  if (result != 0) {
    if (result == KOVA_E_USB_NUMBER || result == KOVA_E_NET_NUMBER)
      fprintf(stderr, "list_printers: there is no %s printer %d\n", family, number);
    else
      fprintf(stderr, "list_printers: cannot open %s printer %d (code %d)\n", family, number,
              result);
    return 1;
  }
  char connection[64];
  snprintf(connection, sizeof connection, "%s printer %d", usb ? "USB" : "network", number);
  return print_test_label(connection);
}

static int print_to_kind(int kind, const char* name) {
  const int result = api.K_CreatePrn(kind, *name ? name : NULL);
  if (result != 0) {
    fprintf(stderr, "list_printers: cannot open kind %d \"%s\" (code %d)\n", kind, name, result);
    return 1;
  }
  char connection[300];
  snprintf(connection, sizeof connection, "kind %d %s", kind, name);
  return print_test_label(connection);
}

/* A number from 0 to 9999, or -1. */
static long number_of(const char* text) {
  char* end = NULL;
  const long number = strtol(text, &end, 10);
  return end != text && *end == '\0' && number >= 0 && number <= 9999 ? number : -1;
}

int main(int argc, char** argv) {
  load_api();
  if (argc == 1) return list_printers();
  if (argc == 3 && (strcmp(argv[1], "usb") == 0 || strcmp(argv[1], "net") == 0) &&
      number_of(argv[2]) >= 1)
    return print_to_number(argv[1], (int)number_of(argv[2]));
  if (argc == 3 && number_of(argv[1]) >= 0) return print_to_kind((int)number_of(argv[1]), argv[2]);
  fprintf(stderr, "usage: list_printers [usb N | net N | KIND NAME]\n");
  return 2;
}
