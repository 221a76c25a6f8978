/* A sample shipping label, composed with the library and printed: a 4 x 6 inch label at 203
 * dots per inch with sender and recipient, a Code 128 tracking barcode, a QR code for the
 * tracking page, and a parcel number that the printer counts up, so that one print call gives
 * the labels of a three-parcel shipment, numbered 0001 to 0003.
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

/* Parcels in the shipment: one label each. */
enum { PARCELS = 3 };

/* Stops composing at the first call that fails and names it. */
#define TRY(call)                                                              \
  do {                                                                         \
    const int result_ = (call);                                                \
    if (result_ != 0) {                                                        \
      fprintf(stderr, "sample_label: %s failed (code %d)\n", #call, result_); \
      return result_;                                                          \
    }                                                                          \
  } while (0)

static int compose_label(void) {
  /* Media: 812 x 1218 dots (4 x 6 inches), 24-dot gap; medium darkness and speed. */
  TRY(K_Set_Labwidth(812));
  TRY(K_Set_Labgap(1218, 24));
  TRY(K_Set_Darkness(10));
  TRY(K_Set_Speed(4));
  TRY(K_Set_Direction('T'));

  /* A frame round the label, and rules between its sections. */
  TRY(K_Draw_Box(16, 16, 4, 796, 1202));
  TRY(K_Draw_Line('O', 16, 200, 780, 4));
  TRY(K_Draw_Line('O', 16, 560, 780, 4));
  TRY(K_Draw_Line('O', 16, 900, 780, 4));

  /* Sender: the program's own text. */
  TRY(K_Prn_Text(40, 40, 0, 2, 1, 1, 'N', "FROM: Winkova Supplies Ltd"));
  TRY(K_Prn_Text(40, 80, 0, 2, 1, 1, 'N', "12 Harbour Road"));
  TRY(K_Prn_Text(40, 120, 0, 2, 1, 1, 'N', "Leith EH6 6LX"));

  /* Recipient: text from an order, so the escaping form keeps quotes and backslashes in it
   * from ending the printer's text. */
  TRY(K_Prn_Text(40, 230, 0, 3, 1, 1, 'N', "SHIP TO:"));
  TRY(K_Prn_Text_A(40, 280, 0, 4, 2, 2, 'N', "Jane \"JJ\" Doe"));
  TRY(K_Prn_Text_A(40, 360, 0, 4, 2, 2, 'N', "221B Baker Street"));
  TRY(K_Prn_Text_A(40, 440, 0, 4, 2, 2, 'N', "LONDON NW1 6XE"));

  /* Tracking number as Code 128 (type "1") with its human-readable line. */
  TRY(K_Prn_Text(40, 590, 0, 3, 1, 1, 'N', "TRACKING"));
  TRY(K_Prn_Barcode(60, 640, 0, "1", 3, 6, 180, 'B', "1Z999AA10123456784"));

  /* Parcel number: a printer-side counter starting at 0001, one up per label. */
  TRY(K_Prn_Text(40, 940, 0, 3, 1, 1, 'N', "PARCEL"));
  TRY(K_Prn_Text(40, 990, 0, 5, 1, 1, 'N', "0001<+1>"));
  char of_parcels[16];
  snprintf(of_parcels, sizeof of_parcels, "OF %d", PARCELS);
  TRY(K_Prn_Text(260, 1010, 0, 3, 1, 1, 'N', of_parcels));

  /* The tracking page as a QR code: model 2, scale 6, error level M, automatic input. */
  TRY(K_Bar2d_QR(560, 920, 2, 6, 'M', 'A', 0, 0, 0,
                 "https://track.example.com/1Z999AA10123456784"));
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
  if (result == 0) result = K_Print_Out(PARCELS);
  K_ClosePrn();
  if (result != 0) {
    fprintf(stderr, "sample_label: printing to %s failed (code %d)\n", destination, result);
    return 1;
  }
  printf("sample_label: %d shipping labels sent to %s\n", PARCELS, destination);
  return 0;
}
