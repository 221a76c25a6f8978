/* The anchor of the start-up row: the bytes startup_label's job has, written with fwrite (the
 * benchmark checks with cmp that they are the same). Usage: startup_fwrite FILE */
#include <stdio.h>

static const char kJob[] = "N\r\nA10,10,0,2,1,1,N,\"Lot 2024-11-07 / Batch A17 / 1\"\r\nP1\r\n";

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  FILE* out = fopen(argv[1], "wb");
  if (!out) return 1;
  const size_t written = fwrite(kJob, 1, sizeof kJob - 1, out);
  return fclose(out) != 0 || written != sizeof kJob - 1;
}
