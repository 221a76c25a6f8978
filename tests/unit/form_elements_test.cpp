// Form-variable text and barcodes: definitions and references while a form is defined, and
// values only once it is stored.
#include <gtest/gtest.h>

#include <string>

#include "core/state.h"
#include "support/element_test.h"
#include "winkova.h"

namespace winkova::test {
namespace {

using FormElementsTest = ElementTest;

// A text element at 10,20 in font 3: the command up to its data piece.
constexpr const char* kText = "A10,20,0,3,1,1,N,";

int text(const char* data, int step, int length, const char* var_data, int* counter_no = nullptr,
         char mode = 'n') {
  return K_Prn_Text_Form(10, 20, 0, 3, 1, 1, mode, data, step, length, var_data, counter_no);
}

int barcode(const char* data, int step, int length, const char* var_data, int* counter_no = nullptr,
            char human = 'b') {
  return K_Prn_Barcode_Form(5, 6, 1, "1", 2, 4, 50, human, data, step, length, var_data,
                            counter_no);
}

TEST_F(FormElementsTest, TextWhileTheFormIsDefined) {
  const std::string t = kText;
  expect_cases(
      "K_Prn_Text_Form()",
      {
          {"form variable: definition, reference, first value",
           [] { return text("Name?", 0, 8, "Smith"); }, 0, "",
           "V00,8,N,\"Name?\"\r\n" + t + "V00\r\n", "Smith\r\n"},
          {"counter: the next counter number, written back",
           [] {
             int no = -9;
             const int r = text("Count?", 1, 4, "0001", &no);
             EXPECT_EQ(no, 0);
             return r;
           },
           0, "", "C0,4,N,+1,\"Count?\"\r\n" + t + "C0\r\n", "0001\r\n"},
          {"counters share their numbers with counter suffixes",
           [] {
             K_Prn_Text(0, 0, 0, 1, 1, 1, 'N', "7<+1>");
             int no = -9;
             const int r = text("Count?", 2, 3, "100", &no);
             EXPECT_EQ(no, 1);
             return r;
           },
           0, "",
           "C0,1,N,+1,\"Temp Counter\"\r\nA0,0,0,1,1,1,N,C0\r\nC1,3,N,+2,\"Count?\"\r\n" + t +
               "C1\r\n",
           "7\r\n100\r\n"},
          {"counter defined without counter_no", [] { return text("Count?", 1, 4, "0001"); }, 0, "",
           "C0,4,N,+1,\"Count?\"\r\n" + t + "C0\r\n", "0001\r\n"},
          {"a falling counter, and no element refers to it",
           [] { return text("Down?", -5, 4, "9999"); }, 0, t + "\r\n", "C0,4,N,-5,\"Down?\"\r\n",
           "9999\r\n"},
          {"plain data byte for byte, var_data ignored",
           [] { return text("a\"b\\c", 0, 0, "ignored"); }, 0, t + "\"a\"b\\c\"\r\n"},
          {"reference to the last form variable",
           [] {
             text("Name?", 0, 8, "Smith");
             return text("Name?", 0, 0, nullptr);
           },
           0, "", "V00,8,N,\"Name?\"\r\n" + t + "V00\r\n" + t + "V00\r\n", "Smith\r\n"},
          {"reference to the counter named by counter_no",
           [] {
             int no = 3;
             return text("", 3, 0, nullptr, &no);
           },
           0, "", t + "C3\r\n"},
          {"date", [] { return text("", -1, 0, nullptr); }, 0, t + "TD\r\n"},
          {"time", [] { return text("", -2, 0, nullptr); }, 0, t + "TT\r\n"},
          {"another negative step: an empty data piece", [] { return text("", -3, 0, nullptr); }, 0,
           t + "\r\n"},
          {"a bad mode keeps the definition",
           [] { return text("Name?", 0, 8, "Smith", nullptr, 'x'); }, KOVA_E_TEXT_FORM_MODE, "",
           "V00,8,N,\"Name?\"\r\n", "Smith\r\n"},
          {"multiplier 26",
           [] { return K_Prn_Text_Form(0, 0, 0, 1, 26, 1, 'N', "N?", 0, 8, "S", nullptr); },
           KOVA_E_TEXT_FORM_ARGUMENT, ""},
          {"multipliers 0 and 25",
           [] { return K_Prn_Text_Form(0, 0, 0, 1, 0, 25, 'R', "x", 0, 0, "v", nullptr); }, 0,
           "A0,0,0,1,0,25,R,\"x\"\r\n"},
          {"ori 4", [] { return K_Prn_Text_Form(0, 0, 4, 1, 1, 1, 'N', "x", 0, 0, "v", nullptr); },
           KOVA_E_TEXT_FORM_ARGUMENT, ""},
          {"negative y",
           [] { return K_Prn_Text_Form(0, -1, 0, 1, 1, 1, 'N', "x", 0, 0, "v", nullptr); },
           KOVA_E_TEXT_FORM_ARGUMENT, ""},
          {"null data", [] { return text(nullptr, 0, 0, "v"); }, KOVA_E_TEXT_FORM_ARGUMENT, ""},
          {"a definition without a value", [] { return text("Name?", 0, 8, nullptr); },
           KOVA_E_TEXT_FORM_ARGUMENT, ""},
          {"a reference to a form variable before any", [] { return text("", 0, 0, nullptr); },
           KOVA_E_TEXT_FORM_ARGUMENT, ""},
          {"a counter reference without counter_no", [] { return text("", 1, 0, nullptr); },
           KOVA_E_TEXT_FORM_ARGUMENT, ""},
      });
}

TEST_F(FormElementsTest, BarcodeWhileTheFormIsDefined) {
  const std::string b = "B5,6,1,1,2,4,50,B,";
  expect_cases(
      "K_Prn_Barcode_Form()",
      {
          {"form variable", [] { return barcode("Code?", 0, 12, "4006381333931"); }, 0, "",
           "V00,12,N,\"Code?\"\r\n" + b + "V00\r\n", "4006381333931\r\n"},
          {"counter",
           [] {
             int no = -1;
             return barcode("No?", 1, 6, "000001", &no);
           },
           0, "", "C0,6,N,+1,\"No?\"\r\n" + b + "C0\r\n", "000001\r\n"},
          {"plain data", [] { return barcode("12\"3", 0, 0, "x"); }, 0, b + "\"12\"3\"\r\n"},
          {"time", [] { return barcode("", -2, 0, nullptr); }, 0, b + "TT\r\n"},
          {"human flag x keeps the definition",
           [] { return barcode("No?", 0, 6, "1", nullptr, 'x'); }, KOVA_E_BARCODE_FORM_HUMAN, "",
           "V00,6,N,\"No?\"\r\n", "1\r\n"},
          {"narrow 0",
           [] { return K_Prn_Barcode_Form(0, 0, 0, "1", 0, 4, 50, 'N', "x", 0, 0, "v", nullptr); },
           KOVA_E_BARCODE_FORM_ARGUMENT, ""},
          {"height 0",
           [] { return K_Prn_Barcode_Form(0, 0, 0, "1", 2, 4, 0, 'N', "x", 0, 0, "v", nullptr); },
           KOVA_E_BARCODE_FORM_ARGUMENT, ""},
          {"narrow above width is not examined",
           [] { return K_Prn_Barcode_Form(0, 0, 0, "3", 3, 2, 9, 'N', "x", 0, 0, "v", nullptr); },
           0, "B0,0,0,3,3,2,9,N,\"x\"\r\n"},
          {"null type",
           [] {
             return K_Prn_Barcode_Form(0, 0, 0, nullptr, 2, 4, 50, 'N', "x", 0, 0, "v", nullptr);
           },
           KOVA_E_BARCODE_FORM_ARGUMENT, ""},
      });
}

TEST_F(FormElementsTest, VariablesAreNumberedInTwoDigitsUpTo99) {
  open_connection();
  for (int i = 0; i < 11; ++i) ASSERT_EQ(text("P", 0, 1, "v"), 0);
  const std::string h = header();
  EXPECT_NE(h.find("V09,1,N,\"P\"\r\nA10,20,0,3,1,1,N,V09\r\nV10,1,N,"), std::string::npos);
  for (int i = 11; i < 100; ++i) ASSERT_EQ(text("P", 0, 1, "v"), 0);
  EXPECT_NE(header().find("V99,1,N,\"P\"\r\nA10,20,0,3,1,1,N,V99\r\n"), std::string::npos);
  const std::string before = header();
  EXPECT_EQ(text("P", 0, 1, "v"), KOVA_E_TEXT_FORM_ARGUMENT);
  EXPECT_EQ(header(), before);
  EXPECT_EQ(state().form_variable_count, 99);
}

TEST_F(FormElementsTest, OnceTheFormIsStoredOnlyValuesAreFed) {
  expect_cases("K_Prn_Text_Form()",
               {
                   {"a value, whatever the mode",
                    [] {
                      text("Name?", 0, 8, "Smith");
                      K_Print_Form_Save(1, 1);
                      text("Name?", 0, 8, "Jones");
                      return text("Name?", 0, 8, "Brown", nullptr, 'x');
                    },
                    0, "", "", "Jones\r\nBrown\r\n"},
                   {"a plain element is part of the stored form and feeds nothing",
                    [] {
                      text("Name?", 0, 8, "Smith");
                      text("FRAGILE", 0, 0, "FRAGILE");
                      K_Print_Form_Save(1, 1);
                      text("Name?", 0, 8, "Jones");
                      return text("FRAGILE", 0, 0, "FRAGILE");
                    },
                    0, "", "", "Jones\r\n"},
                   {"a reference is composed again",
                    [] {
                      text("Name?", 0, 8, "Smith");
                      K_Print_Form_Save(1, 1);
                      return text("", -1, 0, nullptr);
                    },
                    0, std::string(kText) + "TD\r\n"},
                   {"numbers are still checked",
                    [] {
                      text("Name?", 0, 8, "Smith");
                      K_Print_Form_Save(1, 1);
                      return K_Prn_Text_Form(-1, 0, 0, 1, 1, 1, 'N', "Name?", 0, 8, "Jones",
                                             nullptr);
                    },
                    KOVA_E_TEXT_FORM_ARGUMENT, ""},
               });
}

}  // namespace
}  // namespace winkova::test
