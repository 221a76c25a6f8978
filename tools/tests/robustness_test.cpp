// Jobs cut short or full of garbage: the preview reports and carries on, never crashes or
// hangs, and a job fed in pieces means what it means whole.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <vector>

#include "preview/downloaded_fonts.h"
#include "support.h"

namespace kovapreview::test {
namespace {

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A job with every kind of block and field: downloads, a stored form with a counter and a
// variable, text, barcodes, symbols, lines, boxes.
std::string sample_job() {
  // This download opens the job with a 12-byte header, GM"LOGO"140 and its line feed, then a PCX
  // image of 140 bytes: 128 of header and 4 for each of the three rows. The test that cuts the job
  // at byte 40 relies on that place and size.
  const Mask logo = picture({"####....####", "#..#....#..#", "####....####"});
  // Three rows, to match the height of 3 passed below: soft_font_download reads that many rows
  // from each glyph.
  const Mask glyph = picture({"#.#", ".#.", "#.#"});
  // The lines from FS to FE are stored as the form TEMP, and FR replays them. The form declares
  // one counter and one variable, so two value lines follow the ? before the print command; adding
  // a field to the form means adding a value line too.
  return graphic_download("LOGO", logo) + soft_font_download('k', 3, {{'X', glyph}, {'Y', glyph}}) +
         "N\r\nFK\"TEMP\"\r\nFS\"TEMP\"\r\nC0,4,N,+1,\"Temp Counter\"\r\nV00,6,N,\"who\"\r\n"
         "A20,20,0,2,1,1,N,C0\r\nB20,60,0,1,2,4,40,B,V00\r\nq300\r\nQ200,24\r\nR2,2\r\n"
         "A10,120,1,k,2,2,R,\"XYX\"\r\nb150,10,Q,m2,s3,eM,\"Q\\\"R\"\r\nX5,5,3,290,190\r\n"
         "LE0,100,300,10\r\nGG200,150,\"LOGO\"\r\nTDy4-mn-dd\r\nA150,150,0,1,1,1,N,TD\r\n"
         "FE\r\nFR\"TEMP\"\r\n?\r\n0007\r\nAB-12\r\nP2,1\r\n";
}

// Each round edits a fresh copy of the sample job, renders it whole, then feeds the same bytes to
// a second printer in pieces. What the bytes now mean is not checked, only that a report comes out
// and that both ways agree on the labels.
TEST(Robustness, MutatedJobsGiveAReportAndNoCrash) {
  const std::string job = sample_job();
  // The fixed seed brings a failing round back in the same build. Every choice draws from this one
  // generator, so an added or removed draw changes all the rounds after it.
  std::mt19937 random(20261222);
  // Gives an index from 0 to n - 1. The distribution includes both its bounds, and with n of 0 the
  // subtraction would wrap to the largest size_t, so that case returns 0 without a draw.
  const auto pick = [&](size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random);
  };
  // Whole fragments that single-byte edits would hardly ever form: numbers too large for 32 or
  // even 64 bits, a form opened without its FE, lone line ends, quotes and commas.
  const std::vector<std::string> poison = {"GM\"X\"99999999999999999999\n",
                                           "ES\"q\"\xFF\x00\xFF",
                                           "A0,0,0,5,99,99,N,\"WWWWWWWWWWWWWWWWWWWW\"\r\n",
                                           "LO0,0,99999999999,99999999999\r\n",
                                           "P999999999,999999999\r\n",
                                           "FR\"TEMP\"\r\n?\r\n",
                                           "\"\\\"\\\\\"\"\"",
                                           "\r",
                                           "\n",
                                           "\x1b",
                                           ",,,,",
                                           "q12000\r\nQ12000,0\r\n",
                                           "FS\"A\"\r\n",
                                           "b0,0,D,c999,r999,h40,\"x\"\r\n",
                                           "B0,0,0,E30,1,1,1,B,\"x\"\r\n"};
  for (int round = 0; round < 150; ++round) {
    std::string mutated = job;
    const int edits = 1 + static_cast<int>(pick(6));
    for (int e = 0; e < edits; ++e) {
      switch (pick(4)) {
        case 0:
          // The + 1 lets the new length be anything from 0, an empty job, to the full size, which
          // cuts nothing.
          mutated.resize(pick(mutated.size() + 1));
          break;
        case 1:
          // An earlier edit may have emptied the job, and then there is no byte to overwrite.
          if (!mutated.empty()) mutated[pick(mutated.size())] = static_cast<char>(pick(256));
          break;
        case 2:
          mutated.insert(pick(mutated.size() + 1), poison[pick(poison.size())]);
          break;
        default: {
          const size_t at = pick(mutated.size() + 1);
          // The start may be the very end of the string, which erase accepts, and a count of up to
          // 39 that reaches past the end is clipped there.
          mutated.erase(at, pick(40));
        }
      }
    }
    Report whole;
    const auto labels = render(mutated, &whole);
    // Holds even for a job cut to nothing: the report still has to say something.
    EXPECT_FALSE(whole.text().empty());
    // The same job in pieces of random sizes gives the same labels.
    Printer printer([] {
      // The clock here is a zeroed tm, not the one render() sets, so a date field can read
      // differently in the two runs. The checks below compare the number of labels and the size of
      // their dots, not the dots themselves.
      PrinterOptions o;
      o.clock = std::tm{};
      return o;
    }());
    std::vector<PrintedLabel> pieces;
    // Registered before the first feed, so that labels finished while the job is still arriving
    // are collected too.
    printer.on_label([&](const PrintedLabel& l) { pieces.push_back(l); });
    for (size_t at = 0; at < mutated.size();) {
      // Pieces of 1 to 64 bytes can split a command, a number or a binary block anywhere. substr
      // shortens the last piece, while at may step past the end, which is why the loop tests with
      // < and not !=.
      const size_t n = 1 + pick(64);
      printer.feed(std::string_view(mutated).substr(at, n));
      at += n;
    }
    // A command without its end stays waiting while more data may come, so labels are counted only
    // after the printer knows that the job is over.
    printer.finish();
    // Fatal on purpose: with fewer pieces than labels the loop below would index past the end of
    // pieces.
    ASSERT_EQ(pieces.size(), labels.size()) << "round " << round;
    for (size_t i = 0; i < labels.size(); ++i)
      ASSERT_EQ(pieces[i].image.dots.size(), labels[i].image.dots.size()) << "round " << round;
  }
}

TEST(Robustness, CutAndGarbledJobsSayWhereTheyLostTrack) {
  const std::string job = sample_job();
  struct Case {
    const char* what;
    std::string job;
    const char* note;
  };
  // Byte 40 lies 28 bytes into the 140-byte logo image. The cut at FE leaves the form open, and
  // the cut at 0007 keeps the ? but drops both values. If a searched text left the sample job,
  // find would give npos and substr the whole job, so the expected note would be missing.
  const std::vector<Case> cases = {
      {"cut inside the graphic download", job.substr(0, 40),
       "the job ends inside the download of graphic \"LOGO\""},
      {"cut inside the form", job.substr(0, job.find("FE\r\n")),
       "the job ends while form \"TEMP\" is stored"},
      {"cut before the values", job.substr(0, job.find("0007")),
       "the job ends before all values after ? arrived"},
      {"an unknown command", "N\r\nWHAT?\r\nP1\r\n", "unknown: command WHAT? skipped"},
      {"a quote inside the data ends it early", "N\r\nA0,0,0,1,1,1,N,\"a\"b\"\r\nP1\r\n",
       "data that is neither quoted text nor a field"},
      {"a graphic that is not a PCX image", "GM\"G\"4\nabcdN\r\n",
       "graphic \"G\": a PCX image shorter than its 128-byte header"},
  };
  for (const Case& c : cases) {
    Report report;
    render(c.job, &report);
    EXPECT_NE(report.text().find(c.note), std::string::npos) << c.what << "\n" << report.text();
  }
}

TEST(Robustness, JobsThatTurnThePrinterAgainstItself) {
  struct Case {
    const char* what;
    std::string job;
    // The pictures render() returns, not the labels a printer would put out: identical labels of
    // one print share a picture, as the case of twenty huge prints shows.
    size_t labels;
    const char* note;
  };
  // The counter cases start at 9 with the largest 64-bit step, and at the smallest 64-bit value
  // with a step of -1, so the next value does not fit. One print of 999999999 sets of 999999999 is
  // about 10^18 labels; the nineteenth of the twenty passes 2^64 - 1, where the reported total
  // stays. A counter makes each label of P1000 different, so 100 are drawn and 900 reported.
  const std::vector<Case> cases = {
      {"a form that deletes itself while recalled",
       "FS\"F\"\r\nFK\"F\"\r\nLO0,0,2,2\r\nFE\r\nFR\"F\"\r\nP1\r\n", 1, ""},
      {"a counter stepping beyond its range",
       "FS\"F\"\r\nC0,4,N,+9223372036854775807,\"c\"\r\nA0,0,0,1,1,1,N,C0\r\nFE\r\nFR\"F\"\r\n?"
       "\r\n9\r\nP3\r\n",
       3, "C0 would step beyond the counter's range"},
      {"the smallest counter value",
       "FS\"F\"\r\nC0,4,N,-1,\"c\"\r\nA0,0,0,1,1,1,N,C0\r\nFE\r\n"
       "FR\"F\"\r\n?\r\n-9223372036854775808\r\nP2\r\n",
       2, "C0 would step beyond"},
      {"more sets than any printer counts", "N\r\nP99999999999,2\r\n", 0,
       "print command P99999999999,2"},
      {"more labels than a count holds", repeat("P999999999,999999999\r\n", 20), 20,
       "18446744073709551615 labels printed"},
      {"a print of many distinct labels",
       "FS\"F\"\r\nC0,9,N,+1,\"c\"\r\nA0,0,0,1,1,1,N,C0\r\nFE\r\n"
       "FR\"F\"\r\n?\r\n1\r\nP1000\r\n",
       100, "900 labels of a print of 1000 not drawn"},
      {"more prints than images a job draws",
       [] {
         // Five prints more than the 1000 pictures a job may draw; the report folds the five
         // refusals into one line with a count.
         std::string job;
         for (int i = 0; i < 1005; ++i) job += "N\r\nLO0,0,1,1\r\nP1\r\n";
         return job;
       }(),
       1000, "1 labels of a print of 1 not drawn (the job's images are at their limit) (5 times)"},
  };
  for (const Case& c : cases) {
    Report report;
    EXPECT_EQ(render(c.job, &report).size(), c.labels) << c.what;
    EXPECT_NE(report.text().find(c.note), std::string::npos) << c.what << "\n" << report.text();
  }
}

// A job's long lines, names and values are quoted short in the report, and a label lists its
// first fields only, so that the report's size does not follow the job's (what a label's
// fields hold was kept once for each label).
TEST(Robustness, ReportsQuoteWhatTheJobWroteShort) {
  const std::string mib(1 << 20, 'z');
  struct Case {
    const char* what;
    std::string job;
    const char* shown;
  };
  // Quoted in full, the value printed on 50 labels would take 50 MiB. The case with 300 fields
  // expects 100 of them listed and the other 200 given as a number.
  const std::vector<Case> cases = {
      {"a setting line", "D" + mib + "\r\n", "setting: Dzzz"},
      {"a print command", "P1," + mib + "\r\n", "print command P1,zzz"},
      {"a barcode type", "N\r\nB0,0,0," + mib + ",1,2,10,N,\"1\"\r\nP1\r\n",
       "unknown barcode type zzz"},
      {"a graphic name", "N\r\nGG0,0,\"" + mib + "\"\r\nP1\r\n", "graphic \"zzz"},
      {"a value printed on many labels",
       "N\r\nV00,0,N,\"v\"\r\nLO0,0,1,1\r\n?\r\n" + mib + "\r\n" + repeat("P1\r\n", 50), "V00=zzz"},
      {"many fields printed on many labels",
       "N\r\n" + repeat("V1,4,N,\"v\"\r\n", 300) + "?\r\n" + repeat("abcd\r\n", 300) +
           repeat("P1\r\n", 50),
       "V01=abcd, 200 more fields"},
      {"control bytes in a value", "N\r\nV00,9,N,\"v\"\r\n?\r\n\x1b[2J\r\nP1\r\n", "V00=\\x1B[2J"},
  };
  for (const Case& c : cases) {
    Report report;
    render(c.job, &report);
    const std::string text = report.text();
    // On failure only the first 500 characters are shown, as the report may then be megabytes
    // long.
    EXPECT_NE(text.find(c.shown), std::string::npos) << c.what << "\n" << text.substr(0, 500);
    // The limit is 65536 bytes, a sixteenth of one long value, so a single unshortened quote fails
    // the case.
    EXPECT_LT(text.size(), 64u << 10) << c.what;
  }
}

// What one job or one peer of kova serve can make the printer hold or draw is bounded: the
// stored things by the printer's memory (counted as they arrive, with what each entry costs),
// a label's elements and fields by count, and a job's drawing by its dots.
TEST(Robustness, WhatAJobCanMakeThePrinterHoldOrDrawIsBounded) {
  const Mask dot = picture({"#"});
  std::string tiny_graphics;
  for (int i = 0; i < 200; ++i)
    tiny_graphics += graphic_download(std::string("G").append(std::to_string(i)), dot);
  const size_t font = sizeof(SoftFont);
  struct Case {
    const char* what;
    size_t memory;
    int64_t dots;
    std::string job;
    size_t labels;
    const char* note;
    int64_t recalled_lines = 10'000'000;
  };
  const std::vector<Case> cases = {
      {"a form that never ends", 4096, 1'000'000, "FS\"F\"\r\n" + repeat("LO0,0,1,1\r\n", 1000), 0,
       "form \"F\" not stored: the printer's memory is full"},
      {"many tiny graphics", 10000, 1'000'000, tiny_graphics, 0,
       "not stored: the printer's memory is full"},
      {"a soft font replaced by a larger one", 2 * font + 3000, 1'000'000,
       soft_font_download('a', 1, {{'X', dot}}) +
           soft_font_download('a', 100, {{'X', Mask(200, 100)}}) +
           soft_font_download('b', 100, {{'X', Mask(200, 100)}}),
       0, "soft font b not stored: the printer's memory is full"},
      {"more elements than a label holds", 256u << 20, 1'000'000,
       "N\r\n" + repeat("LO0,0,1,1\r\n", 100'001) + "P1\r\n", 1,
       "elements beyond 100000 of one label left out"},
      {"elements of many small pieces", 256u << 20, 1'000'000,
       "N\r\n" + repeat("A0,0,0,1,1,1,N," + repeat("\"ab\"", 250'000) + "\r\n", 8), 0,
       "elements beyond 64 MiB of one label left out"},
      {"more fields than a label holds", 256u << 20, 1'000'000,
       "N\r\n" + repeat("V1,2,N,\"v\"\r\n", 1001) + "P1\r\n", 1,
       "variables and counters beyond 1000 of one label left out"},
      {"elements drawing more dots than a job may", 256u << 20, 600'000,
       "q1000\r\nQ500,0\r\nN\r\n" + repeat("LO0,0,1000,500\r\n", 3) + "P1\r\n", 1,
       "elements left out: the job has drawn all the dots it may"},
      {"labels drawing more dots than a job may", 256u << 20, 1'000'000,
       "q1000\r\nQ500,0\r\n" + repeat("N\r\nLO0,0,1000,500\r\nP1\r\n", 3), 1,
       "1 labels of a print of 1 not drawn: the job has drawn all the dots it may (2 times)"},
      {"recalls replaying more stored lines than a job may", 256u << 20, 1'000'000,
       "FS\"F\"\r\n" + repeat("LO0,0,1,1\r\n", 3) + "FE\r\n" + repeat("FR\"F\"\r\n", 3) + "P1\r\n",
       1, "form \"F\" not recalled: the job has replayed all the stored lines it may", 7},
      // The work beyond the dots is charged too.
      {"recalls replaying a long stored line", 256u << 20, 1'000'000,
       "FS\"F\"\r\nA0,0,0,1,1,1,N,\"" + std::string(6400, 'x') + "\"\r\nFE\r\n" +
           repeat("FR\"F\"\r\n", 3) + "P1\r\n",
       1, "form \"F\" not recalled: the job has replayed all the stored lines it may", 250},
      {"graphics decoded", 256u << 20, 1'000'000,
       graphic_download("G0", Mask(1000, 600)) + graphic_download("G1", Mask(1000, 600)) +
           graphic_download("G2", Mask(1000, 600)),
       0, "graphic \"G2\" not stored: the job has drawn all the dots it may"},
      {"elements that draw nothing", 256u << 20, 10'000,
       "N\r\n" + repeat("A0,0,0,1,1,1,N,\"\"\r\n", 20) + "P1\r\n", 1,
       "elements left out: the job has drawn all the dots it may"},
      {"elements of many pieces that print nothing", 256u << 20, 1'000'000,
       "N\r\n" + repeat("A0,0,0,1,1,1,N," + repeat("V01", 1000) + "\r\n", 5) + "P1\r\n", 1,
       "elements left out: the job has drawn all the dots it may"},
      {"a long value in a soft font that lacks its characters", 256u << 20, 1'000'000,
       soft_font_download('a', 1, {{'X', dot}}) + "N\r\nV00,0,N,\"v\"\r\n" +
           repeat("A0,0,0,a,1,1,N,V00\r\n", 10) + "?\r\n" + std::string(300'000, 'y') +
           "\r\nP1\r\n",
       1, "elements left out: the job has drawn all the dots it may"},
      // Labels large enough that only some go to the pool before the dots run out: the fifth
      // still finds one dot left, as it would drawn one after another, the sixth none.
      {"large labels drawn beside one another up to the last dot", 256u << 20,
       4 * (16'000'000 + 1024 + 100) + 1,  // each: its picture, its line and what it covers
       "q4000\r\nQ4000,0\r\n" + repeat("N\r\nLO0,0,10,10\r\nP1\r\n", 6), 5,
       "1 labels of a print of 1 not drawn: the job has drawn all the dots it may"},
      {"a symbol encoded label after label", 256u << 20, 1'000'000,
       "N\r\nb0,0,Q,s1,\"" + std::string(600, '7') + "\"\r\n" + repeat("P1\r\n", 3), 2,
       "1 labels of a print of 1 not drawn: the job has drawn all the dots it may"},
  };
  for (const Case& c : cases) {
    PrinterOptions options;
    options.clock = std::tm{};
    options.memory_bytes = c.memory;
    options.max_dots_per_job = c.dots;
    options.max_recalled_lines_per_job = c.recalled_lines;
    Report report;
    EXPECT_EQ(render_job(c.job, options, &report).size(), c.labels) << c.what;
    EXPECT_NE(report.text().find(c.note), std::string::npos) << c.what << "\n" << report.text();
  }
}

}  // namespace
}  // namespace kovapreview::test

namespace kovapreview::test {
namespace {

// A job's drawing also ends when its time is spent or the printer's owner cancels it: the
// labels beyond are left out and the report says why.
TEST(Robustness, AJobsDrawingEndsWhenItsTimeIsSpentOrItIsCancelled) {
  const std::string job = "q200\r\nQ100,0\r\n" + repeat("N\r\nLO0,0,200,100\r\nP1\r\n", 200);
  std::atomic<bool> cancelled = true;
  struct Case {
    const char* what;
    double seconds;
    const std::atomic<bool>* cancel;
    const char* note;
  };
  for (const Case& c :
       {Case{"time spent", 1e-9, nullptr, "it has drawn for 1e-09 s, the most a job may"},
        Case{"cancelled", 0, &cancelled, "the server is stopping"}}) {
    PrinterOptions options;
    options.clock = std::tm{};
    options.max_seconds_per_job = c.seconds;
    options.cancel = c.cancel;
    Report report;
    EXPECT_LT(render_job(job, options, &report).size(), 200u) << c.what;
    EXPECT_NE(report.text().find(c.note), std::string::npos) << c.what << "\n" << report.text();
  }
}

}  // namespace
}  // namespace kovapreview::test

namespace kovapreview::test {
namespace {

// A printer that follows the jobs another draws (drawing off) holds what the drawer holds
// after each, the graphic a download stores included when the drawer's dots ran out first:
// it takes that decision from the drawer through the gate, and without it would hold more.
TEST(Robustness, AFollowerHoldsWhatTheDrawerHolds) {
  const std::string first = "q100\r\nQ100,0\r\nN\r\nLO0,0,100,100\r\nP1\r\n" +
                            graphic_download("G", picture({"##", "##"}));
  const std::string second = "N\r\nGG0,0,\"G\"\r\nLO50,50,10,10\r\nP1\r\n";
  PrinterOptions options;
  options.clock = std::tm{};
  options.max_dots_per_job = 5000;  // spent by the first job's label, before its download
  Printer drawer(options), follower(options), ungated(options);
  std::vector<bool> decisions;
  drawer.set_download_gate([&](bool dots) {
    decisions.push_back(dots);
    return dots;
  });
  size_t next = 0;
  follower.set_download_gate([&](bool) { return next < decisions.size() && decisions[next++]; });
  follower.set_drawing(false);
  ungated.set_drawing(false);
  for (Printer* p : {&drawer, &follower, &ungated}) {
    p->feed(first);
    p->finish();
    p->take_report();
  }
  EXPECT_EQ(decisions, std::vector<bool>{false});
  EXPECT_EQ(follower.stored_graphics(), drawer.stored_graphics());
  EXPECT_NE(ungated.stored_graphics(), drawer.stored_graphics());
  // The next job drawn by either gives the same label.
  std::vector<Mask> labels;
  for (Printer* p : {&drawer, &follower}) {
    p->set_drawing(true);
    p->set_download_gate({});
    p->on_label([&](PrintedLabel&& l) { labels.push_back(std::move(l.image)); });
    p->feed(second);
    p->finish();
  }
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(rows_of(labels[0]), rows_of(labels[1]));
}

}  // namespace
}  // namespace kovapreview::test
