/* A sample label, composed with the library and printed.
 *
 *   sample_label                 prints to ./out/sample_label.prn
 *   sample_label FILE            prints to that file
 *   sample_label tcp://HOST[:PORT]   prints to a network printer (port 9100 by default)
 *   sample_label dev:/dev/usb/lp0    prints to an existing device node
 */
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "winkova.h"

/* Connection kinds of K_CreatePrn. */
enum { KIND_DEVICE = 0, KIND_FILE = 10, KIND_NETWORK = 13 };

static int open_destination(const char* destination) {
  if (strncmp(destination, "tcp://", 6) == 0) return K_CreatePrn(KIND_NETWORK, destination + 6);
  if (strncmp(destination, "dev:", 4) == 0) return K_CreatePrn(KIND_DEVICE, destination + 4);
  return K_CreatePrn(KIND_FILE, destination);
}

static int compose_label(void) {
  /* Elements are added here as the library grows; an empty label still prints. */
  return 0;
}

int main(int argc, char** argv) {
  const char* destination = argc > 1 ? argv[1] : "out/sample_label.prn";
  if (argc <= 1 && mkdir("out", 0777) != 0 && errno != EEXIST) {
    fprintf(stderr, "sample_label: cannot create out/: %s\n", strerror(errno));
    return 1;
  }
  int result = open_destination(destination);
  if (result != 0) {
    fprintf(stderr, "sample_label: cannot open %s (code %d)\n", destination, result);
    return 1;
  }
  result = compose_label();
  if (result == 0) result = K_Print_Out(1);
  K_ClosePrn();
  if (result != 0) {
    fprintf(stderr, "sample_label: printing to %s failed (code %d)\n", destination, result);
    return 1;
  }
  printf("sample_label: label printed to %s\n", destination);
  return 0;
}
