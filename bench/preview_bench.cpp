// The label preview: a shipping label drawn from its job (labels per second), a batch of
// numbered text labels (labels per second), and a long job of plain lines cut into commands
// and executed (bytes per second).
#include <benchmark/benchmark.h>

#include <string>

#include "preview/printer.h"

namespace {

using kovapreview::PrinterOptions;
using kovapreview::render_job;

// A 1-bit PCX image of a 96 x 96 checked square, as the library encodes one.
std::string checked_graphic() {
  const int side = 96, stride = 12;
  std::string pcx(128, '\0');
  pcx[0] = 10, pcx[1] = 5, pcx[2] = 1, pcx[3] = 1, pcx[65] = 1;
  pcx[8] = pcx[10] = static_cast<char>(side - 1);
  pcx[66] = static_cast<char>(stride), pcx[68] = 1;
  for (int y = 0; y < side; ++y)
    for (int b = 0; b < stride; ++b) pcx += static_cast<char>(((y / 8 + b) % 2) ? 0x0F : 0xF0);
  return "GM\"LOGO\"" + std::to_string(pcx.size()) + "\n" + pcx;
}

std::string shipping_label_job() {
  std::string job = checked_graphic() + "N\r\nq812\r\nQ1218,24\r\nX10,10,4,802,1208\r\n";
  for (int line = 0; line < 14; ++line)
    job += "A40," + std::to_string(40 + 60 * line) + ",0," + std::to_string(1 + line % 5) +
           ",1,1,N,\"Line " + std::to_string(line) + " of the shipping label\"\r\n";
  job +=
      "LO10,620,792,4\r\nLE10,700,792,40\r\nB60,700,0,1,3,6,120,B,\"KV1234567890\"\r\n"
      "b540,900,Q,m2,s6,eM,iA,\"https://winkova.example/t/KV1234567890\"\r\n"
      "GG405,122,\"LOGO\"\r\nP1\r\n";
  return job;
}

void BM_ShippingLabel(benchmark::State& state) {
  const std::string job = shipping_label_job();
  for (auto _ : state) benchmark::DoNotOptimize(render_job(job, PrinterOptions{}));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShippingLabel)->Unit(benchmark::kMillisecond);

// 100 labels of a stored form, each with a counter and eight lines of text in fonts 1 to 4.
void BM_BatchOfTextLabels(benchmark::State& state) {
  std::string job = "FS\"BATCH\"\r\nC0,6,N,+1,\"n\"\r\nq812\r\nQ406,24\r\nA40,10,0,4,1,1,N,C0\r\n";
  for (int line = 0; line < 8; ++line)
    job += "A40," + std::to_string(50 + 40 * line) + ",0," + std::to_string(1 + line % 4) +
           ",1,1,N,\"Item " + std::to_string(line) + ": 12 x Widget, blue, boxed\"\r\n";
  job += "FE\r\nFR\"BATCH\"\r\n?\r\n000001\r\nP100\r\n";
  for (auto _ : state) benchmark::DoNotOptimize(render_job(job, PrinterOptions{}));
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_BatchOfTextLabels)->Unit(benchmark::kMillisecond);

void BM_LongJobOfSettings(benchmark::State& state) {
  std::string job;
  while (job.size() < (8u << 20)) job += "D10\r\nS4\r\nR0,0\r\nZT\r\nLO0,0,1,1\r\nN\r\n";
  for (auto _ : state) benchmark::DoNotOptimize(render_job(job, PrinterOptions{}));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * job.size()));
}
BENCHMARK(BM_LongJobOfSettings)->Unit(benchmark::kMillisecond);

}  // namespace
