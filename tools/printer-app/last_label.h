// The picture of the last label each printer printed, drawn by the preview from the job's own
// bytes and shown on the printer's web page.
#pragma once

#include <pappl/pappl.h>

#include <string>
#include <string_view>

namespace kova_app {

// Where the pictures go: the server's spool folder.
void set_picture_folder(const std::string& folder);

// The web page's link to the printer's picture, and the picture served at it.
void add_last_label_page(pappl_printer_t* printer);

// Draws the last label of `job` (a composed job's bytes) as the printer's picture.
void draw_last_label(pappl_printer_t* printer, std::string_view job, int dpi);

}  // namespace kova_app
