// Composing a job of many text fields and printing it, against the hand-written C loop that
// writes the same job (compare/composition_floor.c): the lower bound of any composition. Both
// report bytes per second; from 1k to 1M fields the time per field should stay the same.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "compare/composition_floor.h"
#include "core/state.h"
#include "winkova.h"

namespace {

constexpr char kField[] = "Lot 2024-11-07 / Batch A17 / 1";  // 30 bytes

// Fields, then the print call, on a fresh connection each time (its buffers start empty).
size_t compose_and_print(int fields) {
  K_CreatePrn(10, "/dev/null");
  for (int i = 0; i < fields; ++i) K_Prn_Text(100, 50 + i % 1000, 0, 3, 1, 1, 'N', kField);
  const size_t job = winkova::state().label_body.length() + 7;  // N, the body, P1
  K_Print_Out(1);
  K_ClosePrn();
  return job;
}

void BM_ComposeTextFieldsAndPrint(benchmark::State& bench) {
  K_Set_ProcessDlg(0);
  const int fields = static_cast<int>(bench.range(0));
  size_t job = 0;
  for (auto _ : bench) job = compose_and_print(fields);
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations() * job));
  bench.counters["job_bytes"] = static_cast<double>(job);
}
BENCHMARK(BM_ComposeTextFieldsAndPrint)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

// The same job by the C loop, into /dev/null.
void BM_CompositionFloor(benchmark::State& bench) {
  const int fields = static_cast<int>(bench.range(0));
  const int fd = open("/dev/null", O_WRONLY);
  size_t job = 0;
  for (auto _ : bench) {
    void* block = nullptr;
    job = composition_floor(fd, fields, kField, &block);
    std::free(block);
  }
  close(fd);
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations() * job));
}
BENCHMARK(BM_CompositionFloor)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
