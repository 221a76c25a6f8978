// kova serve as the library's network printer: jobs over TCP, previews written, stored
// graphics kept from one job to the next.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support.h"
#include "winkova.h"

namespace winkova::preview::test {
namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts kova serve on a free port for `jobs` jobs into the directory; returns its output
// stream and sets the address it listens on.
std::FILE* start_server(const std::string& dir, int jobs, std::string& address) {
  const std::string command = "timeout 60 '" KOVA_BINARY "' serve --port 0 --jobs " +
                              std::to_string(jobs) + " --out '" + dir + "'";
  std::FILE* server = popen(command.c_str(), "r");
  char line[256] = {};
  if (!server || !std::fgets(line, sizeof line, server)) return server;
  const std::string banner = line;
  const size_t colon = banner.find("127.0.0.1:");
  if (colon != std::string::npos)
    address = "127.0.0.1:" + std::to_string(std::stoi(banner.substr(colon + 10)));
  return server;
}

std::string rest_of(std::FILE* server) {
  std::string output;
  char line[256];
  while (std::fgets(line, sizeof line, server)) output += line;
  return output;
}

TEST(KovaServe, PrintsAndPreviewsWhatTheLibrarySends) {
  TempDir dir;
  std::ofstream(dir.path + "/job-0001.prn") << "N\r\nP1\r\n";  // a job of an earlier run, kept
  std::string address;
  std::FILE* server = start_server(dir.path, 2, address);
  ASSERT_NE(server, nullptr);
  ASSERT_FALSE(address.empty());

  // The first job: a graphic stored ahead of the label, and a label with a barcode.
  const Mask logo = picture({"########", "#......#", "########"});
  const std::string download = graphic_download("LOGO", logo);
  ASSERT_EQ(K_CreatePrn(13, address.c_str()), 0);
  ASSERT_EQ(K_WriteData(0, download.data(), static_cast<uint32_t>(download.size())), 0);
  ASSERT_EQ(K_Set_Labwidth(400), 0);
  ASSERT_EQ(K_Set_Labgap(200, 16), 0);
  ASSERT_EQ(K_Prn_Barcode(40, 40, 0, "1", 2, 4, 80, 'B', "SERVE-1"), 0);
  ASSERT_EQ(K_Print_Out(1), 0);
  K_ClosePrn();
  // The second job, a new connection: the graphic is still in the printer.
  const std::string recall = "N\r\nGG5,5,\"LOGO\"\r\nP1\r\n";
  ASSERT_EQ(K_CreatePrn(13, address.c_str()), 0);
  ASSERT_EQ(K_WriteData(1, recall.data(), static_cast<uint32_t>(recall.size())), 0);
  K_ClosePrn();

  const std::string output = rest_of(server);
  EXPECT_EQ(pclose(server), 0) << output;
  EXPECT_EQ(slurp(dir.path + "/job-0001.prn"), "N\r\nP1\r\n");

  const std::string job1 = slurp(dir.path + "/job-0002.prn");
  EXPECT_EQ(job1.substr(0, download.size()), download);
  EXPECT_NE(job1.find("B40,40,0,1,2,4,80,B,\"SERVE-1\"\r\n"), std::string::npos);
  EXPECT_EQ(zbar_decode_file(dir.path + "/job-0002-1.png"), "CODE-128:SERVE-1\n") << output;
  const std::string report2 = slurp(dir.path + "/job-0003.txt");
  EXPECT_NE(report2.find("drawn: graphic 1"), std::string::npos) << report2;
  EXPECT_EQ(report2.find("not stored"), std::string::npos) << report2;
  EXPECT_TRUE(std::filesystem::exists(dir.path + "/job-0003-1.png"));
}

// Past job 9999 the numbers take a fifth digit, and a new run still numbers on after them.
TEST(KovaServe, NumbersOnPastTheFourDigitJobs) {
  TempDir dir;
  std::ofstream(dir.path + "/job-9999.prn") << "N\r\n";
  std::ofstream(dir.path + "/job-10000.prn") << "N\r\n";
  std::string address;
  std::FILE* server = start_server(dir.path, 1, address);
  ASSERT_NE(server, nullptr);
  ASSERT_FALSE(address.empty());
  const std::string job = "N\r\nP1\r\n";
  ASSERT_EQ(K_CreatePrn(13, address.c_str()), 0);
  ASSERT_EQ(K_WriteData(1, job.data(), static_cast<uint32_t>(job.size())), 0);
  K_ClosePrn();
  const std::string output = rest_of(server);
  EXPECT_EQ(pclose(server), 0) << output;
  EXPECT_EQ(slurp(dir.path + "/job-10000.prn"), "N\r\n");
  EXPECT_EQ(slurp(dir.path + "/job-10001.prn"), job) << output;
}

}  // namespace
}  // namespace winkova::preview::test
