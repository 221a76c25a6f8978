// Cutting jobs into commands: lines in either ending, and binary blocks by their length.
#include "preview/tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kovapreview {
namespace {

using namespace std::string_literals;

// The tokens of a whole job, each as "kind:text" (blocks: "kind:name:payload size[:cut]").
std::vector<std::string> tokens(std::string_view job) {
  std::vector<std::string> out;
  while (!job.empty()) {
    const Token t = next_token(job, true);
    if (t.size == 0) break;
    switch (t.kind) {
      case Token::Kind::Line:
        out.push_back("line:" + std::string(t.text));
        break;
      case Token::Kind::Graphic:
      case Token::Kind::SoftFont:
        out.push_back(std::string(t.kind == Token::Kind::Graphic ? "graphic:" : "font:") +
                      std::string(t.name) + ":" + std::to_string(t.payload.size()) +
                      (t.cut ? ":cut" : "") + (t.oversized ? ":oversized" : ""));
        break;
      case Token::Kind::NeedMore:
        out.push_back("more");
        break;
    }
    job.remove_prefix(t.size);
  }
  return out;
}

TEST(Tokenizer, CutsJobsIntoLinesAndBlocks) {
  const std::string font = "ES\"a\""s + "\x02\x00\x03"s + "A\x04\x01" + "\x90\x60\x90"s +
                           "B\x0A\x02" + "\xFF\xC0\x80\x40\x0D\x0A"s;
  struct Case {
    const char* what;
    std::string job;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"CR LF and LF lines, the last without an end",
       "N\r\nq100\nP1",
       {"line:N", "line:q100", "line:P1"}},
      {"a graphic's bytes may hold line ends and quotes",
       "GM\"LOGO\"6\n\r\n\"\n\"xN\r\n",
       {"graphic:LOGO:6", "line:N"}},
      {"a CR before the graphic's line feed", "GM\"L\"2\r\nabP1\r\n", {"graphic:L:2", "line:P1"}},
      {"a graphic cut short", "GM\"L\"10\nabc", {"graphic:L:3:cut"}},
      {"a graphic without a length is a line", "GM\"L\"\nN\r\n", {"line:GM\"L\"", "line:N"}},
      {"an oversized graphic is skipped, not held",
       "GM\"L\"99999999999\nabc",
       {"graphic:L:0:cut:oversized"}},
      {"a soft font read record by record",
       "\r\n" + font + "\r\nN\r\n",
       {"line:", "font:a:" + std::to_string(font.size() - 5), "line:", "line:N"}},
      {"a soft font cut inside a record", font.substr(0, 12), {"font:a:7:cut"}},
  };
  for (const Case& c : cases) EXPECT_EQ(tokens(c.job), c.expected) << c.what;
}

TEST(Tokenizer, WaitsForTheRestOfACommandUntilTheEnd) {
  // Without the end of the data, a command cut short asks for more and consumes nothing.
  for (std::string_view part :
       {"A10,10", "GM\"LOGO", "GM\"LOGO\"12", "GM\"L\"5\nabc", "ES\"a\"\x01"}) {
    const Token t = next_token(part, false);
    EXPECT_EQ(t.kind, Token::Kind::NeedMore) << part;
    EXPECT_EQ(t.size, 0u) << part;
  }
  // A line that never ends is cut at its limit instead of being held without bound.
  const std::string endless(kMaxLine + 10, 'x');
  const Token t = next_token(endless, false);
  EXPECT_EQ(t.kind, Token::Kind::Line);
  EXPECT_TRUE(t.overlong);
  EXPECT_EQ(t.size, kMaxLine);
}

TEST(Tokenizer, ValueLinesAreTakenAsTheyAre) {
  const Token t = next_token("GM\"x\"3\nabc", true, true);
  EXPECT_EQ(t.kind, Token::Kind::Line);
  EXPECT_EQ(t.text, "GM\"x\"3");
}

}  // namespace
}  // namespace kovapreview
