// K_WriteData of a 50 MB job at once, to a file connection on /dev/null: the library's own
// cost of a raw write, with tracing off (the network's share is in scripts/bench).
#include <benchmark/benchmark.h>

#include <vector>

#include "winkova.h"

namespace {

void BM_WriteData50MBImmediately(benchmark::State& bench) {
  const std::vector<char> job(50 * 1000 * 1000, 'A');
  K_Set_ProcessDlg(0);
  K_CreatePrn(10, "/dev/null");
  for (auto _ : bench) {
    if (K_WriteData(1, job.data(), static_cast<uint32_t>(job.size())) != 0) {
      bench.SkipWithError("the write failed");
      break;
    }
  }
  K_ClosePrn();
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations() * job.size()));
}
BENCHMARK(BM_WriteData50MBImmediately)->Unit(benchmark::kMillisecond);

}  // namespace
