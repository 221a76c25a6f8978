// Barcodes and two-dimensional symbols in the preview decode back to their data with an
// independent decoder (zbarimg), and bars have the widths the command names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"

namespace kovapreview::test {
namespace {

TEST(Barcodes, DecodeBackToTheirData) {
  struct Case {
    const char* command;
    const char* expected;  // zbarimg's output line
  };
  const std::vector<Case> cases = {
      {"B60,40,0,1,2,4,80,B,\"ABC-123\"", "CODE-128:ABC-123"},
      {"B60,40,0,1C,2,4,80,N,\"123456\"", "CODE-128:123456"},
      {"B60,40,0,3,2,5,80,B,\"KOVA 39\"", "CODE-39:KOVA 39"},
      {"B60,40,0,9,2,4,80,N,\"CODE93\"", "CODE-93:CODE93"},
      {"B60,40,0,E30,2,4,80,B,\"590123412345\"", "EAN-13:5901234123457"},
      {"B60,40,0,UA0,2,4,80,N,\"03600029145\"", "EAN-13:0036000291452"},
      {"B60,40,0,2,2,5,80,N,\"12345678\"", "I2/5:12345678"},
      {"B60,40,0,K,2,5,80,N,\"A40156B\"", "Codabar:A40156B"},
      {"B300,40,1,1,2,4,80,N,\"TURNED\"", "CODE-128:TURNED"},
      // Check characters and digits the printer adds; GS1 data with its identifiers.
      {"B60,40,0,3C,2,5,80,N,\"ABC\"", "CODE-39:ABCX"},
      {"B60,40,0,2C,2,5,80,N,\"1234567\"", "I2/5:12345670"},
      {"B60,40,0,E80,2,4,80,N,\"9638507\"", "EAN-8:96385074"},
      {"B60,40,0,R14,2,4,80,N,\"0950110153000\"", "DataBar:0109501101530003"},
      {"B60,40,0,REX,2,4,60,N,\"[01]98898765432106\"", "DataBar-Exp:0198898765432106"},
      {"B60,40,0,1E,2,4,80,N,\"(01)09501101530003\"", "CODE-128:0109501101530003"},
      {"b60,40,Q,m2,s4,eM,iA,\"https://example.com/track?id=42\"",
       "QR-Code:https://example.com/track?id=42"},
      {"b60,40,Q,s3,eH,\"Lot 7\"", "QR-Code:Lot 7"},
      // Two symbols of a structured append, which the decoder joins.
      {"b40,40,Q,s4,eM,Dc1d2p3A,\"PART ONE\"\r\nb240,40,Q,s4,eM,Dc2d2p3A,\"PART TWO\"",
       "QR-Code:PART ONEPART TWO"},
  };
  for (const Case& c : cases) {
    Report report;
    const auto labels =
        render(std::string("N\r\nq460\r\nQ360,0\r\n") + c.command + "\r\nP1\r\n", &report);
    ASSERT_EQ(labels.size(), 1u) << c.command;
    EXPECT_EQ(zbar_decode(labels[0].image, "code"), std::string(c.expected) + "\n")
        << c.command << "\n"
        << report.text();
  }
}

// The widths of the bars and spaces across the middle of the symbol.
std::vector<int> runs(const Mask& image, int y) {
  std::vector<int> out;
  int x = 0;
  while (x < image.width && !image.at(x, y)) ++x;
  int last_black = image.width - 1;
  while (last_black > 0 && !image.at(last_black, y)) --last_black;
  while (x <= last_black) {
    int n = 0;
    const uint8_t v = image.at(x, y);
    while (x <= last_black && image.at(x, y) == v) ++x, ++n;
    out.push_back(n);
  }
  return out;
}

TEST(Barcodes, BarsHaveTheNarrowAndWideWidthsOfTheCommand) {
  struct Case {
    const char* command;
    std::vector<int> widths;  // every bar and space is one of these
  };
  const std::vector<Case> cases = {
      {"B10,10,0,3,2,5,30,N,\"AB12\"", {2, 5}},
      {"B10,10,0,2,3,7,30,N,\"1234\"", {3, 7}},
      {"B10,10,0,K,1,3,30,N,\"A12B\"", {1, 3}},
      {"B10,10,0,1,3,9,30,N,\"HELLO\"", {3, 6, 9, 12}},  // Code 128: 1 to 4 modules of 3 dots
  };
  for (const Case& c : cases) {
    const auto labels = render(std::string("N\r\n") + c.command + "\r\nP1\r\n");
    ASSERT_EQ(labels.size(), 1u);
    const std::vector<int> measured = runs(labels[0].image, 20);
    ASSERT_FALSE(measured.empty()) << c.command;
    for (int w : measured)
      EXPECT_NE(std::find(c.widths.begin(), c.widths.end(), w), c.widths.end())
          << c.command << ": a run of " << w << " dots";
  }
}

TEST(Barcodes, UnknownTypesAreReportedAndOutlined) {
  Report report;
  const auto labels = render("N\r\nB10,10,0,ZZ,2,4,30,N,\"12\"\r\nP1\r\n", &report);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].image.height, 40);  // an outline of the bar height
  EXPECT_NE(report.text().find("unknown barcode type ZZ"), std::string::npos);
}

}  // namespace
}  // namespace kovapreview::test
