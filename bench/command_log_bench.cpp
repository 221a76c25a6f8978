// The cost of tracing while it is off: a logged export (K_Prn_Text) against its unlogged twin
// (K_Prn_Text_A) with the command log file absent, on the same 30-byte field.
#include <benchmark/benchmark.h>

#include "core/state.h"
#include "winkova.h"

namespace {

constexpr char kField[] = "Lot 2024-11-07 / Batch A17 / 1";  // 30 bytes

template <int (*Text)(int, int, int, int, int, int, char, const char*) noexcept>
void BM_TextField(benchmark::State& bench) {
  K_CreatePrn(10, "/dev/null");
  for (auto _ : bench) {
    if (winkova::state().label_body.length() > (64u << 20)) winkova::state().label_body.clear();
    benchmark::DoNotOptimize(Text(100, 50, 0, 3, 1, 1, 'N', kField));
  }
  bench.SetItemsProcessed(bench.iterations());
  K_ClosePrn();
}

}  // namespace

BENCHMARK(BM_TextField<K_Prn_Text>)->Name("BM_LoggedTextFieldWithoutLogFile");
BENCHMARK(BM_TextField<K_Prn_Text_A>)->Name("BM_UnloggedTextField");
