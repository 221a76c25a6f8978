/* A Windows program that uses winkova.dll as Visual Basic (Declare) and C# (DllImport) do: it
 * loads the DLL by name, takes each function it calls by its exported name as a WINAPI function
 * pointer, and prints the sample shipping label to the printer it is given.
 *
 *     shipping_label.exe                        to the file shipping_label.prn
 *     shipping_label.exe JOB.prn                to the file JOB.prn
 *     shipping_label.exe KIND NAME [COUNT]      to K_CreatePrn(KIND, NAME), COUNT labels
 *
 * KIND is K_CreatePrn's number or its word: file (10, a file made afresh), existing (0, a
 * file or device that exists), lpt (1, LPT1), com (4, COM1 or the port named), queue (12, a
 * spooler queue, the default one for an empty name), net (13, host, host:port or
 * [v6-address]:port). For example:
 *
 *     shipping_label.exe com COM3
 *     shipping_label.exe queue "Label printer"
 *     shipping_label.exe net 192.168.1.50:9100 2
 *
 * The labels go over one connection. A print that fails is reported and kept by the DLL: the
 * next print sends it again first, whole (a network printer that closed the connection is
 * reached again over a new one), so with COUNT 2 a printer that gave up on the first label
 * still gets both.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "shipping_label.h"

/* The export `name` into the function pointer at `slot`: 1, or 0 when the DLL has none. */
static int take(HMODULE dll, const char* name, void* slot) {
  const FARPROC entry = GetProcAddress(dll, name);
  if (!entry) return 0;
  memcpy(slot, &entry, sizeof entry);
  return 1;
}

#define ENTRY(name) (take(dll, #name, &k.name) || (missing = #name, 0))

/* The words a user may give for a kind, with K_CreatePrn's numbers. */
static const struct {
  const char* word;
  int kind;
} kinds[] = {{"existing", 0}, {"lpt", 1}, {"com", 4}, {"file", 10}, {"queue", 12}, {"net", 13}};

/* The kind that `text` names, as a word or a number from 0 to 99; -1 when it names none. */
static int kind_of(const char* text) {
  char* end = NULL;
  long number;
  size_t i;
  for (i = 0; i < sizeof kinds / sizeof kinds[0]; ++i)
    if (_stricmp(text, kinds[i].word) == 0) return kinds[i].kind;
  number = strtol(text, &end, 10);
  return end != text && *end == '\0' && number >= 0 && number <= 99 ? (int)number : -1;
}

static int usage(void) {
  fprintf(stderr,
          "usage: shipping_label [JOB.prn | KIND NAME [COUNT]]\n"
          "  KIND: a number of K_CreatePrn, or existing, lpt, com, file, queue, net\n");
  return 2;
}

int main(int argc, char** argv) {
  int kind = 10, count = 1, failed = 0, result, n;
  const char* name = "shipping_label.prn";
  const char* missing = NULL;
  Winkova k;
  HMODULE dll;

  if (argc == 2) {
    name = argv[1];
  } else if (argc == 3 || argc == 4) {
    kind = kind_of(argv[1]);
    name = argv[2];
    count = argc == 4 ? atoi(argv[3]) : 1;
    if (kind < 0 || count < 1 || count > 1000) return usage();
  } else if (argc != 1) {
    return usage();
  }

  dll = LoadLibraryA("winkova.dll");
  if (!dll) {
    fprintf(stderr, "winkova.dll cannot be loaded (error %lu)\n", GetLastError());
    return 2;
  }
  if (!(ENTRY(K_CreatePrn) && ENTRY(K_ClosePrn) && ENTRY(K_Set_DebugDialog) &&
        ENTRY(K_Set_Labwidth) && ENTRY(K_Set_Labgap) && ENTRY(K_Prn_Text) && ENTRY(K_Prn_Barcode) &&
        ENTRY(K_Bar2d_QR) && ENTRY(K_Get_Graphic_ColorBMP) && ENTRY(K_Prn_Text_TrueType) &&
        ENTRY(K_Print_Out))) {
    fprintf(stderr, "winkova.dll exports no %s\n", missing);
    return 2;
  }

  /* An empty name is no name: the kinds that take one optionally use their default. */
  result = open_printer(&k, kind, *name ? name : NULL);
  if (result != 0) {
    fprintf(stderr, "the printer %d \"%s\" cannot be opened: code %d\n", kind, name, result);
    FreeLibrary(dll);
    return 1;
  }
  for (n = 1; n <= count; ++n) {
    result = print_shipping_label(&k);
    if (result == 0) {
      printf("label %d printed to %d \"%s\"\n", n, kind, name);
      failed = 0;
    } else {
      fprintf(stderr, "label %d failed: code %d%s\n", n, result,
              n < count ? " (kept for the next print)" : "");
      failed = 1;
    }
  }
  k.K_ClosePrn();
  FreeLibrary(dll);
  /* Success when the last print got through: it carried any label kept before it. */
  return failed;
}
