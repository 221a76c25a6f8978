/* The preview as a shared library with a C interface, libkovapreview.so.1: the labels a KOVA
   job prints, drawn by the same code as `kova preview`, handed over as PNG images in memory.
   Python's winkova.preview() loads it. */
#ifndef KOVAPREVIEW_H
#define KOVAPREVIEW_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KOVAPREVIEW_API __attribute__((visibility("default")))

/* A job executed: its labels and its report. */
typedef struct KovaPreviewJob KovaPreviewJob;

/* Executes `size` bytes of a job on a fresh printer of `dpi` dots per inch (203 or 300), the
   time fields printing the local time. NULL when the resolution is neither or memory runs out;
   a job with faults still gives its labels, the faults in its report. */
KOVAPREVIEW_API KovaPreviewJob* KovaPreviewRun(const void* bytes, size_t size, int dpi);

/* The labels drawn. */
KOVAPREVIEW_API int KovaPreviewLabelCount(const KovaPreviewJob* job);

/* The label at `index` (from 0): its size in dots, its copies and its number as printed
   (from 1). 0, or -1 for an index beyond the labels (the outputs then untouched). */
KOVAPREVIEW_API int KovaPreviewLabelInfo(const KovaPreviewJob* job, int index, int* width,
                                         int* height, int* copies, int* number);

/* The label at `index` as a 1-bit PNG image with the job's resolution, the bytes `kova preview`
   writes to its file; they stay the job's until KovaPreviewFree. NULL for an index beyond the
   labels or when memory runs out. */
KOVAPREVIEW_API const unsigned char* KovaPreviewLabelPng(KovaPreviewJob* job, int index,
                                                         size_t* size);

/* The report as `kova preview` prints it, a line per item (UTF-8). */
KOVAPREVIEW_API const char* KovaPreviewReport(const KovaPreviewJob* job);

/* The job's faults for a strict preview (unknown commands, elements beyond the label, data a
   symbology cannot encode, ...), one a line; empty when there are none. */
KOVAPREVIEW_API const char* KovaPreviewFaults(const KovaPreviewJob* job);

KOVAPREVIEW_API void KovaPreviewFree(KovaPreviewJob* job);

#ifdef __cplusplus
}
#endif

#endif
