/*
 * Turns a job's report into plain text: a line of totals, then the labels, the tally of element
 * kinds, the notes and a count of the notes dropped. Sections with nothing to tell add no line,
 * and kind_name() gives the word that each note's line carries.
 */
#include "preview/report.h"

namespace kovapreview {

const char* kind_name(Note::Kind kind) {
  switch (kind) {
    case Note::Kind::Setting:
      return "setting";
    case Note::Kind::Unknown:
      return "unknown";
    case Note::Kind::Approximated:
      return "approximated";
    case Note::Kind::Skipped:
      return "skipped";
    case Note::Kind::LostTrack:
      return "lost track";
    case Note::Kind::Refused:
      return "refused";
  }
  // Reached only by a value outside the enumerators. With no default above, compilers that check
  // enum switches can point out a kind added later.
  return "";
}

std::string Report::text() const {
  std::string out;
  // Printed labels and images differ: 6 printed from one entry in labels reads "6 labels printed,
  // 1 image".
  out += std::to_string(printed) + (printed == 1 ? " label printed, " : " labels printed, ") +
         std::to_string(labels.size()) + (labels.size() == 1 ? " image\n" : " images\n");
  for (const LabelReport& l : labels) {
    out += "label " + std::to_string(l.number) + ": " + std::to_string(l.width) + " x " +
           std::to_string(l.height) + " dots, " + std::to_string(l.elements) + " elements";
    if (l.copies != 1) out += ", " + std::to_string(l.copies) + " copies";
    for (const std::string& f : l.fields) out += ", " + f;
    if (l.fields_left_out > 0) out += ", " + std::to_string(l.fields_left_out) + " more fields";
    out += "\n";
  }
  if (!drawn.empty()) {
    out += "drawn:";
    for (const auto& [kind, count] : drawn) out += " " + kind + " " + std::to_string(count);
    out += "\n";
  }
  for (const Note& n : notes) {
    out += "line " + std::to_string(n.line) + ": " + kind_name(n.kind) + ": " + n.text;
    if (n.repeats > 1) out += " (" + std::to_string(n.repeats) + " times)";
    out += "\n";
  }
  if (notes_left_out > 0) out += std::to_string(notes_left_out) + " further notes left out\n";
  return out;
}

}  // namespace kovapreview
