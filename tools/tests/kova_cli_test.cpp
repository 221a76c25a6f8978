// The kova tool as a user runs it: help, exit codes, errors naming their cause, previews,
// sending, and the demo label whose codes decode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "destination_table.h"
#include "kova_tool.h"

namespace kovapreview::test {
namespace {

TEST_F(KovaTool, HelpExitCodesAndErrors) {
  spill(in_dir("job.prn"), "N\r\nLO0,0,8,8\r\nP1\r\n");
  struct Case {
    const char* args;
    int status;
    const char* out;  // found in standard output
    const char* err;  // found in standard error
  };
  const std::vector<Case> cases = {
      {"--help", 0, "Usage: kova COMMAND", ""},
      {"--version", 0, "kova 4.12 (library: Version: 4.12 BW)", ""},
      {"", 2, "", "Usage: kova COMMAND"},
      {"frobnicate", 2, "", "kova: unknown command 'frobnicate'"},
      {"preview --help", 0, "Usage: kova preview JOB", ""},
      {"serve --help", 0, "--to tcp://127.0.0.1:PORT", ""},
      {"send --help", 0, "tcp://HOST[:PORT]", ""},
      {"help send", 0, "Usage: kova send FILE...", ""},
      {"help frobnicate", 2, "", "kova: help: unknown command 'frobnicate'"},
      {"barcodes", 0, "  E30   EAN-13\n", ""},
      {"preview", 2, "", "kova: preview: give one job file"},
      {"preview missing.prn", 1, "", "kova: cannot read the job missing.prn: No such file"},
      {"preview job.prn --dpi 250", 2, "", "--dpi must be 203, 300 or 600"},
      {"preview job.prn --clock yesterday", 2, "", "--clock wants a time"},
      {"preview job.prn --colour", 2, "", "unknown option --colour"},
      {"send job.prn --to bogus:x", 2, "", "'bogus:x': the scheme 'bogus:' is not known"},
      {"send job.prn --to lpd://x", 2, "", "'lpd://x': the scheme 'lpd:' is not known: write"},
      {"send job.prn --to usb:0", 2, "", "usb: wants the printer's number"},
      {"send job.prn --to 'serial:/dev/null?baud=1234'", 2, "", "no serial line runs at 1234 baud"},
      {"send missing.prn --to file:sent.prn", 1, "", "cannot read missing.prn"},
      {"send . --to file:sent.prn", 1, "", "cannot read .: Is a directory"},
      {"preview .", 1, "", "cannot read the job .: Is a directory"},
      {"demo --to tcp://127.0.0.1:1", 1, "",
       "kova: cannot open tcp://127.0.0.1:1: the printer refused the connection (127.0.0.1:1: "
       "Connection refused)\n"},
      {"send job.prn --copies 0", 2, "", "--copies wants a count 1 to 10000"},
      {"send - - --to file:sent.prn", 2, "", "standard input (-) can be given once"},
      {"serve --port 99999", 2, "", "--port wants a port number"},
      {"list", 0, "USB printers:", ""},
      {"list extra", 2, "", "list: takes no operands"},
  };
  for (const Case& c : cases) {
    const Outcome r = kova(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
    EXPECT_NE(r.out.find(c.out), std::string::npos) << c.args << "\n" << r.out;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args << "\n" << r.err;
    // An error is one line: the port's and the library's messages are folded into kova's.
    if (c.status == 1) {
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
  EXPECT_EQ(kova("--quiet send job.prn --to file:sent.prn").out, "");
}

TEST_F(KovaTool, PreviewWritesAnImagePerLabelAndAReport) {
  spill(in_dir("shelf.prn"),
        "N\r\nFK\"TEMP\"\r\nFS\"TEMP\"\r\nC0,3,N,+1,\"Temp Counter\"\r\n"
        "A10,10,0,3,1,1,N,C0\r\nA10,40,0,3,1,1,N,TD\r\nTDy4-mn-dd\r\n"
        "FE\r\nFR\"TEMP\"\r\n?\r\n041\r\nP2\r\n");
  // The counter starts at 041 and P2 prints two labels, so the second carries 042. The labels
  // differ, hence two images, named after the job file and numbered from 1.
  const Outcome r = kova("preview shelf.prn -o img --clock 2026-12-22T16:05:00");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("2 labels printed, 2 images"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("C0=042"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("image: img/shelf-2.png"), std::string::npos) << r.out;
  const std::string first = slurp(in_dir("img/shelf-1.png"));
  // A PNG file starts with one non-text byte, then the letters PNG.
  EXPECT_EQ(first.substr(1, 3), "PNG");
  // The clock option fixes what the date field prints.
  ASSERT_EQ(kova("preview shelf.prn -o again --clock 2026-12-22T16:05:00").status, 0);
  // Comparing whole files also requires that the image is written the same way on every run.
  EXPECT_EQ(slurp(in_dir("again/shelf-1.png")), first);
  ASSERT_EQ(kova("preview shelf.prn -o later --clock 2027-01-01").status, 0);
  EXPECT_NE(slurp(in_dir("later/shelf-1.png")), first);
}

TEST_F(KovaTool, SendPassesFilesThroughUnchanged) {
  const std::string a = "N\r\nLO0,0,8,8\r\n", b = "P1\r\n";
  spill(in_dir("a.prn"), a);
  spill(in_dir("b.prn"), b);
  ASSERT_EQ(kova("send a.prn b.prn --to file:sent.prn").status, 0);
  EXPECT_EQ(slurp(in_dir("sent.prn")), a + b);
  // An existing node takes the job; a missing one is not created.
  spill(in_dir("node"), "");
  ASSERT_EQ(kova("send a.prn b.prn --to dev:node").status, 0);
  EXPECT_EQ(slurp(in_dir("node")), a + b);
  EXPECT_EQ(kova("send a.prn --to dev:missing").status, 1);
  EXPECT_FALSE(std::filesystem::exists(in_dir("missing")));
  // Standard input, copies, and the destination of the environment when --to is absent.
  ASSERT_EQ(kova("send - < a.prn --to file:stdin.prn").status, 0);
  EXPECT_EQ(slurp(in_dir("stdin.prn")), a);
  ASSERT_EQ(kova("send a.prn - < b.prn --copies 2 --to file:twice.prn").status, 0);
  EXPECT_EQ(slurp(in_dir("twice.prn")), a + b + a + b);
  // A pipe named as a file is read as it comes; an empty file sends nothing.
  ASSERT_EQ(run("cat a.prn b.prn | '" KOVA_BINARY "' send /dev/stdin --to file:pipe.prn").status,
            0);
  EXPECT_EQ(slurp(in_dir("pipe.prn")), a + b);
  spill(in_dir("empty.prn"), "");
  ASSERT_EQ(kova("send empty.prn a.prn empty.prn --to file:some.prn").status, 0);
  EXPECT_EQ(slurp(in_dir("some.prn")), a);
  ASSERT_EQ(kova("send b.prn", "KOVA_PRINTER=file:env.prn").status, 0);
  EXPECT_EQ(slurp(in_dir("env.prn")), b);
  ASSERT_EQ(kova("send b.prn --to file:given.prn", "KOVA_PRINTER=file:env.prn").status, 0);
  EXPECT_EQ(slurp(in_dir("given.prn")), b);
  EXPECT_EQ(slurp(in_dir("env.prn")), b);
  // No print service where the client looks: kova list says where it asked.
  const Outcome no_service = kova("list", "CUPS_SERVER=" + in_dir("no-cups.sock"));
  EXPECT_EQ(no_service.status, 0);
  EXPECT_NE(no_service.out.find("Print queues: cannot ask the print service (none answers at " +
                                in_dir("no-cups.sock") + "; is the print service running?)"),
            std::string::npos)
      << no_service.out;
  const Outcome wrong = kova("send b.prn", "KOVA_PRINTER=printer.local");
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("KOVA_PRINTER: 'printer.local' names no destination (for a network "
                           "printer: tcp://printer.local;"),
            std::string::npos)
      << wrong.err;
  // Into the preview, the job is kept and drawn.
  const Outcome r = kova("send a.prn b.prn --to preview:seen");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(slurp(in_dir("seen/send.prn")), a + b);
  EXPECT_TRUE(std::filesystem::exists(in_dir("seen/send-1.png"))) << r.out;
}

// Each list says what it found, or why it could not look.
TEST_F(KovaTool, ListSaysWhenItCannotBrowse) {
  const Outcome without =
      kova("list", "DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent CUPS_SERVER=/nonexistent");
  EXPECT_EQ(without.status, 0) << without.err;
  EXPECT_NE(without.out.find("Network printers: cannot browse (no DNS-SD daemon"),
            std::string::npos)
      << without.out;
  EXPECT_NE(without.out.find("Print queues: cannot ask the print service"), std::string::npos)
      << without.out;
  // The test print service's queue, when the test services run.
  const char* queue = std::getenv("KOVAPORT_TEST_QUEUE");
  if (!queue || !std::getenv("CUPS_SERVER")) GTEST_SKIP() << "no test print service";
  const Outcome with = kova("list");
  EXPECT_NE(with.out.find("  queue:" + std::string(queue) + "  (default)"), std::string::npos)
      << with.out;
}

TEST_F(KovaTool, DemoLabelsCodesDecode) {
  const Outcome r = kova("demo");  // the default destination: preview:out
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("image: out/demo-1.png"), std::string::npos) << r.out;
  // The cd in kova() took place in a child shell, so the path has to be given through in_dir()
  // here.
  const std::string command = "zbarimg -q '" + in_dir("out/demo-1.png") + "' 2>/dev/null";
  std::string decoded;
  // If the decoder can't be started, decoded stays empty and both checks below fail.
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) decoded += buffer;
    pclose(pipe);
  }
  EXPECT_NE(decoded.find("CODE-128:KV1234567890"), std::string::npos) << decoded;
  EXPECT_NE(decoded.find("QR-Code:https://winkova.example/t/KV1234567890"), std::string::npos)
      << decoded;
}

// kova destination reads each text of the port library's table of destinations as the port
// library does: kova's destinations are the port library's grammar.
TEST_F(KovaTool, DestinationsAreThoseOfThePortLibrarysTable) {
  for (const auto& row :
       kovaport::test::destination_table(KOVAPORT_TESTS_DIR "/destinations.tsv")) {
    spill(in_dir("dest.txt"), row.text);
    const Outcome r = kova("destination \"$(cat dest.txt)\"");
    if (row.expected.count("error")) {
      EXPECT_EQ(r.status, 2) << row.text;
      EXPECT_NE(r.err.find(row.expected.at("error")), std::string::npos) << row.text << r.err;
      continue;
    }
    EXPECT_EQ(r.status, 0) << row.text << r.err;
    std::map<std::string, std::string> fields;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
      const size_t space = line.find(' ');
      fields[line.substr(0, space)] = line.substr(space + 1);
    }
    EXPECT_EQ(fields, row.expected) << row.text;
  }
}

}  // namespace
}  // namespace kovapreview::test
