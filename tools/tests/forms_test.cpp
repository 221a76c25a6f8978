// Stored forms, variables, counters and the printer's clock: the values land in the labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support.h"

namespace kovapreview::test {
namespace {

// Both sides of a comparison need this size, since whole images are compared. At 200 by 60 dots, a
// 20-dot-high font 3 text placed at y 30 ends at 50 and still fits.
const std::string kLabel = "q200\r\nQ60,0\r\n";

// The image of a plain label holding the given texts in font 3 at (10, 10) and (10, 30).
Mask plain(const std::string& first, const std::string& second) {
  const auto labels = render("N\r\n" + kLabel + "A10,10,0,3,1,1,N,\"" + first +
                             "\"\r\nA10,30,0,3,1,1,N,\"" + second + "\"\r\nP1\r\n");
  // at() throws if nothing was printed, so a broken reference label cannot pass as an empty image.
  return labels.at(0).image;
}

TEST(Forms, RecalledFormWithValuesAndCounterPrintsEachLabel) {
  struct Case {
    const char* what;
    std::string job;
    // The outer count is also the number of labels the job must give.
    std::vector<std::vector<std::string>> texts;  // the two texts of each label
  };
  // The lines after ? fill V00 and then C0, in the order they are defined here.
  const std::string fields =
      "V00,8,N,\"Name?\"\r\nC0,4,N,+1,\"Temp Counter\"\r\n"
      "A10,10,0,3,1,1,N,V00\r\nA10,30,0,3,1,1,N,C0\r\n";
  // The counter moves once per label, not per copy: P3,2 from 0098 gives 0098, 0099 and 0100, each
  // printed twice. A step of -5 from 0012 gives 0007, with the four digits kept. The date and time
  // cases hold only while render() runs with its clock at 22 December 2026, 16:05:09.
  const std::vector<Case> cases = {
      {"counter label stored as TEMP and recalled (print shape)",
       "N\r\nFK\"TEMP\"\r\nFS\"TEMP\"\r\n" + fields + kLabel +
           "FE\r\nFR\"TEMP\"\r\n?\r\nSmith\r\n0001\r\nP3\r\n",
       {{"Smith", "0001"}, {"Smith", "0002"}, {"Smith", "0003"}}},
      {"named form stored, then recalled with N before the values",
       "FK\"SHIP\"\r\nFS\"SHIP\"\r\n" + fields + kLabel +
           "FE\r\nFR\"SHIP\"\r\nN\r\n?\r\nJones\r\n0098\r\nP3,2\r\n",
       {{"Jones", "0098"}, {"Jones", "0099"}, {"Jones", "0100"}}},
      {"a counter stepping down",
       "FS\"F\"\r\nC0,4,N,-5,\"c\"\r\nA10,10,0,3,1,1,N,\"x\"\r\nA10,30,0,3,1,1,N,C0\r\n" + kLabel +
           "FE\r\nFR\"F\"\r\n?\r\n0012\r\nP3\r\n",
       {{"x", "0012"}, {"x", "0007"}, {"x", "0002"}}},
      {"a variable longer than its length is cut",
       "FS\"F\"\r\nV00,3,N,\"v\"\r\nA10,10,0,3,1,1,N,V00\r\nA10,30,0,3,1,1,N,\"y\"\r\n" + kLabel +
           "FE\r\nFR\"F\"\r\n?\r\nABCDEF\r\nP1\r\n",
       {{"ABC", "y"}}},
      {"date and time fields in their formats",
       "N\r\n" + kLabel +
           "TDdd/mn/y4\r\nTTh:m:s\r\nA10,10,0,3,1,1,N,TD\r\nA10,30,0,3,1,1,N,TT\r\nP1\r\n",
       {{"22/12/2026", "16:05:09"}}},
      {"month names and a 12-hour clock",
       "N\r\n" + kLabel +
           "TDme-y2\r\nTTh:m+\r\nA10,10,0,3,1,1,N,TD\r\nA10,30,0,3,1,1,N,TT\r\nP1\r\n",
       {{"Dec-26", "04:05PM"}}},
  };
  for (const Case& c : cases) {
    const auto labels = render(c.job);
    // Stops here on a wrong count, because the loop below indexes c.texts by label.
    ASSERT_EQ(labels.size(), c.texts.size()) << c.what;
    for (size_t i = 0; i < labels.size(); ++i)
      EXPECT_EQ(rows_of(labels[i].image), rows_of(plain(c.texts[i][0], c.texts[i][1])))
          << c.what << ", label " << i + 1;
  }
}

TEST(Forms, FormsOutliveTheJobThatStoredThem) {
  // One Printer takes all three jobs, since the stored form lives in it; finish() ends a job
  // without dropping forms.
  Printer printer;
  std::vector<PrintedLabel> labels;
  printer.on_label([&](const PrintedLabel& l) { labels.push_back(l); });
  printer.feed(
      "FK\"F\"\r\nFS\"F\"\r\nV00,8,N,\"n\"\r\nC0,3,N,+2,\"c\"\r\nA10,10,0,3,1,1,N,V00\r\n"
      "A10,30,0,3,1,1,N,C0\r\n" +
      kLabel + "FE\r\n");
  printer.finish();
  EXPECT_EQ(printer.stored_forms(), std::vector<std::string>{"F"});
  // This job sets no size: width and length come from the q and Q lines stored inside the form.
  printer.feed("FR\"F\"\r\n?\r\nAnn\r\n7\r\nP2\r\n");
  printer.finish();
  ASSERT_EQ(labels.size(), 2u);
  // The value 7 is padded to the counter's three digits, and the +2 step then gives 009.
  EXPECT_EQ(labels[0].fields, (std::vector<std::string>{"V00=Ann", "C0=007"}));
  EXPECT_EQ(labels[1].fields, (std::vector<std::string>{"V00=Ann", "C0=009"}));
  EXPECT_EQ(rows_of(labels[1].image), rows_of(plain("Ann", "009")));
  // Deleted, the form is no longer there to recall.
  printer.feed("FK\"F\"\r\nFR\"F\"\r\nP1\r\n");
  printer.finish();
  EXPECT_TRUE(printer.stored_forms().empty());
  EXPECT_NE(printer.report().text().find("form \"F\" is not stored"), std::string::npos);
}

// Nothing changes from label to label, so five labels of two copies become one image with 10
// copies.
TEST(Forms, PrintsOfIdenticalLabelsGiveOneImage) {
  Report report;
  const auto labels = render("N\r\nLO0,0,4,4\r\nP5,2\r\n", &report);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].copies, 10);
  EXPECT_EQ(report.printed, 10u);
}

}  // namespace
}  // namespace kovapreview::test
