/* Lists the USB and network printers the port library finds, and prints a small test label to
 * one of them, chosen by its number in the list.
 *
 *   list_printers            lists the printers: USB printers with their device paths, then
 *                            network printers (found by DNS-SD within a few seconds)
 *   list_printers usb N      prints a test label to USB printer N of the list
 *   list_printers net N      prints a test label to network printer N of the list
 *
 * Printer numbers are those of the list as it is now: each run counts the printers afresh.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "winkova.h"

/* The name list of one family: its length from the count call, then the names, separated by
 * line feeds. The caller frees it; null when there are no printers. */
static char* name_list(int (*buffer_len)(void), int (*enumerate)(char*)) {
  const int length = buffer_len();
  if (length <= 0) return NULL;
  char* names = malloc((size_t)length + 1); /* the list and its terminator */
  if (!names) return NULL;
  if (enumerate(names) != 0) {
    free(names);
    return NULL;
  }
  return names;
}

/* Writes each name of `names` with its number; the USB family also gets its device path. */
static void print_list(const char* family, char* names, int with_path) {
  printf("%s printers:\n", family);
  if (!names) {
    printf("  none found\n");
    return;
  }
  int number = 1;
  for (char* name = strtok(names, "\n"); name; name = strtok(NULL, "\n"), ++number) {
    char path[256] = "";
    int path_len = sizeof path;
    if (with_path) K_GetUSBDeviceInfo(number, NULL, NULL, path, &path_len);
    /* The length changes only when the path was written. */
    if (with_path && path_len != (int)sizeof path)
      printf("  %2d  %s  (%s)\n", number, name, path);
    else
      printf("  %2d  %s\n", number, name);
  }
}

static int list_printers(void) {
  char* usb = name_list(K_GetUSBBufferLen, K_EnumUSB);
  print_list("USB", usb, 1);
  free(usb);
  char* network = name_list(K_GetNetPrinterBufferLen, K_EnumNetPrinter);
  print_list("Network", network, 0);
  free(network);
  return 0;
}

/* A 2 x 1.2 inch label at 203 dots per inch: a frame, a title and a Code 128 barcode. */
static int compose_test_label(const char* connection) {
  int result = 0;
  if (result == 0) result = K_Set_Labwidth(406);
  if (result == 0) result = K_Set_Labgap(240, 24);
  if (result == 0) result = K_Draw_Box(8, 8, 3, 398, 232);
  if (result == 0) result = K_Prn_Text(24, 24, 0, 3, 1, 1, 'N', "Winkova test label");
  if (result == 0) result = K_Prn_Text_A(24, 64, 0, 2, 1, 1, 'N', connection);
  if (result == 0) result = K_Prn_Barcode(24, 104, 0, "1", 2, 4, 80, 'B', "WINKOVA-412");
  return result;
}

static int print_to(const char* family, int number) {
  /* Numbers refer to the list as it is now, so count the family first. */
  const int usb = strcmp(family, "usb") == 0;
  int result = usb ? (K_GetUSBBufferLen(), K_CreateUSBPort(number))
                   : (K_GetNetPrinterBufferLen(), K_CreateNetPort(number));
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
  result = compose_test_label(connection);
  if (result == 0) result = K_Print_Out(1);
  K_ClosePrn();
  if (result != 0) {
    fprintf(stderr, "list_printers: printing to %s failed (code %d)\n", connection, result);
    return 1;
  }
  printf("list_printers: test label printed to %s\n", connection);
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 1) return list_printers();
  if (argc == 3 && (strcmp(argv[1], "usb") == 0 || strcmp(argv[1], "net") == 0)) {
    char* end = NULL;
    const long number = strtol(argv[2], &end, 10);
    if (end != argv[2] && *end == '\0' && number >= 1 && number <= 9999)
      return print_to(argv[1], (int)number);
  }
  fprintf(stderr, "usage: list_printers [usb N | net N]\n");
  return 2;
}
