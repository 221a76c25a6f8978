// A connection in the program's memory (KovaCreateMemoryPrn) through libwinkova.so: the handler
// receives exactly the bytes a file connection receives, and a handler that fails makes the
// print fail as a short write, with the job kept whole for the next print.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "integration/integration_test.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using MemoryConnectionTest = IntegrationTest;

// What a handler was given, and what it answers.
struct Receiver {
  std::vector<std::string> writes;
  int answer = 1;
};

int WINKOVA_CALL receive(void* user, const void* bytes, uint32_t length) {
  auto* r = static_cast<Receiver*>(user);
  r->writes.emplace_back(static_cast<const char*>(bytes), length);
  return r->answer;
}

// Two labels of a few kinds of element: media settings, text, a barcode, a graphic made from
// the program's own pixels (rows of 1-bit dots), a raw write queued ahead of the job.
void compose_and_print_two_labels() {
  ASSERT_EQ(K_Set_Labgap(203, 24), 0);
  ASSERT_EQ(K_Set_Darkness(10), 0);
  ASSERT_EQ(K_WriteData(0, "\r\nZT\r\n", 6), 0);
  ASSERT_EQ(K_Prn_Text(20, 20, 0, 3, 1, 1, 'N', "Ship to: \"A\"\\B"), 0);
  ASSERT_EQ(K_Prn_Barcode(20, 60, 0, "1", 2, 4, 50, 'B', "12345678"), 0);
  const uint8_t rows[4] = {0x0F, 0xF0, 0x0F, 0xF0};
  HBITMAP bitmap = KovaCreateBitmap(8, 4, 1, rows);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_EQ(K_Get_Graphic_ColorBMP_HBitmap(20, 150, 0, 0, 0, "PAGE", bitmap), 0);
  KovaDeleteBitmap(bitmap);
  ASSERT_EQ(K_Print_Out(1), 0);
  ASSERT_EQ(K_Prn_Text(20, 20, 0, 3, 1, 1, 'N', "second"), 0);
  ASSERT_EQ(K_Print_MCopy(2, 3), 0);
}

std::string joined(const std::vector<std::string>& writes) {
  std::string all;
  for (const std::string& w : writes) all += w;
  return all;
}

TEST_F(MemoryConnectionTest, HandlerReceivesWhatAFileConnectionReceivesOneWriteAJob) {
  ASSERT_EQ(K_CreatePrn(10, path("file.prn").c_str()), 0);
  compose_and_print_two_labels();
  K_ClosePrn();
  Receiver receiver;
  ASSERT_EQ(KovaCreateMemoryPrn(&receive, &receiver), 0);
  compose_and_print_two_labels();
  ASSERT_EQ(K_WriteData(1, "~!T", 3), 0);
  K_ClosePrn();
  ASSERT_EQ(receiver.writes.size(), 3u);
  EXPECT_EQ(receiver.writes[2], "~!T");
  receiver.writes.pop_back();
  EXPECT_EQ(joined(receiver.writes), read_file(path("file.prn")));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(MemoryConnectionTest, RefusedJobFailsAsAShortWriteAndGoesWholeWithTheNextPrint) {
  Receiver receiver;
  receiver.answer = 0;
  ASSERT_EQ(KovaCreateMemoryPrn(&receive, &receiver), 0);
  ASSERT_EQ(K_Prn_Text(20, 20, 0, 3, 1, 1, 'N', "FIRST"), 0);
  EXPECT_EQ(K_Print_Out(1), KOVA_E_SHORT_WRITE);
  EXPECT_EQ(K_WriteData(1, "~!T", 3), KOVA_E_SHORT_WRITE);
  receiver.answer = 1;
  ASSERT_EQ(K_Print_Out(1), 0);  // nothing composed since: the queued job alone
  ASSERT_EQ(K_Prn_Text(20, 20, 0, 3, 1, 1, 'N', "SECOND"), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  const std::string first = "N\r\nA20,20,0,3,1,1,N,\"FIRST\"\r\nP1\r\n";
  ASSERT_EQ(receiver.writes.size(), 4u);
  EXPECT_EQ(receiver.writes[0], first);
  EXPECT_EQ(receiver.writes[2], first);
  EXPECT_EQ(receiver.writes[3], "N\r\nA20,20,0,3,1,1,N,\"SECOND\"\r\nP1\r\n");
}

TEST_F(MemoryConnectionTest, HandlerEndsWithTheConnectionAndANullOneOpensNothing) {
  Receiver receiver;
  ASSERT_EQ(K_CreatePrn(10, path("file.prn").c_str()), 0);
  K_Set_DebugDialog(0);
  EXPECT_EQ(KovaCreateMemoryPrn(nullptr, &receiver), KOVA_E_SELECTION);
  ASSERT_EQ(K_WriteData(1, "kept", 4), 0);  // the file connection is still open
  EXPECT_EQ(read_file(path("file.prn")), "kept");
  ASSERT_EQ(KovaCreateMemoryPrn(&receive, &receiver), 0);
  ASSERT_EQ(K_WriteData(1, "memory", 6), 0);
  ASSERT_EQ(K_CreatePrn(10, path("again.prn").c_str()), 0);
  ASSERT_EQ(K_WriteData(1, "file", 4), 0);
  EXPECT_EQ(read_file(path("file.prn")), "kept");
  EXPECT_EQ(read_file(path("again.prn")), "file");
  ASSERT_EQ(KovaCreateMemoryPrn(&receive, &receiver), 0);
  K_ClosePrn();
  K_Set_ErrorDlg(0);
  EXPECT_NE(K_WriteData(1, "closed", 6), 0);
  K_Set_ErrorDlg(1);
  EXPECT_EQ(receiver.writes, std::vector<std::string>{"memory"});
}

// Printers of their own each hand their jobs to their own handler.
TEST_F(MemoryConnectionTest, EachPrinterHandsItsJobsToItsOwnHandler) {
  Receiver a, b;
  KovaPrinter* pa = KovaPrinterCreate();
  KovaPrinter* pb = KovaPrinterCreate();
  ASSERT_TRUE(pa && pb);
  KovaPrinterSelect(pa);
  ASSERT_EQ(KovaCreateMemoryPrn(&receive, &a), 0);
  KovaPrinterSelect(pb);
  ASSERT_EQ(KovaCreateMemoryPrn(&receive, &b), 0);
  ASSERT_EQ(K_Prn_Text(1, 1, 0, 3, 1, 1, 'N', "B"), 0);
  KovaPrinterSelect(pa);
  ASSERT_EQ(K_Prn_Text(1, 1, 0, 3, 1, 1, 'N', "A"), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  KovaPrinterSelect(pb);
  ASSERT_EQ(K_Print_Out(1), 0);
  KovaPrinterSelect(nullptr);
  KovaPrinterDestroy(pa);
  KovaPrinterDestroy(pb);
  EXPECT_EQ(a.writes, std::vector<std::string>{"N\r\nA1,1,0,3,1,1,N,\"A\"\r\nP1\r\n"});
  EXPECT_EQ(b.writes, std::vector<std::string>{"N\r\nA1,1,0,3,1,1,N,\"B\"\r\nP1\r\n"});
}

}  // namespace
}  // namespace winkova::test
