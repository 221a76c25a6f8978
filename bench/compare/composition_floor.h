/* The floor of composition: the job of text fields that a C program's own loop writes. */
#ifndef WINKOVA_BENCH_COMPOSITION_FLOOR_H
#define WINKOVA_BENCH_COMPOSITION_FLOOR_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Writes to `fd` the job that K_CreatePrn, `fields` calls of
   K_Prn_Text(100, 50 + i % 1000, 0, 3, 1, 1, 'N', text) and K_Print_Out(1) make: "N", one
   text command a field, "P1", each line ending in CR LF. Returns the job's length, or 0 when
   memory or the write failed. The job's block is left in `*block` for the caller to free
   (as the library keeps its buffer until K_ClosePrn). */
size_t composition_floor(int fd, int fields, const char* text, void** block);

#ifdef __cplusplus
}
#endif

#endif
