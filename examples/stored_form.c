/* A parcel label kept in the printer as a stored form: the program names the form, defines
 * its fields (the recipient's name and a parcel number), stores it once, and then prints it
 * for each parcel by sending only the new values.
 *
 *   stored_form                     prints to ./out/stored_form.prn
 *   stored_form FILE                prints to that file
 *   stored_form tcp://HOST[:PORT]   prints to a network printer (port 9100 by default)
 */
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "winkova.h"

/* Connection kinds of K_CreatePrn. */
enum { KIND_FILE = 10, KIND_NETWORK = 13 };

/* The form header's field definitions: step 0 is a form variable, a step above 0 a counter. */
enum { FORM_VARIABLE = 0, COUNT_UP = 1, NAME_WIDTH = 20, NUMBER_WIDTH = 6 };

struct parcel {
  const char* recipient;
  const char* number;
};

static const struct parcel parcels[] = {
    {"Ada Lovelace", "000101"},
    {"Charles Babbage", "000102"},
};
enum { PARCELS = sizeof parcels / sizeof parcels[0] };

static int open_destination(const char* destination) {
  if (strncmp(destination, "tcp://", 6) == 0) return K_CreatePrn(KIND_NETWORK, destination + 6);
  return K_CreatePrn(KIND_FILE, destination);
}

/* Stops at the first call that fails and names it. */
#define TRY(call)                                                            \
  do {                                                                       \
    const int result_ = (call);                                              \
    if (result_ != 0) {                                                      \
      fprintf(stderr, "stored_form: %s failed (code %d)\n", #call, result_); \
      return result_;                                                        \
    }                                                                        \
  } while (0)

/* The form's fields with one parcel's values. Before the form is stored these calls define
 * the fields; once it is stored, the same calls only hand over the values for the next print. */
static int place_fields(const struct parcel* parcel) {
  static int counter_no = -1; /* the counter's number, given back when it is defined */
  TRY(K_Prn_Text_Form(40, 40, 0, 4, 1, 1, 'N', "Recipient?", FORM_VARIABLE, NAME_WIDTH,
                      parcel->recipient, NULL));
  TRY(K_Prn_Barcode_Form(40, 120, 0, "1", 3, 6, 120, 'B', "Parcel number?", COUNT_UP, NUMBER_WIDTH,
                         parcel->number, &counter_no));
  return 0;
}

static int print_parcels(void) {
  /* Media settings go ahead of the first job, outside the stored form: 812 x 406 dots
   * (4 x 2 inches at 203 dots per inch) with a 24-dot gap. */
  TRY(K_Initial_Setting(0, "q812\r\nQ406,24"));

  /* Name the form, define its fields and store it in the printer (a named form is stored
   * without printing). */
  K_Set_Form_New("PARCEL");
  TRY(place_fields(&parcels[0]));
  TRY(K_Print_Form_Save(1, 1));

  /* Print it once for each parcel, with that parcel's values. */
  for (int i = 0; i < PARCELS; ++i) {
    TRY(place_fields(&parcels[i]));
    TRY(K_Print_Form_Save(1, 1));
  }
  return 0;
}

int main(int argc, char** argv) {
  const char* destination = argc > 1 ? argv[1] : "out/stored_form.prn";
  if (argc <= 1 && mkdir("out", 0777) != 0 && errno != EEXIST) {
    fprintf(stderr, "stored_form: cannot create out/: %s\n", strerror(errno));
    return 1;
  }
  int result = open_destination(destination);
  if (result != 0) {
    fprintf(stderr, "stored_form: cannot open %s (code %d)\n", destination, result);
    return 1;
  }
  result = print_parcels();
  K_ClosePrn();
  if (result != 0) return 1;
  printf("stored_form: form PARCEL stored and %d labels sent to %s\n", PARCELS, destination);
  return 0;
}
