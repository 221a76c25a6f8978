// Printers: each its own label, connection and counts; the calling thread's selection; calls
// from many threads, each on a printer of its own.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/state.h"
#include "support/library_fixture.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using PrintersTest = LibraryTest;

std::string text_label(const std::string& text) {
  return "N\r\nA10,10,0,3,1,1,N,\"" + text + "\"\r\nP1\r\n";
}

// Two printers composed in turn on one thread: neither's label, header nor job count leaks
// into the other's, and the default printer stays as it was.
TEST_F(PrintersTest, TwoPrintersComposedInTurnKeepTheirOwnLabels) {
  open_connection();
  ASSERT_EQ(K_Prn_Text(10, 10, 0, 3, 1, 1, 'N', "DEFAULT"), 0);

  KovaPrinter* dock = KovaPrinterCreate();
  KovaPrinter* desk = KovaPrinterCreate();
  ASSERT_TRUE(dock && desk);
  EXPECT_EQ(KovaPrinterSelect(dock), nullptr);
  ASSERT_EQ(K_CreatePrn(10, "dock.prn"), 0);
  EXPECT_EQ(KovaPrinterSelect(desk), dock);
  ASSERT_EQ(K_CreatePrn(10, "desk.prn"), 0);
  ASSERT_EQ(K_Prn_Text(10, 10, 0, 3, 1, 1, 'N', "DESK-1"), 0);
  KovaPrinterSelect(dock);
  ASSERT_EQ(K_Prn_Text(10, 10, 0, 3, 1, 1, 'N', "DOCK-1"), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  KovaPrinterSelect(desk);
  ASSERT_EQ(K_Print_Out(1), 0);
  EXPECT_EQ(KovaPrinterSelect(nullptr), desk);

  ASSERT_EQ(port_.writes.size(), 2u);
  EXPECT_EQ(port_.writes[0].bytes, text_label("DOCK-1"));
  EXPECT_EQ(port_.writes[0].connection, 1);
  EXPECT_EQ(port_.writes[0].job, 1);
  EXPECT_EQ(port_.writes[1].bytes, text_label("DESK-1"));
  EXPECT_EQ(port_.writes[1].connection, 2);
  EXPECT_EQ(port_.writes[1].job, 1);
  EXPECT_EQ(body(), "A10,10,0,3,1,1,N,\"DEFAULT\"\r\n");

  // Destroying a printer closes its connection and gives the connection back.
  port_.calls.clear();
  KovaPrinterDestroy(dock);
  KovaPrinterDestroy(desk);
  KovaPrinterDestroy(nullptr);
  EXPECT_EQ(port_.calls, (std::vector<std::string>{"close", "close"}));
  EXPECT_EQ(port_.connections_destroyed, (std::vector<int>{1, 2}));
}

// Eight threads, each printing 200 labels on a printer of its own: every connection gets
// exactly its own labels, in order, numbered 1 to 200.
TEST_F(PrintersTest, EightThreadsEachPrintToTheirOwnPrinter) {
  constexpr int kThreads = 8, kLabels = 200;
  std::vector<KovaPrinter*> printers;
  for (int t = 0; t < kThreads; ++t) printers.push_back(KovaPrinterCreate());
  std::vector<std::thread> threads;
  std::vector<int> failures(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      KovaPrinterSelect(printers[t]);
      if (K_CreatePrn(10, ("printer-" + std::to_string(t)).c_str()) != 0) ++failures[t];
      for (int i = 0; i < kLabels; ++i) {
        const std::string text = std::to_string(t) + "-" + std::to_string(i);
        if (K_Prn_Text(10, 10, 0, 3, 1, 1, 'N', text.c_str()) != 0) ++failures[t];
        if (K_Print_Out(1) != 0) ++failures[t];
      }
      KovaPrinterSelect(nullptr);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(kThreads, 0));

  std::vector<std::vector<std::string>> received(kThreads + 1);
  for (const PortWriteCall& w : port_.writes) {
    ASSERT_GE(w.connection, 1);
    ASSERT_LE(w.connection, kThreads);
    EXPECT_EQ(w.job, received[w.connection].size() + 1);
    received[w.connection].push_back(w.bytes);
  }
  for (int t = 0; t < kThreads; ++t) {
    SCOPED_TRACE(t);
    const std::vector<std::string>& got = received[t + 1];
    ASSERT_EQ(got.size(), static_cast<size_t>(kLabels));
    for (int i = 0; i < kLabels; ++i)
      EXPECT_EQ(got[i], text_label(std::to_string(t) + "-" + std::to_string(i)));
  }
  for (KovaPrinter* printer : printers) KovaPrinterDestroy(printer);
}

// Printers on several threads drawing host-font text at once (different faces, sizes and
// texts, so that fonts are made, kept and dropped meanwhile): each job is the one the same
// calls make on one thread alone.
TEST_F(PrintersTest, TrueTypeTextOnSeveralThreadsDrawsAsOnOne) {
  constexpr int kThreads = 4, kLabels = 12;
  const char* faces[] = {"Times New Roman", "Arial", "Courier New", nullptr};
  auto label = [&](int t, int i) {
    const std::string text = "Parcel " + std::to_string(t * 100 + i);
    K_Prn_Text_TrueType(10, 20, 20 + (t * 7 + i) % 30, faces[(t + i) % 4], i % 4, 400, i % 2, 0, 0,
                        "TT", text.c_str());
    return K_Print_Out(1);
  };
  std::vector<std::vector<std::string>> alone(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    open_connection();
    port_.writes.clear();
    for (int i = 0; i < kLabels; ++i) ASSERT_EQ(label(t, i), 0);
    for (const PortWriteCall& w : port_.writes) alone[t].push_back(w.bytes);
  }
  port_.writes.clear();

  std::vector<KovaPrinter*> printers;
  for (int t = 0; t < kThreads; ++t) printers.push_back(KovaPrinterCreate());
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      KovaPrinterSelect(printers[t]);
      K_CreatePrn(10, "job.prn");
      for (int i = 0; i < kLabels; ++i) label(t, i);
      KovaPrinterSelect(nullptr);
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::vector<std::vector<std::string>> together(kThreads);
  for (const PortWriteCall& w : port_.writes) together[w.connection - 1].push_back(w.bytes);
  EXPECT_EQ(together, alone);
  for (KovaPrinter* printer : printers) KovaPrinterDestroy(printer);
}

// One printer used from two threads at once: the calls take turns, so each label is whole.
TEST_F(PrintersTest, CallsOnOnePrinterFromTwoThreadsTakeTurns) {
  open_connection();
  auto print_many = [] {
    for (int i = 0; i < 200; ++i) K_Print_MCopy(1, 1);
  };
  std::thread a(print_many), b(print_many);
  a.join();
  b.join();
  ASSERT_EQ(port_.writes.size(), 400u);
  for (size_t i = 0; i < port_.writes.size(); ++i) {
    EXPECT_EQ(port_.writes[i].bytes, "P1,1\r\n");
    EXPECT_EQ(port_.writes[i].job, i + 1);
  }
}

}  // namespace
}  // namespace winkova::test
