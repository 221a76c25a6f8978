/* A hand-written C loop that composes the composition row's job: each field's numbers in
   decimal digits written in place, its text copied, into one buffer that grows by doubling
   (realloc, as a program that does not know the job's length ahead would), then the job in
   one write. No checks, no log, no locks: what composing these bytes costs at least. */
#include "composition_floor.h"

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

struct job {
  char* bytes;
  size_t length;
  size_t capacity;
};

/* Room for `count` more bytes at the job's end, or NULL. */
static char* room(struct job* job, size_t count) {
  if (job->length + count > job->capacity) {
    size_t capacity = job->capacity ? 2 * job->capacity : 256;
    while (capacity < job->length + count) capacity *= 2;
    char* grown = realloc(job->bytes, capacity);
    if (!grown) return NULL;
    job->bytes = grown;
    job->capacity = capacity;
  }
  return job->bytes + job->length;
}

/* The decimal digits of n (0 or more) from `out` on; returns their end. */
static char* put_number(char* out, int n) {
  char digits[12];
  int count = 0;
  do {
    digits[count++] = (char)('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (count > 0) *out++ = digits[--count];
  return out;
}

static int put_line(struct job* job, const char* line) {
  const size_t length = strlen(line);
  char* out = room(job, length);
  if (!out) return -1;
  memcpy(out, line, length);
  job->length += length;
  return 0;
}

/* "A" x "," y "," ori "," font "," h "," v "," mode ",\"" data "\"\r\n" */
static int put_text(struct job* job, int x, int y, int ori, int font, int h, int v, char mode,
                    const char* data) {
  const size_t length = strlen(data);
  char* const start = room(job, 1 + 6 * 11 + 2 + length + 4);
  if (!start) return -1;
  char* out = start;
  *out++ = 'A';
  out = put_number(out, x);
  *out++ = ',';
  out = put_number(out, y);
  *out++ = ',';
  out = put_number(out, ori);
  *out++ = ',';
  out = put_number(out, font);
  *out++ = ',';
  out = put_number(out, h);
  *out++ = ',';
  out = put_number(out, v);
  *out++ = ',';
  *out++ = mode;
  *out++ = ',';
  *out++ = '"';
  memcpy(out, data, length);
  out += length;
  memcpy(out, "\"\r\n", 3);
  job->length += (size_t)(out + 3 - start);
  return 0;
}

size_t composition_floor(int fd, int fields, const char* text, void** block) {
  struct job job = {NULL, 0, 0};
  int failed = put_line(&job, "N\r\n");
  for (int i = 0; i < fields && !failed; ++i)
    failed = put_text(&job, 100, 50 + i % 1000, 0, 3, 1, 1, 'N', text);
  if (!failed) failed = put_line(&job, "P1\r\n");
  for (size_t written = 0; !failed && written < job.length;) {
    const ssize_t n = write(fd, job.bytes + written, job.length - written);
    if (n <= 0)
      failed = 1;
    else
      written += (size_t)n;
  }
  *block = job.bytes;
  return failed ? 0 : job.length;
}
