// Stored forms through libwinkova.so and the port library's file connection: the example
// program's whole job stream, the TEMP form stored and printed at once, and printer setup
// queued from files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "integration/integration_test.h"
#include "integration/run_program.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using StoredFormIntegrationTest = IntegrationTest;

TEST_F(StoredFormIntegrationTest, ExampleStoresTheFormThenPrintsItForEachParcel) {
  const auto path = dir_ / "parcels.prn";
  int status = 0;
  const std::string said = run(std::string(WINKOVA_STORED_FORM) + " " + path.string(), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(said, "stored_form: form PARCEL stored and 2 labels sent to " + path.string() + "\n");
  EXPECT_EQ(read_file(path),
            // Media settings, ahead of the first job.
            "q812\r\nQ406,24\r\n"
            // The form: its name, a form variable and a counter with their elements.
            "FK\"PARCEL\"\r\nFS\"PARCEL\"\r\n"
            "V00,20,N,\"Recipient?\"\r\nA40,40,0,4,1,1,N,V00\r\n"
            "C0,6,N,+1,\"Parcel number?\"\r\nB40,120,0,1,3,6,120,B,C0\r\n"
            "FE\r\n"
            // One recall per parcel, with its values.
            "FR\"PARCEL\"\r\n?\r\nAda Lovelace\r\n000101\r\nP1,1\r\n"
            "FR\"PARCEL\"\r\n?\r\nCharles Babbage\r\n000102\r\nP1,1\r\n");
}

TEST_F(StoredFormIntegrationTest, TempFormIsStoredAndPrintedThenPrintedWithNewValues) {
  const auto path = dir_ / "temp.prn";
  ASSERT_EQ(K_CreatePrn(10, path.c_str()), 0);
  ASSERT_EQ(K_Set_FlashMemory(5), 0);
  K_Set_Form_New("TEMP");
  int counter = -1;
  ASSERT_EQ(K_Prn_Barcode_Form(5, 6, 0, "1", 2, 4, 50, 'N', "No?", 1, 4, "0001", &counter), 0);
  ASSERT_EQ(counter, 0);
  ASSERT_EQ(K_Set_Labgap(812, 24), 0);
  ASSERT_EQ(K_Print_Form_Save(2, 3), 0);
  ASSERT_EQ(K_Prn_Barcode_Form(5, 6, 0, "1", 2, 4, 50, 'N', "No?", 1, 4, "0100", &counter), 0);
  ASSERT_EQ(K_Print_Form_Save(2, 3), 0);
  EXPECT_EQ(read_file(path),
            "ZS\r\nFK\"TEMP\"\r\nFS\"TEMP\"\r\nC0,4,N,+1,\"No?\"\r\nB5,6,0,1,2,4,50,N,C0\r\n"
            "Q812,24\r\nFE\r\nZN\r\nFR\"TEMP\"\r\nN\r\n?\r\n0001\r\nP2,3\r\n"
            "FR\"TEMP\"\r\n?\r\n0100\r\nP1,3\r\n");
}

TEST_F(StoredFormIntegrationTest, FilesAndRecallsReachThePrinterInOrder) {
  const auto form = dir_ / "form.kova";
  const auto settings = dir_ / "settings.kova";
  std::ofstream(form, std::ios::binary) << "FK\"F\"\r\nFS\"F\"\r\nV00,8,N,\"x\"\r\nFE\r\n";
  std::ofstream(settings, std::ios::binary) << "D8\r\n";
  const auto path = dir_ / "job.prn";
  ASSERT_EQ(K_CreatePrn(10, path.c_str()), 0);
  ASSERT_EQ(K_Initial_Setting(1, settings.c_str()), 0);
  ASSERT_EQ(K_Set_Form(form.c_str()), 0);
  ASSERT_EQ(K_Select_Symbol2(8, "8ABC", 2), 0);
  ASSERT_EQ(K_Select_Option2(3, 12), 0);
  ASSERT_EQ(K_Print_Form(1, 2, "F", "a;,b"), 0);
  ASSERT_EQ(K_Del_Form("F"), 0);
  ASSERT_EQ(K_Execute_Form("G", ",x,y"), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  EXPECT_EQ(read_file(path),
            "D8\r\nFK\"F\"\r\nFS\"F\"\r\nV00,8,N,\"x\"\r\nFE\r\n"
            "I8,8A,002\r\nOD,C12\r\nFR\"F\"\r\n?\r\na,b\r\nP1,2\r\n"
            "N\r\nFK\"F\"\r\nFR\"G\"\r\n?\r\n,x,y\r\nP1\r\n");
}

}  // namespace
}  // namespace winkova::test
