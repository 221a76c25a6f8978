/* Prints a line that the suite requires: a program that Wine cannot run (a 32-bit one without
 * the 32-bit Wine) exits 0 having printed nothing, which would pass every test. */
#include <stdio.h>

int main(void) {
  printf("winkova canary: %d-bit\n", (int)(sizeof(void*) * 8));
  return 0;
}
