/* A sample shipping label, composed with the library and printed: a 4 x 6 inch label at 203
 * dots per inch with sender and recipient, a Code 128 tracking barcode, a QR code for the
 * tracking page, a parcel number that the printer counts up, so that one print call gives
 * the labels of a three-parcel shipment, numbered 0001 to 0003, with a ring drawn round it,
 * and the sender's logo, read from a BMP file as a drawing program would have saved it.
 *
 *   sample_label                 prints to ./out/sample_label.prn
 *   sample_label FILE            prints to that file
 *   sample_label tcp://HOST[:PORT]   prints to a network printer (port 9100 by default)
 *   sample_label dev:/dev/usb/lp0    prints to an existing device node
 */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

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
#define TRY(call)                                                             \
  do {                                                                        \
    const int result_ = (call);                                               \
    if (result_ != 0) {                                                       \
      fprintf(stderr, "sample_label: %s failed (code %d)\n", #call, result_); \
      return result_;                                                         \
    }                                                                         \
  } while (0)

/* A little-endian 32-bit field of a BMP header. */
static void put32(unsigned char* at, unsigned value) {
  for (int i = 0; i < 4; ++i) at[i] = (unsigned char)(value >> (8 * i));
}

/* The sender's logo as a 32 x 32 24-bit BMP file: a dark diamond with a light bar across it.
 * Returns 0, or -1 when the file can't be written. */
static int write_logo(FILE* file) {
  enum { SIDE = 32, ROW_BYTES = SIDE * 3 }; /* 96 bytes a row: already a multiple of 4 */
  unsigned char header[54] = {'B', 'M'};
  put32(header + 2, sizeof header + SIDE * ROW_BYTES);
  put32(header + 10, sizeof header); /* pixel offset */
  put32(header + 14, 40);            /* information header size */
  put32(header + 18, SIDE);          /* width */
  put32(header + 22, SIDE);          /* height: rows bottom first */
  header[26] = 1;                    /* planes */
  header[28] = 24;                   /* bits per pixel */
  if (fwrite(header, sizeof header, 1, file) != 1) return -1;
  for (int y = SIDE - 1; y >= 0; --y) {
    unsigned char row[ROW_BYTES];
    for (int x = 0; x < SIDE; ++x) {
      const int inside = abs(2 * x - (SIDE - 1)) + abs(2 * y - (SIDE - 1)) < SIDE;
      const int bar = y >= 14 && y < 18 && x >= 6 && x < 26;
      /* Navy blue, or a pale yellow for the bar and the background. */
      const unsigned char blue = inside && !bar ? 0x80 : 0xC0, green = inside && !bar ? 0x20 : 0xF0,
                          red = inside && !bar ? 0x10 : 0xFF;
      row[3 * x] = blue;
      row[3 * x + 1] = green;
      row[3 * x + 2] = red;
    }
    if (fwrite(row, sizeof row, 1, file) != 1) return -1;
  }
  return 0;
}

/* The logo, enlarged four times to 128 x 128 dots, at the top right as graphic LOGO. */
static int place_logo(void) {
  char path[] = "/tmp/sample_label_logo_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return -1;
  FILE* file = fdopen(fd, "wb");
  int result = file ? write_logo(file) : -1;
  if (file && fclose(file) != 0) result = -1;
  if (!file) close(fd);
  if (result == 0) result = K_Get_Graphic_ColorBMPEx(640, 40, 128, 128, 0, "LOGO", path);
  unlink(path);
  return result;
}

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
  TRY(place_logo());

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
  /* A ring round the parcel number: an ellipse 370 x 140 dots, its outline 4 dots wide. */
  TRY(K_Draw_Ellipse(24, 925, 370, 140, 4, 0, "RING"));

  /* The tracking page as a QR code: model 2, scale 6, error level M, automatic input. */
  TRY(K_Bar2d_QR(560, 920, 2, 6, 'M', 'A', 0, 0, 0,
                 "https://track.example.com/1Z999AA10123456784"));

  /* A handling note in a host font, rendered as the graphic NOTE: Times New Roman (or its
   * metric-compatible face), 40 dots high, bold. */
  TRY(K_Prn_Text_TrueType(40, 1100, 40, "Times New Roman", 0, 700, 0, 0, 0, "NOTE",
                          "Handle with care - this side up"));

  /* A thank-you line in soft font 'a', made from DejaVu Sans for this 203-dpi printer: 12
   * hundredths of an inch high (24 dots). The printer keeps the font, so later labels can use
   * it with K_Prn_Text_SoftFont alone. */
  LOGFONTA thanks_font;
  memset(&thanks_font, 0, sizeof thanks_font);
  thanks_font.lfHeight = 12;
  thanks_font.lfWeight = 400;
  strcpy(thanks_font.lfFaceName, "DejaVu Sans");
  TRY(K_Make_SoftFont(40, 1152, 0, 'a', 1, 1, 203, &thanks_font, "Thank you for your order!"));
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
