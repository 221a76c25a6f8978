/* Runs a program COUNT times as whole processes, with no shell between (posix_spawn, then
 * waiting for it), each with a file of its own: "%d" in an argument becomes the run's number.
 * Prints the median wall time of a run in seconds, then the median processor time (user and
 * system), which a busy machine moves less. Usage: startup_spawn COUNT PROGRAM ARGS... */
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

static int by_value(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const int count = atoi(argv[1]);
  if (count < 1) return 2;
  double* times = malloc(sizeof(double) * (size_t)count);
  double* cpu = malloc(sizeof(double) * (size_t)count);
  char** args = calloc((size_t)argc, sizeof(char*));
  char(*texts)[4096] = calloc((size_t)argc, sizeof *texts);
  if (!times || !cpu || !args || !texts) return 2;
  for (int run = 0; run < count; ++run) {
    for (int i = 2; i < argc; ++i) {
      snprintf(texts[i], sizeof texts[i], argv[i], run);
      args[i - 2] = texts[i];
    }
    struct timespec start, end;
    pid_t child;
    clock_gettime(CLOCK_MONOTONIC, &start);
    if (posix_spawn(&child, args[0], NULL, NULL, args, environ) != 0) return 1;
    int status = 0;
    struct rusage usage;
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      fprintf(stderr, "%s failed\n", args[0]);
      return 1;
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    times[run] = (double)(end.tv_sec - start.tv_sec) + (double)(end.tv_nsec - start.tv_nsec) / 1e9;
    cpu[run] = (double)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               (double)(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  }
  qsort(times, (size_t)count, sizeof(double), by_value);
  qsort(cpu, (size_t)count, sizeof(double), by_value);
  printf("%.9f %.9f\n", times[count / 2], cpu[count / 2]);
  return 0;
}
