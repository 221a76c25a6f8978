// The printer's resident fonts 1 to 5, drawn with a monospaced face scaled to their cells.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "preview/canvas.h"
#include "preview/character_set.h"
#include "preview/element_rules.h"  // the fonts' cells

namespace kovapreview {

// Draws text with an installed monospaced face (fontconfig's match for "DejaVu Sans Mono").
// Text bytes are read in the character set given. Not thread-safe; one per printer.
class ResidentFonts {
 public:
  ResidentFonts();
  ~ResidentFonts();
  ResidentFonts(const ResidentFonts&) = delete;
  ResidentFonts& operator=(const ResidentFonts&) = delete;

  // Whether a face was found; without one, text is drawn as outlined cells.
  bool ready() const;
  // The file of the face in use (for the report).
  const std::string& face_file() const { return face_file_; }
  // The text in cells enlarged h times across and v times down.
  Mask draw(std::string_view text, const CharacterSet& set, const ResidentCell& cell, int h, int v);

 private:
  struct Face;
  std::unique_ptr<Face> face_;
  std::string face_file_;
};

}  // namespace kovapreview
