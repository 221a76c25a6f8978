// What the preview tells about a job: the labels drawn and everything it noticed.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kovapreview {

struct Note {
  // Refused: an element the printer would not take (the rules of preview/element_rules.h),
  // drawn as far as the preview can.
  enum class Kind { Setting, Unknown, Approximated, Skipped, LostTrack, Refused };
  Kind kind;
  uint64_t line;  // 1-based line of the job where it was noticed
  std::string text;
  int repeats = 1;     // the same note at later lines
  bool fault = false;  // the job is wrong for a strict preview: unknown commands, lines lost
                       // track of, elements beyond the label, data a symbology cannot encode,
                       // a missing graphic, form or font
};

struct LabelReport {
  int number = 0;  // 1-based, in the order printed
  int width = 0, height = 0;
  int copies = 1;
  int elements = 0;
  std::vector<std::string> fields;  // "C0=0002", "V00=Smith", in definition order
  int fields_left_out = 0;          // beyond the most a label's report lists, counted only
};

struct Report {
  std::vector<LabelReport> labels;
  std::map<std::string, int> drawn;  // element kinds drawn, over all labels
  std::vector<Note> notes;
  int notes_left_out = 0;  // notes beyond the limit, counted only
  uint64_t printed = 0;    // labels the printer would print (sets times copies)

  // The report as a short text, a line per item.
  std::string text() const;
};

const char* kind_name(Note::Kind kind);

}  // namespace kovapreview
