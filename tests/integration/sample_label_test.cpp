// The example program's shipping label, sent through libwinkova.so and the port library's
// network connection to a printer stand-in on the loopback network: the whole job, byte for
// byte.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "integration/run_program.h"
#include "integration/tcp_listener.h"
#include "support/pcx_decoder.h"

namespace winkova::test {
namespace {

// Takes a soft-font download "\r\nES\"n\"", its count, 0, height and glyph records off the
// front of `job`; the number of glyphs, or -1 when the job does not start with one.
int take_soft_font_download(std::string& job, char name) {
  const std::string head = std::string("\r\nES\"") + name + "\"";
  if (job.compare(0, head.size(), head) != 0 || job.size() < head.size() + 3) return -1;
  const int count = static_cast<uint8_t>(job[head.size()]);
  const int height = static_cast<uint8_t>(job[head.size() + 2]);
  size_t at = head.size() + 3;
  for (int i = 0; i < count; ++i) {
    if (at + 3 > job.size()) return -1;
    at += 3 + static_cast<size_t>(static_cast<uint8_t>(job[at + 2])) * height;
  }
  if (job.compare(at, 2, "\r\n") != 0) return -1;
  job.erase(0, at + 2);
  return count;
}

TEST(SampleLabel, SendsTheWholeShippingLabelJobToANetworkPrinter) {
  TcpListener printer;
  const std::string destination = "tcp://" + printer.address();
  int status = 0;
  const std::string said = run(std::string(WINKOVA_SAMPLE_LABEL) + " " + destination, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(said, "sample_label: 3 shipping labels sent to " + destination + "\n");

  // The two graphics come first: their downloads were queued ahead of the job.
  std::string job;
  for (int waited = 0; waited < 5000; waited += 10) {
    job = printer.received();
    if (job.size() >= 5 && job.compare(job.size() - 5, 5, "\nP3\r\n") == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  size_t at = 0;
  auto next_download = [&](const std::string& name) {
    const std::string prefix = "GM\"" + name + "\"";
    EXPECT_EQ(job.compare(at, prefix.size(), prefix), 0) << name;
    const size_t line_end = job.find('\n', at);
    const size_t length = std::stoul(job.substr(at + prefix.size(), line_end - at - prefix.size()));
    at = line_end + 1 + length;
    return decode_pcx(job.substr(line_end + 1, length));
  };
  // The 32 x 32 logo enlarged to 128 x 128: a dark diamond, a light bar across its middle.
  const DecodedPcx logo = next_download("LOGO");
  EXPECT_EQ(logo.width, 128);
  EXPECT_EQ(logo.height, 128);
  EXPECT_FALSE(logo.black(0, 0));
  EXPECT_TRUE(logo.black(64, 20));
  EXPECT_FALSE(logo.black(64, 64));
  // The ring, 370 dots wide rounded up to 376, its outline reaching all four sides.
  const DecodedPcx ring = next_download("RING");
  EXPECT_EQ(ring.width, 376);
  EXPECT_EQ(ring.height, 140);
  EXPECT_TRUE(ring.black(185, 0) && ring.black(185, 139) && ring.black(0, 70) &&
              ring.black(369, 70));
  EXPECT_FALSE(ring.black(185, 70));
  // The handling note in Times New Roman, 40 dots high; then soft font a, its 96 glyphs.
  EXPECT_EQ(next_download("NOTE").height, 40);
  std::string rest = job.substr(at);
  EXPECT_EQ(take_soft_font_download(rest, 'a'), 96);
  at = job.size() - rest.size();

  const std::string expected =
      "N\r\nFK\"TEMP\"\r\nFS\"TEMP\"\r\n"
      // The parcel counter, stored ahead of the body.
      "C0,4,N,+1,\"Temp Counter\"\r\n"
      "A40,990,0,5,1,1,N,C0\r\n"
      // Media and print settings.
      "q812\r\nQ1218,24\r\nD10\r\nS4\r\nZT\r\n"
      // Frame and rules.
      "X16,16,4,796,1202\r\n"
      "LO16,200,780,4\r\nLO16,560,780,4\r\nLO16,900,780,4\r\n"
      // Sender, recipient (escaped), tracking barcode, parcel text, QR code.
      "A40,40,0,2,1,1,N,\"FROM: Winkova Supplies Ltd\"\r\n"
      "A40,80,0,2,1,1,N,\"12 Harbour Road\"\r\n"
      "A40,120,0,2,1,1,N,\"Leith EH6 6LX\"\r\n"
      "GG640,40,\"LOGO\"\r\n"
      "A40,230,0,3,1,1,N,\"SHIP TO:\"\r\n"
      "A40,280,0,4,2,2,N,\"Jane \\\"JJ\\\" Doe\"\r\n"
      "A40,360,0,4,2,2,N,\"221B Baker Street\"\r\n"
      "A40,440,0,4,2,2,N,\"LONDON NW1 6XE\"\r\n"
      "A40,590,0,3,1,1,N,\"TRACKING\"\r\n"
      "B60,640,0,1,3,6,180,B,\"1Z999AA10123456784\"\r\n"
      "A40,940,0,3,1,1,N,\"PARCEL\"\r\n"
      "A260,1010,0,3,1,1,N,\"OF 3\"\r\n"
      "GG24,925,\"RING\"\r\n"
      "b560,920,Q,m2,s6,eM,iA,\"https://track.example.com/1Z999AA10123456784\"\r\n"
      // The handling note as a graphic, the thank-you line in soft font a.
      "GG40,1100,\"NOTE\"\r\n"
      "A40,1152,0,a,1,1,N,\"Thank you for your order!\"\r\n"
      // Store the form, recall it with the counter's start value, print three labels.
      "FE\r\nFR\"TEMP\"\r\n?\r\n0001\r\nP3\r\n";
  EXPECT_EQ(job.substr(at), expected);
  EXPECT_EQ(printer.connections(), 1);
}

}  // namespace
}  // namespace winkova::test
