// Printers of their own through libwinkova.so and the real port library: each printer reaches
// its own destination, from one thread in turn and from threads side by side.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "integration/integration_test.h"
#include "integration/tcp_listener.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using PrintersIntegrationTest = IntegrationTest;

// Gives the bytes of one label composed with K_Prn_Text(10, 10, 0, 3, 1, 1, 'N', text) and sent by
// K_Print_Out(1). The text goes in unescaped, so callers keep to letters, digits and hyphens. A
// six-character text such as DOCK-1 makes 34 bytes.
std::string text_label(const std::string& text) {
  return "N\r\nA10,10,0,3,1,1,N,\"" + text + "\"\r\nP1\r\n";
}

TEST_F(PrintersIntegrationTest, TwoPrintersComposedInTurnReachTheirOwnPrinters) {
  TcpListener dock_printer, desk_printer;
  KovaPrinter* dock = KovaPrinterCreate();
  KovaPrinter* desk = KovaPrinterCreate();
  ASSERT_TRUE(dock && desk);
  KovaPrinterSelect(dock);
  ASSERT_EQ(K_CreatePrn(13, dock_printer.address().c_str()), 0);
  KovaPrinterSelect(desk);
  ASSERT_EQ(K_CreatePrn(13, desk_printer.address().c_str()), 0);
  for (const char* order : {"1", "2"}) {
    KovaPrinterSelect(dock);
    ASSERT_EQ(K_Prn_Text(10, 10, 0, 3, 1, 1, 'N', (std::string("DOCK-") + order).c_str()), 0);
    // The desk label is composed and printed while the dock label is still waiting. If the two
    // shared a label buffer, DOCK-1 would turn up in the desk's job.
    KovaPrinterSelect(desk);
    ASSERT_EQ(K_Prn_Text(10, 10, 0, 3, 1, 1, 'N', (std::string("DESK-") + order).c_str()), 0);
    ASSERT_EQ(K_Print_Out(1), 0);
    KovaPrinterSelect(dock);
    ASSERT_EQ(K_Print_Out(1), 0);
  }
  // Back to the default printer before the two are destroyed, so that the K_ClosePrn in TearDown
  // does not run with a destroyed printer selected.
  KovaPrinterSelect(nullptr);
  KovaPrinterDestroy(dock);
  KovaPrinterDestroy(desk);
  const std::string dock_labels = text_label("DOCK-1") + text_label("DOCK-2");
  const std::string desk_labels = text_label("DESK-1") + text_label("DESK-2");
  EXPECT_EQ(dock_printer.wait_for(dock_labels.size()), dock_labels);
  EXPECT_EQ(desk_printer.wait_for(desk_labels.size()), desk_labels);
  EXPECT_TRUE(boxes_.empty());
}

// The delivery mode is the printer's own: a confirmed printer opens a connection per label and
// counts it once the printer closed it, while the default printer keeps its one connection.
TEST_F(PrintersIntegrationTest, NetworkDeliveryIsEachPrintersOwn) {
  TcpListener confirmed_printer, acknowledged_printer;
  KovaPrinter* confirmed = KovaPrinterCreate();
  ASSERT_TRUE(confirmed);
  KovaPrinterSelect(confirmed);
  // The setter returns the mode it replaces, which also shows that a new printer starts out
  // acknowledged. The refused value 2 on the next line must leave the confirmed mode in force, as
  // the three connections counted below prove.
  EXPECT_EQ(KovaSetNetworkDelivery(KOVA_DELIVERY_CONFIRMED), KOVA_DELIVERY_ACKNOWLEDGED);
  EXPECT_EQ(KovaSetNetworkDelivery(2), -1);
  ASSERT_EQ(K_CreatePrn(13, confirmed_printer.address().c_str()), 0);
  KovaPrinterSelect(nullptr);
  ASSERT_EQ(K_CreatePrn(13, acknowledged_printer.address().c_str()), 0);
  std::string labels;
  for (const char* order : {"1", "2", "3"}) {
    labels += text_label(order);
    // The null entry selects the default printer. It needs the cast because a braced list in a
    // range-for must have elements of one type.
    for (KovaPrinter* printer : {confirmed, static_cast<KovaPrinter*>(nullptr)}) {
      KovaPrinterSelect(printer);
      ASSERT_EQ(K_Prn_Text(10, 10, 0, 3, 1, 1, 'N', order), 0);
      ASSERT_EQ(K_Print_Out(1), 0);
    }
  }
  KovaPrinterSelect(nullptr);
  K_ClosePrn();
  EXPECT_EQ(confirmed_printer.wait_for(labels.size()), labels);
  EXPECT_EQ(acknowledged_printer.wait_for(labels.size()), labels);
  EXPECT_EQ(confirmed_printer.connections(), 3);
  EXPECT_EQ(acknowledged_printer.connections(), 1);
  KovaPrinterDestroy(confirmed);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(PrintersIntegrationTest, EightThreadsPrintingToPrintersOfTheirOwnFillOnlyTheirFiles) {
  constexpr int kThreads = 8, kLabels = 200;
  std::vector<std::thread> threads;
  // One counter per thread: no two threads write the same element, and the vector is read only
  // after the joins, so no lock is needed.
  std::vector<int> failures(kThreads, 0);
  for (int t = 0; t < kThreads; ++t) {
    // The loop variable t is captured by value, since it changes while the threads run.
    threads.emplace_back([&, t] {
      KovaPrinter* printer = KovaPrinterCreate();
      // The selection has to hold per thread: eight threads select at the same time, and a shared
      // selection would mix their labels.
      KovaPrinterSelect(printer);
      if (K_CreatePrn(10, path("printer-" + std::to_string(t)).c_str()) != 0) ++failures[t];
      for (int i = 0; i < kLabels; ++i) {
        const std::string text = std::to_string(t) + "-" + std::to_string(i);
        if (K_Prn_Text(10, 10, 0, 3, 1, 1, 'N', text.c_str()) != 0) ++failures[t];
        if (K_Print_Out(1) != 0) ++failures[t];
      }
      KovaPrinterSelect(nullptr);
      KovaPrinterDestroy(printer);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
  // Comparing whole files catches a lost, repeated or reordered label as well as one from another
  // thread.
  for (int t = 0; t < kThreads; ++t) {
    std::string expected;
    for (int i = 0; i < kLabels; ++i)
      expected += text_label(std::to_string(t) + "-" + std::to_string(i));
    EXPECT_EQ(read_file(path("printer-" + std::to_string(t))), expected) << t;
  }
}

}  // namespace
}  // namespace winkova::test
