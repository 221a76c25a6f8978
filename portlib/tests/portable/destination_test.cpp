// The destination grammar: the shared table of texts, the ports past the third, and opening a
// destination on the calling thread's connection.
#include "destination_table.h"
#include "endpoints.h"
#include "kovaport.h"
#include "system_ports.h"

namespace kovaport::test {
namespace {

TEST(DestinationGrammar, EachTextOfTheTableNamesWhatItSays) {
  const auto rows =
      destination_table(host_path(KOVAPORT_SOURCE_DIR "/tests/portable/destinations.tsv"));
  // A table that could not be opened gives no rows, and the loop below would then pass without
  // checking anything.
  ASSERT_GT(rows.size(), 10u);
  for (const DestinationRow& row : rows) {
    KovaPortDestination d;
    const int result = PortParseDestination(row.text.c_str(), &d);
    if (row.expected.count("error")) {
      EXPECT_EQ(result, KOVAPORT_E_BAD_NAME) << row.text;
      EXPECT_NE(std::string(d.error).find(row.expected.at("error")), std::string::npos)
          << row.text << ": " << d.error;
      // Position 0 means that the reason opens with the refused text in quotes.
      EXPECT_EQ(std::string(d.error).find("'" + row.text + "'"), 0u) << d.error;
    } else {
      EXPECT_EQ(result, 0) << row.text << ": " << d.error;
      // The whole maps are compared, so a field that is set but not in the row fails as well as
      // one that is missing or different.
      EXPECT_EQ(destination_fields(d), row.expected) << row.text;
    }
  }
}

// The two kinds of port differ: the fifth serial port keeps the kind of COM1 and is told apart by
// its name, while the fourth parallel port becomes a plain device.
TEST(DestinationGrammar, PortsPastTheThirdAreOpenedByTheirNodes) {
  KovaPortDestination d;
  ASSERT_EQ(PortParseDestination("com:5?baud=4800", &d), 0);
  EXPECT_EQ(d.kind, KOVAPORT_KIND_COM1);
  EXPECT_EQ(d.name, serial_port_node(5));
  EXPECT_EQ(d.baud, 4800);
  ASSERT_EQ(PortParseDestination("lpt:4", &d), 0);
  EXPECT_EQ(d.kind, KOVAPORT_KIND_DEVICE);
  EXPECT_EQ(d.name, parallel_port_node(4));
}

TEST(DestinationGrammar, ALongTextIsRefusedWithItsReasonCut) {
  KovaPortDestination d;
  const std::string path(KOVAPORT_DESTINATION_NAME_SIZE, 'a');
  EXPECT_EQ(PortParseDestination(("file:" + path).c_str(), &d), KOVAPORT_E_BAD_NAME);
  // The text must be shorter than its array, which leaves room for the terminator even when the
  // reason is cut.
  EXPECT_LT(std::string(d.error).size(), sizeof d.error);
  EXPECT_NE(std::string(d.error).find("..."), std::string::npos);
  // A null on either side is refused with the same code, and a null result must not be written to.
  EXPECT_EQ(PortParseDestination(nullptr, &d), KOVAPORT_E_BAD_NAME);
  EXPECT_EQ(PortParseDestination("file:x", nullptr), KOVAPORT_E_BAD_NAME);
}

class OpenDestination : public PortTest {
 protected:
  TempDir dir;
};

TEST_F(OpenDestination, OpensWhatTheTextNames) {
  const std::string path = dir.path("label.prn");
  ASSERT_EQ(PortOpenDestination(("file:" + path).c_str()), 0);
  EXPECT_EQ(PortWrite(1, 3, "N\r\n", 1), 3u);
  EXPECT_EQ(read_file(path), "N\r\n");
  FakePrinter printer;
  // The file is still open here: opening a second destination needs no PortClose in between.
  ASSERT_EQ(PortOpenDestination(("tcp://" + printer.name() + "?delivery=confirmed").c_str()), 0);
  EXPECT_EQ(PortWrite(1, 3, "N\r\n", 1), 3u);
  PortClose();
  EXPECT_EQ(printer.received(1), std::vector<std::string>{"N\r\n"});
}

TEST_F(OpenDestination, ATextThatNamesNothingIsAFailedOpenWithItsReason) {
  const std::string path = dir.path("label.prn");
  // This open succeeds first, so that the failed one below has a connection to close.
  ASSERT_EQ(PortOpenDestination(("file:" + path).c_str()), 0);
  EXPECT_EQ(PortOpenDestination("lpd://printer"), KOVAPORT_E_BAD_NAME);
  EXPECT_EQ(PortLastError(), KOVAPORT_E_BAD_NAME);
  // One message in all: the successful open reported nothing.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("the scheme 'lpd:' is not known"), std::string::npos) << messages[0];
  // The connection open before is closed, as after any failed open.
  EXPECT_EQ(PortWrite(1, 3, "N\r\n", 1), 0u);
  // Here the scheme is known but cannot be opened as a port, hence a code other than that of a bad
  // name.
  EXPECT_EQ(PortOpenDestination("preview:out"), KOVAPORT_E_UNSUPPORTED_KIND);
}

}  // namespace
}  // namespace kovaport::test
